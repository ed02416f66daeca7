#pragma once

#include "HostOptions.h"
#include "engine/base/Types.h"

namespace host {

// Resource search paths (generated files first, then the resource root) and the writable
// directory, as both host modes need them. False when the data directory cannot be made.
bool setUpFiles(const HostOptions& options);

// The phone screen the game runs on: --size, else `fallback`.
[[nodiscard]] eng::Size screenSize(const HostOptions& options, eng::Size fallback);

}  // namespace host
