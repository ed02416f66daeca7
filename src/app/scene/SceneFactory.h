#pragma once

#include "app/SceneId.h"

namespace eng {
class Layer;
}

namespace mirel::scene {

// The scenes reachable by id. Each is created, initialised and autoreleased; a failed
// initialisation answers none, and so does an id without a scene.
struct SceneFactory {
    static eng::Layer* create(app::SCENE_ID id);
};

}  // namespace mirel::scene
