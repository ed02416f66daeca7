#pragma once

#include "home/sub/HelpScene.h"

namespace mirel::scene::home::sub {

// The notice on commercial transactions.
class CommercialScene : public HelpScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag() { registerScreen<CommercialScene>(SceneTag::Commercial); }

    [[nodiscard]] const char* getGAScreenName() const override { return "特商法"; }
    [[nodiscard]] const char* getTitleLabelName() const override { return "menu_008_font1.png"; }
    [[nodiscard]] const char* getContentUrl() const override { return "doc/commercial.txt"; }

protected:
    CommercialScene() = default;
};

}  // namespace mirel::scene::home::sub
