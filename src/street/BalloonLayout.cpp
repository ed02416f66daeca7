/*
 * Places one balloon per old man, greedily and in the order given. A single list of candidate
 * offsets, sorted by distance from the ideal place, is built once and tried for each pair of feet.
 * The nearest spot that covers nothing wins, or failing that the one that covers least. Placed
 * balloons never move again, so earlier feet have the better choice.
 */
#include "street/BalloonLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Rows tried on each side of an old man, and the space between two rows.
constexpr int kRows = 3;
constexpr float kRowGap = 4.f;
// Sideways moves tried in each row, in balloon widths.
constexpr float kShifts[] = {0.f, -0.5f, 0.5f};

// Both sides must be tested before multiplying: rectangles 10 apart in both directions give -10
// times -10, which would pass for an overlap of 100.
float overlap(const eng::Rect& a, const eng::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0.f;
}

}  // namespace

std::vector<BalloonPlace> placeBalloons(const std::vector<eng::Vec2>& feet, const eng::Size& balloon,
                                        const eng::Rect& content, float rise) {
    struct Candidate {
        float dx;
        int row;
        bool otherSide;
        float distance;  // how far it is from the balloon's own place
    };
    // Two sides, three rows and three shifts make 18 candidates. For a balloon of 100 by 50 and a
    // rise of 80, half a balloon aside costs 50, the next row 54 and the other side 130, so they
    // are tried in that order.
    std::vector<Candidate> candidates;
    const float rowStep = balloon.height + kRowGap;
    for (const bool otherSide : {false, true}) {
        for (int row = 0; row < kRows; ++row) {
            for (const float shift : kShifts) {
                const float dx = shift * balloon.width;
                candidates.push_back({dx, row, otherSide,
                                      std::abs(dx) + static_cast<float>(row) * rowStep +
                                          (otherSide ? rise + balloon.height : 0.f)});
            }
        }
    }
    // The sort must be stable so that ties keep the order above: at equal distance, left comes
    // before right.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });

    std::vector<BalloonPlace> places;
    std::vector<eng::Rect> taken;
    const float half = balloon.width * 0.5f;
    // Keeps the whole width inside the content. A content narrower than the balloon would give
    // std::clamp a lower bound above its upper one, which is undefined, so the middle is used
    // instead.
    auto inX = [&](float x) {
        return content.size.width < balloon.width
                   ? content.getMidX()
                   : std::clamp(x, content.getMinX() + half, content.getMaxX() - half);
    };
    for (const eng::Vec2& at : feet) {
        auto bottomOf = [&](bool below, int row) {
            const float step = static_cast<float>(row) * rowStep;
            return below ? at.y - balloon.height - step : at.y + rise + step;
        };
        auto fits = [&](float bottom) {
            return bottom >= content.getMinY() && bottom + balloon.height <= content.getMaxY();
        };
        // Decided once per old man from the nearest row above him; "other side" in the candidates
        // is relative to this.
        const bool preferBelow = !fits(bottomOf(false, 0));
        std::optional<BalloonPlace> best;
        float least = std::numeric_limits<float>::infinity();
        for (const Candidate& c : candidates) {
            const bool below = c.otherSide ? !preferBelow : preferBelow;
            const float bottom = bottomOf(below, c.row);
            if (!fits(bottom)) continue;
            const float x = inX(at.x + c.dx);
            const eng::Rect box(x - half, bottom, balloon.width, balloon.height);
            float covered = 0.f;
            for (const eng::Rect& other : taken) covered += overlap(box, other);
            // Strictly less, so among equally covered spots the nearest one stays. The first spot
            // that fits always beats infinity.
            if (covered < least) {
                least = covered;
                best = BalloonPlace{eng::Vec2(x, bottom), below};
            }
            if (least == 0) break;
        }
        if (!best) {
            // A street too short for a whole balloon: as much of it as there is room for.
            const float top = content.getMaxY() - balloon.height;
            // The lower edge is applied last and wins: with a content from 0 to 30 and a balloon
            // 50 high, top is -20 and the balloon sits at 0.
            best = BalloonPlace{
                eng::Vec2(inX(at.x), std::max(content.getMinY(), std::min(bottomOf(preferBelow, 0), top))),
                preferBelow};
        }
        // Must be the same box the candidates were tested with, or later balloons would avoid the
        // wrong area.
        taken.emplace_back(best->bottom.x - half, best->bottom.y, balloon.width, balloon.height);
        places.push_back(*best);
    }
    return places;
}
