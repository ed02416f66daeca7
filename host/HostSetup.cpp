#include "HostSetup.h"

#include "InstanceLock.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/store/KeyValueStore.h"

#include <string>

namespace host {

bool setUpFiles(const HostOptions& options) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string resources =
        options.resourcesDir.empty() ? MIREL_DEFAULT_RESOURCES_DIR : options.resourcesDir;
    files.setSearchPaths({MIREL_BUILD_RESOURCES_DIR, resources});
    if (!files.isDirectoryExist(resources))
        eng::logWarning("resource root %s does not exist", resources.c_str());
    if (!options.dataDir.empty()) {
        std::string dir = options.dataDir;
        if (dir.back() != '/') dir += '/';
        if (!files.createDirectory(dir)) {
            eng::logError("cannot create the data directory %s", dir.c_str());
            return false;
        }
        files.setWritablePath(dir);
    }
    return InstanceLock::hold(files.getWritablePath());
}

eng::Size screenSize(const HostOptions& options, eng::Size fallback) {
    if (options.screenWidth > 0 && options.screenHeight > 0) {
        return eng::Size(static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight));
    }
    return fallback;
}

void sendToBackground(eng::Application& app) {
    app.applicationDidEnterBackground();
    eng::AudioEngine::getInstance().pauseAll();
}

void bringToForeground(eng::Application& app) {
    eng::AudioEngine::getInstance().resumeAll();
    app.applicationWillEnterForeground();
}

void shutDownServices() {
    eng::KeyValueStore::getInstance().close();
    eng::HttpClient::getInstance().shutdown();
    eng::AudioEngine::getInstance().shutdown();
}

}  // namespace host
