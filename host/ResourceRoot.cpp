/*
 * Lists the places that may hold the game's resources, in order of preference, and picks the first
 * one with the marker file. File system errors go into error codes, so a path that cannot be read
 * counts as no match.
 */
#include "ResourceRoot.h"

#include <filesystem>
#include <system_error>

namespace host {

namespace fs = std::filesystem;

namespace {

// Compares the directories on disk, not their spelling, so a symbolic link to the build tree
// matches. A path that does not exist gives false.
bool sameDirectory(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

}  // namespace

std::vector<ResourcePlace> resourceSearchOrder(const std::string& flag, const std::string& executableDir,
                                               const std::string& buildDir, const std::string& sourceDir) {
    std::vector<ResourcePlace> order;
    if (!flag.empty()) {
        // Full paths found under a relative root would be looked up again under it: resolve it once.
        std::error_code ec;
        fs::path root = fs::absolute(flag, ec);
        if (ec) root = flag;
        // setUpFiles compares the chosen place with the front of the list to see whether the flag
        // was honoured, so this entry must stay first.
        order.push_back({"--resources " + flag, {root.lexically_normal().string()}});
    }
    if (!executableDir.empty()) {
        // "/opt/games" becomes "/opt/share/mirel".
        const std::string installed =
            (fs::path(executableDir) / ".." / "share" / "mirel").lexically_normal().string();
        order.push_back({"beside the executable: " + installed, {installed}});
    }
    // A developer's trees belong to the binary built in them, never to an installed copy.
    if (sameDirectory(executableDir, buildDir)) {
        const std::string built = (fs::path(buildDir) / "resources").string();
        const std::string source = (fs::path(sourceDir) / "resources").string();
        order.push_back({"the build tree: " + built + " over " + source, {built, source}});
        order.push_back({"the source tree: " + source, {source}});
    }
    return order;
}

std::optional<ResourcePlace> findResourceRoot(const std::vector<ResourcePlace>& order) {
    for (const ResourcePlace& place : order) {
        for (const std::string& path : place.paths) {
            std::error_code ec;
            // One path with the marker selects the whole place, its other paths included.
            if (fs::is_regular_file(fs::path(path) / kResourceMarker, ec)) return place;
        }
    }
    return std::nullopt;
}

std::string executableDir() {
    std::error_code ec;
    // Linux's link to the running binary, independent of the working directory and argv[0].
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

}  // namespace host
