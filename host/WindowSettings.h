#pragma once

#include <optional>
#include <string>

namespace host {

// What the window remembers between runs, kept as JSON in the data directory. The size and
// position are those of the plain window, so leaving fullscreen or a maximised state brings
// back the window the player had arranged.
struct WindowSettings {
    static constexpr const char* kFileName = "settings.json";

    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Placement&) const = default;
    };
    std::optional<Placement> placement;  // none: the first run's size, centred
    bool maximized = false;
    bool fullscreen = false;

    bool operator==(const WindowSettings&) const = default;

    // A missing file gives the defaults quietly; a damaged one the defaults and a log line.
    [[nodiscard]] static WindowSettings load(const std::string& path);
    // Atomic: a crash while writing leaves the old file.
    bool save(const std::string& path) const;
};

}  // namespace host
