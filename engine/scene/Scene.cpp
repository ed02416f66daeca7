/*
 * Sets up a scene through initFullScreen() alone, whose result init() returns.
 */
#include "engine/scene/Scene.h"

namespace eng {

bool Scene::init() {
    return initFullScreen();
}

}  // namespace eng
