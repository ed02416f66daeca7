#pragma once

#include "app/scene/AppScene.h"

namespace mirel::scene {

// The game's base scene: every screen derives from it.
class MyAppScene : public app::scene::AppScene {
public:
    // A plain black scene of the family.
    ENG_CREATE_FUNC(MyAppScene)
    ~MyAppScene() override = default;

    bool init() override;
    void update(float dt) override;
    eng::Layer* createSceneById(app::SCENE_ID id) override;

protected:
    MyAppScene() = default;
};

}  // namespace mirel::scene
