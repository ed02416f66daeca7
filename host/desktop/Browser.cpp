#include "desktop/Browser.h"

#include "engine/base/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace host {

bool openInBrowser(const std::string& url) {
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
    if (error != 0) {
        eng::logWarning("cannot start xdg-open for %s: %s", url.c_str(), std::strerror(error));
        return false;
    }
    // xdg-open hands the page over and ends; someone has to collect it.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace host
