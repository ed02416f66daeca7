#include "app/scene/SceneFactory.h"

namespace mirel::scene {

eng::Layer* SceneFactory::create(app::SCENE_ID id) {
    switch (id) {
        case app::SCENE_INIT:
        case app::SCENE_LOGO:
        case app::SCENE_TITLE:
        case app::SCENE_HOME:
        case app::SCENE_TUTORIAL_HOME:
            break;
    }
    return nullptr;
}

}  // namespace mirel::scene
