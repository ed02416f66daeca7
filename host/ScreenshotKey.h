#pragma once

#include "engine/render/Renderer.h"

#include <string>

namespace host {

// The player's screenshot key: the game frame (no bars) as a PNG in `directory`, named after
// the local time, never over an earlier one. The path written, or empty (logged) on failure.
std::string saveScreenshot(eng::Renderer& renderer, const std::string& directory);

}  // namespace host
