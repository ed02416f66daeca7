/*
 * Keeps the version host in one function-local static, which starts as the default and
 * setVersionHost overwrites in place.
 */
#include "app/Settings.h"

namespace app {

namespace {
std::string& versionHostSlot() {
    static std::string host = Settings::kDefaultVersionHost;
    return host;
}
}  // namespace

const std::string& Settings::versionHost() {
    return versionHostSlot();
}

void Settings::setVersionHost(const std::string& host) {
    versionHostSlot() = host;
}

}  // namespace app
