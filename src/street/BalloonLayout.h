#pragma once

#include "engine/base/Types.h"

#include <vector>

// Where the countdown balloons of a crowded street go. Each balloon stays whole inside the
// street's content (so it never meets the bars and their buttons) and covers no other:
// above its old man, below him (tail up) when above would meet the top, else the nearest
// free spot: half a balloon aside, a row further off, or the other side.
struct BalloonPlace {
    eng::Vec2 bottom;  // the balloon's bottom centre, in the content's space
    bool below = false;
};

// `feet`: each old man's feet in the content's space, in the order balloons are placed;
// `rise`: from the feet to the bottom of a balloon drawn above.
[[nodiscard]] std::vector<BalloonPlace> placeBalloons(const std::vector<eng::Vec2>& feet,
                                                      const eng::Size& balloon, const eng::Rect& content,
                                                      float rise);
