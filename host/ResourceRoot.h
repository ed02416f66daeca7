#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// Where the game's files are: a list of directories searched in order for each name.
struct ResourcePlace {
    std::string where;               // for the player: which place this is
    std::vector<std::string> paths;  // searched in this order
};

// The file that marks a resource root: without the master data the game cannot start.
inline constexpr const char* kResourceMarker = "db/mirel.db";

// The places to look, in order: --resources (when given); `../share/mirel` from the
// executable's directory (an installed tree: games/ or bin/ beside share/); and, for the binary that sits in
// its own build tree, the build tree's generated files over the source tree's resources, then the source tree
// alone.
[[nodiscard]] std::vector<ResourcePlace> resourceSearchOrder(const std::string& flag,
                                                             const std::string& executableDir,
                                                             const std::string& buildDir,
                                                             const std::string& sourceDir);

// The first place whose paths hold the marker; none when no place does.
[[nodiscard]] std::optional<ResourcePlace> findResourceRoot(const std::vector<ResourcePlace>& order);

// The running executable's directory; empty when it cannot be told.
[[nodiscard]] std::string executableDir();

}  // namespace host
