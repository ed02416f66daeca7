#include "HostSetup.h"

#include "InstanceLock.h"
#include "ResourceRoot.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/store/KeyValueStore.h"

#include <optional>
#include <string>
#include <vector>

namespace host {

bool setUpFiles(const HostOptions& options) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::vector<ResourcePlace> order =
        resourceSearchOrder(options.resourcesDir, executableDir(), MIREL_BUILD_TREE, MIREL_SOURCE_TREE);
    const std::optional<ResourcePlace> root = findResourceRoot(order);
    if (!root) {
        std::string tried;
        for (const ResourcePlace& place : order) tried += "\n  " + place.where;
        eng::logError("no resource root with %s found; looked in:%s", kResourceMarker,
                      tried.empty() ? " nowhere" : tried.c_str());
        return false;
    }
    if (!options.resourcesDir.empty() && root->where != order.front().where) {
        eng::logWarning("--resources %s holds no %s; using %s", options.resourcesDir.c_str(), kResourceMarker,
                        root->where.c_str());
    }
    files.setSearchPaths(root->paths);
    if (!options.dataDir.empty()) {
        std::string dir = options.dataDir;
        if (dir.back() != '/') dir += '/';
        if (!files.createDirectory(dir)) {
            eng::logError("cannot create the data directory %s", dir.c_str());
            return false;
        }
        files.setWritablePath(dir);
    }
    if (!InstanceLock::hold(files.getWritablePath())) return false;
    // The directory is ours alone now; what killed runs left half written is of no use.
    files.removeStaleTemporaries(files.getWritablePath());
    // A first launch creates the store file and syncs it: done while the rest starts up,
    // not in the first frame.
    eng::KeyValueStore::getInstance().openAhead();
    return true;
}

// Both sides must be set; otherwise the fallback is used whole.
eng::Size screenSize(const HostOptions& options, eng::Size fallback) {
    if (options.screenWidth > 0 && options.screenHeight > 0) {
        return eng::Size(static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight));
    }
    return fallback;
}

void sendToBackground(eng::Application& app) {
    app.applicationDidEnterBackground();
    // The system may end a game in the background at any moment: its record must be on disk.
    eng::KeyValueStore::getInstance().flush();
    eng::AudioEngine::getInstance().pauseAll();
}

void bringToForeground(eng::Application& app) {
    eng::AudioEngine::getInstance().resumeAll();
    app.applicationWillEnterForeground();
}

// The headless runner also calls this after a failed setup, when some services may never have been
// used.
void shutDownServices() {
    eng::KeyValueStore::getInstance().close();
    eng::HttpClient::getInstance().shutdown();
    eng::AudioEngine::getInstance().shutdown();
}

}  // namespace host
