/*
 * Saves the renderer's picture as a PNG with a time stamp: the directory is made ready first, then
 * a free name is found, and a failure at either end is logged and gives an empty path.
 */
#include "ScreenshotKey.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <cstdio>
#include <ctime>

namespace host {

std::string saveScreenshot(eng::Renderer& renderer, const std::string& directory) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::string dir = directory;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (!files.createDirectory(dir)) {
        eng::logError("cannot create the screenshot directory %s", dir.c_str());
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "mirel-%Y%m%d-%H%M%S", &local);
    std::string path = dir + stamp + ".png";
    // The stamp counts whole seconds, so a second picture within one ends in -2, a third in -3.
    for (int n = 2; files.isFileExist(path); ++n) path = dir + stamp + "-" + std::to_string(n) + ".png";
    if (!renderer.saveToPng(path)) {
        eng::logError("cannot write the screenshot %s", path.c_str());
        return {};
    }
    eng::logInfo("screenshot saved: %s", path.c_str());
    return path;
}

}  // namespace host
