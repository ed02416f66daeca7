#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rescheck {

// A sprite-sheet property list (formats 0 to 3): its texture and where each frame sits on it.
class SheetFile {
public:
    struct Frame {
        std::string name;
        double x = 0, y = 0, width = 0, height = 0;  // as stored: before rotation
        bool rotated = false;                        // stored turned by 90 degrees
    };

    // Nothing (and `error` set) when the text is not a sheet we can read.
    [[nodiscard]] static std::optional<SheetFile> parse(const std::string& xml, std::string& error);

    // The texture named by the metadata, or "" when the sheet names none (then the texture
    // is the plist's own name with ".png").
    [[nodiscard]] const std::string& textureName() const { return m_texture; }
    [[nodiscard]] int format() const { return m_format; }
    [[nodiscard]] const std::vector<Frame>& frames() const { return m_frames; }
    // One line per frame that is empty or reaches outside a texture of that size.
    [[nodiscard]] std::vector<std::string> framesOutside(int textureWidth, int textureHeight) const;

private:
    std::string m_texture;
    int m_format = -1;
    std::vector<Frame> m_frames;
};

}  // namespace rescheck
