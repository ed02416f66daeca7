/*
 * Numbers the scenes that NextScene and the scene factory switch between.
 */
#pragma once

namespace app {

enum SCENE_ID {
    SCENE_INIT = 0,
    SCENE_LOGO = 1,
    SCENE_TITLE = 2,
    SCENE_HOME = 3,
    SCENE_TUTORIAL_HOME = 4,
};

}  // namespace app
