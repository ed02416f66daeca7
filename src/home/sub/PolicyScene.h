#pragma once

#include "home/sub/HelpScene.h"

namespace mirel::scene::home::sub {

// The terms of use.
class PolicyScene : public HelpScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag() { registerScreen<PolicyScene>(SceneTag::Policy); }

    [[nodiscard]] const char* getGAScreenName() const override { return "利用規約"; }
    [[nodiscard]] const char* getTitleLabelName() const override { return "menu_006_font1.png"; }
    [[nodiscard]] const char* getContentUrl() const override { return "doc/policy.txt"; }

protected:
    PolicyScene() = default;
};

}  // namespace mirel::scene::home::sub
