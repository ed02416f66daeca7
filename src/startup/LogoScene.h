#pragma once

#include "app/scene/MyAppScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mirel::scene::logo {

// The maker's logo on white while the master data, the shared sprite sheets and the
// sounds load. It stays fully visible for at least a second after its fade-in.
class LogoScene : public MyAppScene {
public:
    // Enters the scene under its id in the app's factory (the game does so at launch).
    static void registerId();

    enum STEP : int32_t {
        STEP_FADE_IN = 0,
        STEP_WAIT_CLEAR = 1,
        STEP_FADE_OUT = 2,
        STEP_WAIT_MASK = 3,
        STEP_WAIT_TIMER = 4,
        STEP_DONE = 5,
    };
    static constexpr int TAG_LAYER = 0x10000000;
    static constexpr int TAG_LOGO = 0x10000001;

    ENG_CREATE_FUNC(LogoScene)
    ~LogoScene() override = default;

    bool init() override;
    void update(float dt) override;

    [[nodiscard]] int32_t getStep() const { return step; }
    // The sprite sheets every later scene draws from, in the order they are added.
    [[nodiscard]] static std::vector<std::string> sharedSheets();

protected:
    LogoScene() = default;

private:
    void load();

    int32_t step = STEP_FADE_IN;
};

}  // namespace mirel::scene::logo
