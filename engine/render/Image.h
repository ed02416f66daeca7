#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Decoded pixels in memory: RGBA, 8 bits a channel, rows top to bottom. Plain data, so the
// texture loader thread can build one without touching the scene graph.
class Image {
public:
    Image() = default;
    // Pixels must hold width * height * 4 bytes; otherwise the image is empty.
    Image(int width, int height, std::vector<uint8_t> rgba);

    // PNG (and whatever else the decoder knows) from memory; none when the data is damaged.
    [[nodiscard]] static std::optional<Image> decode(const std::vector<uint8_t>& bytes);
    // Reads a file by full path; none (and a log line) when it is missing or damaged.
    [[nodiscard]] static std::optional<Image> loadFile(const std::string& fullPath);

    // RGBA PNG; written beside the target and renamed over it, so readers never see half a file.
    bool savePng(const std::string& fullPath) const;

    [[nodiscard]] int getWidth() const { return m_width; }
    [[nodiscard]] int getHeight() const { return m_height; }
    [[nodiscard]] bool isEmpty() const { return m_width == 0 || m_height == 0; }
    [[nodiscard]] const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    // Transparent black outside the image.
    [[nodiscard]] Color4B pixelAt(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace eng
