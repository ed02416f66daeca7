#pragma once

#include "app/SceneId.h"

namespace eng {
class Layer;
}

namespace mirel::scene {

// The scenes reachable by id. Each scene enters itself (its registerId, called by the game at
// launch), so the app knows none of them; create answers a registered scene created,
// initialised and autoreleased, and none for a failed initialisation or an id nobody registered.
struct SceneFactory {
    using Maker = eng::Layer* (*)();

    static eng::Layer* create(app::SCENE_ID id);
    // Makes the id's scene with `make` from now on (a second registration replaces the first).
    static void add(app::SCENE_ID id, Maker make);
    template <typename Scene>
    static void add(app::SCENE_ID id) {
        add(id, []() -> eng::Layer* { return Scene::create(); });
    }
};

}  // namespace mirel::scene
