#pragma once

#include "home/sub/CmnWndScene.h"

namespace mirel::scene::home::sub {

// The settings window: music, sound effects and notifications, each saved and in effect the
// moment its switch is tapped.
class ConfigScene : public CmnWndScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    [[nodiscard]] const char* getGAScreenName() const override { return "せってい"; }
    [[nodiscard]] const char* getTitleLabelName() const override { return "menu_001_fomt1.png"; }
    bool init() override;

    void onToggleBgm(eng::Ref* sender);
    void onToggleSe(eng::Ref* sender);
    void onToggleNotify(eng::Ref* sender);

protected:
    ConfigScene() = default;
};

}  // namespace mirel::scene::home::sub
