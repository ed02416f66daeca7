#include "app/scene/MyAppScene.h"

#include "app/scene/SceneFactory.h"

namespace mirel::scene {

bool MyAppScene::init() {
    if (!AppScene::init()) return false;
    scheduleUpdate();
    return true;
}

// The engine's frame time is not used: the framework clock counts frames itself.
void MyAppScene::update(float) {
    AppScene::Update();
}

eng::Layer* MyAppScene::createSceneById(app::SCENE_ID id) {
    return SceneFactory::create(id);
}

}  // namespace mirel::scene
