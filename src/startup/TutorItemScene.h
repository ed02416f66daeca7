#pragma once

#include "home/sub/ItemForTrapScene.h"

#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"

class TrapListItem;

namespace mirel::scene::home::sub {

// The tutorial's item screen: every row but one is greyed out, the list does not scroll,
// and the arrow leads from the row's buy button through the purchase to its use button.
// The tutorial home scene repeats the purchase and the use on this screen's own
// dispatcher, so that the screen follows without hearing the game's events itself.
class TutorItemScene : public ItemForTrapScene {
public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    // The stored tutorial steps at which the hoihoi and the powder are offered; at any other
    // step it is the last trap on sale from the first level.
    static constexpr int STEP_OFFERS_HOIHOI = 4;
    static constexpr int STEP_OFFERS_POWDER = 5;

    [[nodiscard]] const char* getGAScreenName() const override { return "チュートリアルあいてむ"; }
    bool init() override;
    void dispose() override;

    [[nodiscard]] float getInitScrollPercent() const override;
    void onTapBuy(eng::Ref* sender) override;
    void onTapUse(eng::Ref* sender) override;

    // On the screen's own dispatcher.
    void onItemBuy(eng::EventCustom* event);
    void onItemUse(eng::EventCustom* event);

    // The id of the one item offered at the stored step.
    [[nodiscard]] static int targetItemId();
    [[nodiscard]] TrapListItem* getTargetRow() const { return targetRow; }

protected:
    friend class eng::Factory;
    TutorItemScene() = default;

private:
    // The arrow on the target row's buy button while it can be bought, else on its use button.
    void pointAtTarget();

    TrapListItem* targetRow = nullptr;
    eng::RefPtr<eng::EventDispatcher> ownDispatcher;
};

}  // namespace mirel::scene::home::sub
