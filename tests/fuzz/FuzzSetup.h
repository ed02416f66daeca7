#pragma once

#include <string>

namespace fuzz {

// Once per process: quiet logging and the engine's clock on manual, so inputs run fast.
void setUpOnce();

// A private writable directory (with a trailing slash), made on first use and set as the
// engine's writable path; only the targets that store anything ask for it.
const std::string& dataDir();

}  // namespace fuzz
