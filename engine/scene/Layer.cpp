/*
 * Initialises a layer through Node's shared full-screen setup, adding nothing.
 */
#include "engine/scene/Layer.h"

namespace eng {

bool Layer::init() {
    return initFullScreen();
}

}  // namespace eng
