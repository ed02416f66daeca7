#pragma once

#include "engine/render/RenderTexture.h"

namespace eng {
class Sprite;
}  // namespace eng

// Name of the shared picture in the writable directory.
inline constexpr const char* kScreenshotFile = "screenshot.png";

// Draws a copy of `sprite` (its current frame, bottom-left at the origin) into a transparent
// render texture of the sprite's content size and saves it as RGBA "screenshot.png" in the
// writable directory. `callback` runs later on the main thread with the render texture and the
// file's full path. When the picture cannot be made or written the callback still runs, with an
// empty path (and a null render texture when none could be made), and the answer is false.
bool renderSaveTo(eng::Sprite* sprite, const eng::RenderTexture::SaveCallback& callback);
