#include "engine/render/FrameFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FitCase {
    const char* name;
    eng::Size frame;
    eng::Size window;
    eng::Rect area;  // expected, window pixels
    bool smooth;
};

// The phone frame in windows of every shape: bars beside a portrait frame in a landscape
// window, above and below it in a tall one, whole scales taken when they nearly fit.
const std::vector<FitCase> kCases = {
    {"portrait, exact", {1242, 2208}, {621, 1104}, {0, 0, 621, 1104}, true},
    {"portrait, first run", {1242, 2208}, {577, 1026}, {0, 0, 577, 1026}, true},
    {"landscape", {1242, 2208}, {900, 700}, {253, 0, 394, 700}, true},
    {"desktop fullscreen", {1242, 2208}, {1920, 1080}, {656, 0, 608, 1080}, true},
    {"square", {1242, 2208}, {500, 500}, {109, 0, 281, 500}, true},
    {"taller than the phone", {1242, 2208}, {400, 1000}, {0, 144, 400, 711}, true},
    {"tiny", {1242, 2208}, {3, 3}, {0, 0, 2, 3}, true},
    {"huge, twice and a bit", {1242, 2208}, {2600, 4600}, {58, 92, 2484, 4416}, false},
    {"huge landscape, too far from a whole scale", {621, 1104}, {7680, 4320}, {2625, 0, 2430, 4320}, true},
    {"pixel for pixel", {621, 1104}, {621, 1104}, {0, 0, 621, 1104}, false},
    {"just above one", {621, 1104}, {660, 1200}, {19, 48, 621, 1104}, false},
    {"twice and a bit, square", {320, 480}, {1000, 1000}, {180, 20, 640, 960}, false},
};

class FrameFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FrameFitTest, TheWholeFrameIsCentredAndPointsMapBothWays) {
    const FitCase& c = GetParam();
    const eng::FrameFit fit(c.frame, c.window);
    const eng::Rect& area = fit.getArea();
    EXPECT_FLOAT_EQ(area.origin.x, c.area.origin.x);
    EXPECT_FLOAT_EQ(area.origin.y, c.area.origin.y);
    EXPECT_FLOAT_EQ(area.size.width, c.area.size.width);
    EXPECT_FLOAT_EQ(area.size.height, c.area.size.height);
    EXPECT_EQ(fit.isSmooth(), c.smooth);
    // Never outside the window, and the frame's aspect kept to within a pixel.
    EXPECT_GE(area.origin.x, 0);
    EXPECT_GE(area.origin.y, 0);
    EXPECT_LE(area.getMaxX(), c.window.width);
    EXPECT_LE(area.getMaxY(), c.window.height);
    EXPECT_NEAR(area.size.width * c.frame.height / c.frame.width, area.size.height, 1.0);

    // Frame corners and centre go to the window and back.
    for (const eng::Vec2 p : {eng::Vec2(0, 0), eng::Vec2(c.frame.width, c.frame.height),
                              eng::Vec2(c.frame.width / 2, c.frame.height / 3)}) {
        const eng::Vec2 back = fit.toFrame(fit.toWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3 * c.frame.width) << p.x << "," << p.y;
        EXPECT_NEAR(back.y, p.y, 1e-3 * c.frame.height) << p.x << "," << p.y;
    }
    // The picture's middle is the frame's; the bars are no part of it.
    const eng::Vec2 middle(area.getMidX(), area.getMidY());
    EXPECT_TRUE(fit.contains(middle));
    EXPECT_NEAR(fit.toFrame(middle).x, c.frame.width / 2, c.frame.width / area.size.width);
    EXPECT_FALSE(fit.contains(eng::Vec2(area.getMinX() - 0.5f, middle.y)));
    EXPECT_FALSE(fit.contains(eng::Vec2(area.getMaxX() + 0.5f, middle.y)));
    EXPECT_FALSE(fit.contains(eng::Vec2(middle.x, area.getMinY() - 0.5f)));
    EXPECT_FALSE(fit.contains(eng::Vec2(middle.x, area.getMaxY() + 0.5f)));
    EXPECT_TRUE(fit.contains(eng::Vec2(area.getMinX() + 0.5f, area.getMaxY() - 0.5f)));
    // A drag onto a bar stays on the frame's edge.
    const eng::Vec2 off = fit.toFrame(eng::Vec2(-50, c.window.height + 50));
    EXPECT_FLOAT_EQ(off.x, 0);
    EXPECT_FLOAT_EQ(off.y, c.frame.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameFitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FitCase>& tc) {
                             std::string name;
                             for (const char* p = tc.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(FrameFitEmptyTest, NoWindowOrNoFrameGivesAnEmptyAreaNotADivisionByZero) {
    for (const auto& [frame, window] : {std::pair{eng::Size(0, 0), eng::Size(100, 100)},
                                        std::pair{eng::Size(100, 100), eng::Size(0, 50)}}) {
        const eng::FrameFit fit(frame, window);
        EXPECT_FALSE(fit.contains(eng::Vec2(10, 10)));
        const eng::Vec2 p = fit.toFrame(eng::Vec2(10, 10));
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_FLOAT_EQ(p.y, 0);
    }
}

}  // namespace
