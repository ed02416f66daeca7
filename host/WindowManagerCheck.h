#pragma once

#include <SDL.h>

namespace host {

// Whether a window manager looks after the window, so that it can be made fullscreen by asking.
// On X11 without one (a bare X server, a window manager yet to start) a fullscreen request is
// never carried out while SDL believes it was. Elsewhere: true.
[[nodiscard]] bool hasWindowManager(SDL_Window* window);

}  // namespace host
