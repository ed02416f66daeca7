#pragma once

#include "app/scene/MyAppScene.h"
#include "common/SceneLifetime.h"

#include <cstdint>

namespace eng {
class Menu;
class Ref;
}  // namespace eng

namespace mirel::scene::title {

// Title picture, start button, the social button and the version number. The start
// button leads into the tutorial until it is finished, then into the home scene; the back
// key offers to quit.
class TitleScene : public MyAppScene {
public:
    // Enters the scene under its id in the app's factory (the game does so at launch).
    static void registerId();

    enum STEP : int32_t {
        STEP_FADE_IN = 0,
        STEP_WAIT_CLEAR = 1,
        STEP_WAIT_PLAYER = 2,
        STEP_FADE_OUT = 3,
        STEP_WAIT_MASK = 4,
        STEP_DONE = 5,
    };
    static constexpr int TAG_MENU = 0;
    static constexpr int TAG_START = 1;
    static constexpr int TAG_SOCIAL = 2;
    static constexpr int TAG_SOCIAL_CAPTION = 3;
    static constexpr int TAG_VERSION = 4;

    ENG_CREATE_FUNC(TitleScene)
    ~TitleScene() override = default;

    bool init() override;
    void update(float dt) override;

    void onTapStart(eng::Ref* sender);
    void onTapSocial(eng::Ref* sender);
    void dialogCallbackExitGame(int button);

    [[nodiscard]] int32_t getStep() const { return step; }

protected:
    TitleScene() = default;

private:
    [[nodiscard]] eng::Menu* menu() const;
    void onBackKey();

    int32_t step = STEP_FADE_IN;
    SceneLifetime lifetime;
};

}  // namespace mirel::scene::title
