#pragma once

#include <string>

namespace host {

// One game per data directory: a second one on the same save would overwrite the first
// one's progress with its own. The lock is an flock on <dir>/mirel.lock, which the
// system drops when the process ends, however it ends.
class InstanceLock {
public:
    static constexpr const char* FILE_NAME = "mirel.lock";

    // Holds `dir` (with a trailing slash) for this process, letting go of any directory held
    // before; false when another process holds it or the lock file cannot be made.
    static bool hold(const std::string& dir);
};

}  // namespace host
