#pragma once

#include <optional>
#include <string>

namespace eng {

// The game's own files (the store, records, the built-in player's time) are plain files.
// Anything else under such a name (a FIFO, a device, a directory) would block or fail on
// opening: these helpers never open one and answer as for a file that cannot be opened.

// A descriptor of the regular file at `path` (opened without blocking, close-on-exec, with
// `flags` added); -1 with errno set when it cannot be opened or is not a regular file.
[[nodiscard]] int openRegularFile(const std::string& path, int flags);

// True when nothing is at `path` or a regular file is (symbolic links followed).
[[nodiscard]] bool isAbsentOrRegularFile(const std::string& path);

// The whole file; none when it is absent, not a regular file or cannot be read.
[[nodiscard]] std::optional<std::string> readRegularFile(const std::string& path);

// Appends `text`, creating the file; false when something other than a regular file is
// there or the write fails.
bool appendToRegularFile(const std::string& path, const std::string& text);

}  // namespace eng
