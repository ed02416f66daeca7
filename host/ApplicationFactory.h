#pragma once

#include "engine/scene/Application.h"

#include <memory>

namespace host {

// The game's delegate, made once per run by whichever host mode starts.
std::unique_ptr<eng::Application> createApplication();

}  // namespace host
