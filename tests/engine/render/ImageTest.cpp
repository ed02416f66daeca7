/*
 * Checks that a picture survives being saved as PNG and loaded again, and that input which cannot
 * make a picture yields an empty result rather than a partial one.
 */
#include "RenderTestSupport.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace rendertest;

class ImageTest : public RenderTest {};

TEST_F(ImageTest, PngRoundTripKeepsEveryChannel) {
    // Column 0 has alpha 0 but still carries green and blue, so the comparison would also catch
    // colour being dropped under full transparency.
    const eng::Image original = makeImage(5, 3, [](int x, int y) {
        return eng::Color4B(static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 80), 7,
                            static_cast<uint8_t>(x * 60));
    });
    ASSERT_TRUE(original.savePng(m_dir + "round.png"));
    // A finished save must leave no .part file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(m_dir + "round.png.part"));
    auto back = eng::Image::loadFile(m_dir + "round.png");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->getWidth(), 5);
    EXPECT_EQ(back->getHeight(), 3);
    EXPECT_EQ(back->getPixels(), original.getPixels());
}

TEST_F(ImageTest, BadInputGivesNothing) {
    EXPECT_FALSE(eng::Image::decode({}).has_value());
    EXPECT_FALSE(eng::Image::decode({0x89, 'P', 'N', 'G', 1, 2, 3}).has_value());
    // 2x2 pixels of four channels need 16 bytes, so 15 give an empty image.
    EXPECT_TRUE(eng::Image(2, 2, std::vector<uint8_t>(15)).isEmpty()) << "pixel count must match";
    EXPECT_EQ(eng::Image().pixelAt(0, 0), kClear);

    EXPECT_FALSE(solidImage(2, 2, kRed).savePng(m_dir + "no/such/dir/x.png"));
    EXPECT_FALSE(eng::Image().savePng(m_dir + "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(m_dir + "empty.png"));
    EXPECT_TRUE(loggedLine("cannot write PNG"));
}

}  // namespace
