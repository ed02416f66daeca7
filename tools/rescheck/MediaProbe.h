#pragma once

#include <optional>
#include <string>

namespace rescheck {

// Decodes pictures, sounds and TrueType fonts with the same libraries the engine uses,
// so "it decodes here" means "it loads in the game". Audio opens the silent driver unless
// SDL_AUDIODRIVER says otherwise.
class MediaProbe {
public:
    struct ImageSize {
        int width = 0;
        int height = 0;
    };

    MediaProbe();
    ~MediaProbe();
    MediaProbe(const MediaProbe&) = delete;
    MediaProbe& operator=(const MediaProbe&) = delete;

    // Decodes the picture; nothing (and `error`) when it does not decode.
    [[nodiscard]] std::optional<ImageSize> decodeImage(const std::string& path, std::string& error) const;
    // Decodes the whole sound into samples; false (and `error`) on any fault or when audio
    // could not be opened at all.
    [[nodiscard]] bool decodeSound(const std::string& path, std::string& error) const;
    // Opens the font and makes sure it has a glyph for every character of `sample` (UTF-8).
    [[nodiscard]] bool openFont(const std::string& path, const std::string& sample, std::string& error) const;

private:
    bool m_audioOpen = false;
    std::string m_audioError;
};

}  // namespace rescheck
