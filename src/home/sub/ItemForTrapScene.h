#pragma once

#include "home/sub/ItemScene.h"

namespace mirel::scene::home::sub {

// The item screen opened from Tamami's trap reminder: it scrolls to the first trap on sale.
class ItemForTrapScene : public ItemScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    // The first priced row's share of the rows, in percent; 0 without one.
    [[nodiscard]] float getInitScrollPercent() const override;

protected:
    ItemForTrapScene() = default;
};

}  // namespace mirel::scene::home::sub
