#pragma once

#include "common/SharedPopup.h"

// The level-up banner: it slides in from the right over a fading dim, and a tap sends it out
// to the left. One shared instance while it shows.
class LevelupTelop : public SharedPopup<LevelupTelop> {
public:
    static constexpr int TAG_BUTTON = 0;
    static constexpr const char* SHEET = "img/effect/eff_lvup.plist";
    static constexpr float SLIDE_SECONDS = 1.0f;

    // Puts the banner on the running scene and opens it.
    static void show();
    // The shared banner exists and is on the running scene.
    [[nodiscard]] static bool isRunningInstance();

    bool initLayout(eng::Menu* menu) override;
    void open(float delay) override;
    void close() override;
    void closeComplete() override;

protected:
    friend class eng::Factory;
    LevelupTelop() = default;
};
