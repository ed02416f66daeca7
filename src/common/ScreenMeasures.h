#pragma once

#include "engine/base/Types.h"

// Screen measures in design units, each worked out on its first call and kept for the run.

// The banner's room at the bottom of the screen: the visible width by ⌈width × 50 / 320⌉.
[[nodiscard]] eng::Size getAdBannerSize();
// The centre of the visible area above the banner.
[[nodiscard]] eng::Vec2 getScreenCenter();
