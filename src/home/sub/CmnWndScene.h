#pragma once

#include "home/sub/HomeSubScene.h"

namespace eng {
class Ref;
namespace ui {
class ListView;
}
}  // namespace eng

namespace mirel::scene::home::sub {

// The framed window of the menu's screens: a title picture, a scrolling column of content
// and a close button that goes back to the menu.
class CmnWndScene : public HomeSubScene {
    friend class eng::Factory;

public:
    static constexpr int TAG_WINDOW = 2;
    static constexpr int TAG_DECORATION = 3;
    static constexpr int TAG_TITLE = 4;
    static constexpr int TAG_CONTENT = 5;
    static constexpr int TAG_MENU = 6;
    static constexpr int TAG_CLOSE = 7;

    // Fails when the window or its content list cannot be made.
    bool init() override;

    virtual void onTapCloseButton(eng::Ref* sender);
    // Frame name of the title picture.
    [[nodiscard]] virtual const char* getTitleLabelName() const = 0;

    [[nodiscard]] eng::ui::ListView* getContentList() const { return contentList; }

protected:
    CmnWndScene() = default;

    eng::ui::ListView* contentList = nullptr;
};

}  // namespace mirel::scene::home::sub
