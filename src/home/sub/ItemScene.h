#pragma once

#include "home/sub/HomeSubScene.h"

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerCustom.h"

namespace eng {
class EventCustom;
class Ref;
namespace ui {
class ListView;
}
}  // namespace eng

namespace mirel::scene::home::sub {

// Every trap and special item of the master data as a column of rows to buy and use.
class ItemScene : public HomeSubScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    static constexpr int TAG_LIST = 0;
    static constexpr float SCROLL_SECONDS = 0.5f;

    [[nodiscard]] const char* getGAScreenName() const override { return "あいてむ"; }
    bool init() override;
    void addEvents() override;
    void removeEvents() override;

    // How far down the list opens, in percent.
    [[nodiscard]] virtual float getInitScrollPercent() const { return 0; }
    // Run when a row's buy or use button is tapped; the tutorial screen acts on them.
    virtual void onTapBuy(eng::Ref* /*sender*/) {}
    virtual void onTapUse(eng::Ref* /*sender*/) {}

    void onUpdateItem(eng::EventCustom* event);
    [[nodiscard]] eng::ui::ListView* getListView() const { return listView; }

protected:
    ItemScene() = default;

    eng::ui::ListView* listView = nullptr;

private:
    eng::RefPtr<eng::EventListenerCustom> updateListener;
};

}  // namespace mirel::scene::home::sub
