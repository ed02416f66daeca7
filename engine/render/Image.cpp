/*
 * Holds decoded RGBA pixels and moves them between memory, files and single-pixel reads, leaving
 * the PNG work to the codec. Loading returns nothing on failure, while saving returns false and
 * logs the reason.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/render/sdl/ImageCodec.h"

#include <cstdio>
#include <utility>

namespace eng {

Image::Image(int width, int height, std::vector<uint8_t> rgba) {
    // The cast comes first so that the product is computed in size_t and not in int. On a mismatch
    // the members keep their zero sizes, which isEmpty reports.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return;
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
}

std::optional<Image> Image::decode(const std::vector<uint8_t>& bytes) {
    return sdl::decodeImage(bytes.data(), bytes.size());
}

std::optional<Image> Image::loadFile(const std::string& fullPath) {
    // FileUtils logs the missing file itself.
    auto bytes = FileUtils::getInstance().getDataFromFile(fullPath);
    if (!bytes) return std::nullopt;
    auto image = decode(*bytes);
    if (!image) logError("cannot decode image %s", fullPath.c_str());
    return image;
}

bool Image::savePng(const std::string& fullPath) const {
    if (isEmpty()) {
        logError("cannot save an empty image to %s", fullPath.c_str());
        return false;
    }
    // The partial file sits in the target's directory, so the rename stays within one file system.
    // Both failure paths remove it.
    const std::string temp = fullPath + ".part";
    if (!sdl::encodePng(*this, temp)) {
        std::remove(temp.c_str());
        logError("cannot write PNG %s", fullPath.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), fullPath.c_str()) != 0) {
        std::remove(temp.c_str());
        logError("cannot move PNG into place at %s", fullPath.c_str());
        return false;
    }
    return true;
}

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B{0, 0, 0, 0};
    // Four bytes a pixel, row by row: in an image 10 wide, (1, 2) starts at byte (2 * 10 + 1) * 4
    // = 84.
    const size_t i = (static_cast<size_t>(y) * m_width + x) * 4;
    return Color4B{m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

}  // namespace eng
