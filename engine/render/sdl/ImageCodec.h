#pragma once

#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// PNG reading and writing over SDL2_image. Thread-safe: the texture loader decodes here.
namespace eng::sdl {

[[nodiscard]] std::optional<Image> decodeImage(const uint8_t* data, size_t size);
bool encodePng(const Image& image, const std::string& fullPath);

}  // namespace eng::sdl
