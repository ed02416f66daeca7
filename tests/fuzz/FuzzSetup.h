#pragma once

#include <string>

namespace fuzz {

// Once per process: quiet logging, a private writable directory and the engine's clock
// on manual, so inputs run fast and leave nothing behind but that directory.
void setUpOnce();

// The private writable directory (with a trailing slash).
const std::string& dataDir();

}  // namespace fuzz
