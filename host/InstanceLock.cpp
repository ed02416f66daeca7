/*
 * Takes an exclusive flock on a file in the data directory and keeps the descriptor open for the
 * process, since closing it would drop the lock.
 */
#include "InstanceLock.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {
namespace {

// For the whole process: a second open of the same file would conflict with our own lock.
std::string g_heldDir;
// -1 while nothing is held.
int g_fd = -1;

}  // namespace

bool InstanceLock::hold(const std::string& dir) {
    if (g_fd >= 0 && g_heldDir == dir) return true;
    const std::string path = dir + FILE_NAME;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        eng::logError("cannot make the lock file %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            eng::logError("the game is already running on %s; close it first (this one exits)", dir.c_str());
        } else {
            eng::logError("cannot lock %s: %s", path.c_str(), std::strerror(error));
        }
        return false;
    }
    // The old lock goes only once the new one is won, so a failed switch keeps the old directory.
    if (g_fd >= 0) ::close(g_fd);
    g_fd = fd;
    g_heldDir = dir;
    return true;
}

}  // namespace host
