#pragma once

#include "engine/base/Types.h"

#include <string>

namespace eng {

// Sprite sheets write geometry in braces: a point or size is "{x,y}", a rectangle
// "{{x,y},{w,h}}". Text that does not hold enough numbers reads as zero.
[[nodiscard]] Vec2 pointFromString(const std::string& text);
[[nodiscard]] Size sizeFromString(const std::string& text);
[[nodiscard]] Rect rectFromString(const std::string& text);

}  // namespace eng
