/*
 * Turns a scene id into a newly created scene, or null.
 */
#include "app/scene/SceneFactory.h"

#include "home/HomeScene.h"
#include "startup/LogoScene.h"
#include "startup/TitleScene.h"

namespace mirel::scene {

eng::Layer* SceneFactory::create(app::SCENE_ID id) {
    switch (id) {
        case app::SCENE_LOGO:
            return logo::LogoScene::create();
        case app::SCENE_TITLE:
            return title::TitleScene::create();
        case app::SCENE_HOME:
            return home::HomeScene::create();
        // Named instead of covered by a default, so that compilers which check enum switches can
        // report an id added later.
        case app::SCENE_INIT:
        case app::SCENE_TUTORIAL_HOME:
            break;
    }
    return nullptr;
}

}  // namespace mirel::scene
