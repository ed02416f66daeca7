/*
 * Checks that placeBalloons keeps balloons whole inside the street and clear of one another. Feet
 * positions go in with the balloon size, the street and the rise; places come back in the same
 * order, each naming a balloon's bottom centre and whether it hangs below the feet. boxOf turns a
 * place back into a rectangle for inside and overlaps to judge. Here y grows upwards from the
 * street's bottom at 0.
 */
#include "street/BalloonLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const eng::Size kBalloon(230, 142);
const eng::Rect kStreet(0, 0, 1242, 1500);
constexpr float kRise = 224;

// The place names the middle of the lower edge, so the box starts half a width, 115, to its left.
eng::Rect boxOf(const BalloonPlace& p) {
    return {p.bottom.x - kBalloon.width / 2, p.bottom.y, kBalloon.width, kBalloon.height};
}

bool inside(const eng::Rect& box, const eng::Rect& area) {
    return box.getMinX() >= area.getMinX() && box.getMaxX() <= area.getMaxX() &&
           box.getMinY() >= area.getMinY() && box.getMaxY() <= area.getMaxY();
}

// Strict comparisons, so boxes that only share an edge count as apart.
bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

struct OneCase {
    const char* name;
    eng::Vec2 feet;
    eng::Vec2 bottom;
    bool below;
};

// gtest finds this by argument type and prints the case's name; without it a failure would show
// the struct's raw bytes.
void PrintTo(const OneCase& c, std::ostream* os) {
    *os << c.name;
}

class OneBalloon : public ::testing::TestWithParam<OneCase> {};

TEST_P(OneBalloon, GoesWhereItFitsWhole) {
    const OneCase& c = GetParam();
    const std::vector<BalloonPlace> places = placeBalloons({c.feet}, kBalloon, kStreet, kRise);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_FLOAT_EQ(places[0].bottom.x, c.bottom.x);
    EXPECT_FLOAT_EQ(places[0].bottom.y, c.bottom.y);
    EXPECT_EQ(places[0].below, c.below);
}

// Above means feet plus 224, so 700 gives 924. Below puts the balloon's top at the feet: 1300 -
// 142 = 1158. Sideways the centre stays between 115 and 1242 - 115 = 1127.
INSTANTIATE_TEST_SUITE_P(Cases, OneBalloon,
                         ::testing::Values(OneCase{"mid_street_above", {600, 700}, {600, 924}, false},
                                           // 1300 + 224 + 142 would pass the top by 166.
                                           OneCase{"under_the_top_below", {600, 1300}, {600, 1158}, true},
                                           // Exactly touching the top still fits above.
                                           OneCase{"touching_the_top_above", {600, 1134}, {600, 1358}, false},
                                           OneCase{"left_edge_pulled_in", {20, 700}, {115, 924}, false},
                                           OneCase{"right_edge_pulled_in", {1240, 1300}, {1127, 1158}, true}),
                         [](const ::testing::TestParamInfo<OneCase>& tc) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // and no duplicates.
                             return std::string(tc.param.name);
                         });

// Old men crouching side by side under the top, as they pile up where they walked in.
TEST(BalloonLayout, ACrowdUnderTheTopKeepsEveryBalloonWholeAndApart) {
    std::vector<eng::Vec2> feet;
    // Feet are 170 apart, less than a balloon's 230, so neighbours compete for room. Even the
    // lowest feet give 1210 + 224 + 142 = 1576, past the top at 1500, so all seven must hang
    // below.
    for (int i = 0; i < 7; ++i) feet.emplace_back(60.f + 170.f * i, 1310.f - 50.f * (i % 3));
    const std::vector<BalloonPlace> places = placeBalloons(feet, kBalloon, kStreet, kRise);
    ASSERT_EQ(places.size(), feet.size());
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(places[i].below);
        EXPECT_TRUE(inside(boxOf(places[i]), kStreet));
        EXPECT_LE(boxOf(places[i]).getMaxY(), feet[i].y);  // under his feet, not over him
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlaps(boxOf(places[i]), boxOf(places[j]))) << j;
    }
}

// Apart by more than half a balloon, the second moves aside; closer, it goes a row up.
TEST(BalloonLayout, OldMenTogetherInTheStreetKeepTheirBalloonsAboveThemApart) {
    struct Pair {
        float second;
        eng::Vec2 bottom;
    };
    // The first balloon spans x 485 to 715. Moved half a width aside, the second gets 750 + 115 =
    // 865 and starts at 750, clear of it. From 640 it would start at 640 and still overlap, so it
    // keeps its x and rises 146, the height of 142 plus a gap of 4.
    for (const Pair& c : {Pair{750, {865, 924}}, Pair{640, {640, 1070}}}) {
        SCOPED_TRACE(c.second);
        const auto places = placeBalloons({{600, 700}, {c.second, 700}}, kBalloon, kStreet, kRise);
        ASSERT_EQ(places.size(), 2u);
        EXPECT_FALSE(places[0].below);
        EXPECT_FALSE(places[1].below);
        EXPECT_FLOAT_EQ(places[1].bottom.x, c.bottom.x);
        EXPECT_FLOAT_EQ(places[1].bottom.y, c.bottom.y);
        EXPECT_FALSE(overlaps(boxOf(places[0]), boxOf(places[1])));
    }
}

}  // namespace
