#pragma once

#include "app/scene/MyAppScene.h"
#include "common/SceneLifetime.h"

#include <cstdint>

namespace mirel::scene::init {

// The launch's first scene. It shows nothing but the fade's black: it loads or creates
// the saved game, fetches the version flags, applies the sound switches, counts the
// launch and moves on to the logo.
class InitScene : public MyAppScene {
public:
    enum STEP : int32_t {
        STEP_CHECK = 0,
        STEP_CREATE,
        STEP_VERSION,
        STEP_WAIT,
        STEP_FINISH,
        STEP_IDLE,
    };

    ENG_CREATE_FUNC(InitScene)
    ~InitScene() override = default;

    bool init() override;
    void update(float dt) override;

    [[nodiscard]] int32_t getStep() const { return step; }

    static constexpr int32_t DEFAULT_VERSION_FLAGS = 248755;

protected:
    InitScene() = default;

private:
    void check();
    void createSave();
    void version();
    void wait();
    void finish();

    int32_t step = STEP_CHECK;
    SceneLifetime lifetime;
};

}  // namespace mirel::scene::init
