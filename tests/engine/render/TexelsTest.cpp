// Pictures held at half detail: how their texels are made, how they draw, and when a picture
// asks for its full detail back.
#include "RenderTestSupport.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

namespace {

using namespace rendertest;
using eng::Color4B;
using eng::Vec2;

constexpr Color4B kHalfBlue{0, 0, 255, 128};

TEST(Texels, HalfDetailKeepsThePicturesSizeAndItsOpaqueEdges) {
    // Columns: transparent padding, opaque red, half-transparent blue; three rows.
    const eng::Image picture = makeImage(3, 3, [](int x, int) {
        return x == 0 ? kClear : x == 1 ? kRed : kHalfBlue;
    });
    const eng::Texels whole = eng::Texels::of(picture);
    EXPECT_EQ(whole.step, 1);
    EXPECT_EQ(whole.image.getPixels(), picture.getPixels());

    const eng::Texels half = eng::Texels::of(picture, 2);
    EXPECT_EQ(half.step, 2);
    EXPECT_EQ(half.width, 3);
    EXPECT_EQ(half.height, 3);
    ASSERT_EQ(half.image.getWidth(), 2);
    ASSERT_EQ(half.image.getHeight(), 2);
    for (int y = 0; y < 2; ++y) {
        // The red beside the padding stays opaque and red, not darkened by the transparent black.
        EXPECT_EQ(half.image.pixelAt(0, y), kRed) << "row " << y;
        // The last column has no neighbour: its texel is its own pixels.
        EXPECT_EQ(half.image.pixelAt(1, y), kHalfBlue) << "row " << y;
    }
}

class HalfDetailDrawTest : public RenderTest {
protected:
    // The root drawn into a target `w` pixels wide showing `designWidth` units.
    static eng::Image drawAt(eng::Node* root, int w, int h, float designWidth, Color4B clear) {
        auto renderer = eng::Renderer::createOffscreen(w, h);
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return eng::Image{};
        renderer->setDesignWidth(designWidth);
        renderer->beginFrame(clear);
        root->visit(*renderer, eng::AffineTransform::Identity, true);
        renderer->endFrame();
        return renderer->readPixels();
    }
};

// Two opaque frames of a sheet, each with transparent padding around it and starting on odd
// pixels, laid edge to edge at half size (as a background in halves is): at half detail, as at
// full, no pixel of the join lets the clear colour through.
TEST_F(HalfDetailDrawTest, TwoOpaqueHalvesLaidEdgeToEdgeShowNoSeam) {
    const eng::Image sheet = makeImage(9, 17, [](int x, int y) {
        if (x < 1 || x > 7 || y == 0 || y == 8 || y == 16) return kClear;
        return y < 8 ? kGreen : kBlue;
    });
    for (int step : {1, 2}) {
        SCOPED_TRACE(step == 1 ? "full detail" : "half detail");
        eng::Texture2D* texture = eng::Texture2D::createWithTexels(eng::Texels::of(sheet, step));
        ASSERT_NE(texture, nullptr);
        eng::RefPtr<eng::Node> root = eng::Node::create();
        eng::Sprite* top = eng::Sprite::createWithTexture(texture, eng::Rect(1, 1, 7, 7));
        eng::Sprite* bottom = eng::Sprite::createWithTexture(texture, eng::Rect(1, 9, 7, 7));
        ASSERT_TRUE(top && bottom);
        for (auto [sprite, y] : {std::pair{top, 8.f}, std::pair{bottom, 0.f}}) {
            sprite->setAnchorPoint(Vec2(0, 0));
            sprite->setScale(8.f / 7.f);  // 8 units: 4 pixels, so the join falls on a pixel edge
            sprite->setPosition(0, y);
            root->addChild(sprite);
        }
        const eng::Image frame = drawAt(root.get(), 8, 8, 16, kWhite);
        for (int yUp = 0; yUp < 8; ++yUp) {
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(pixelUp(frame, x, yUp), yUp < 4 ? kBlue : kGreen) << x << "," << yUp;
            }
        }
    }
}

// A frame of four coloured quarters, upright and lying on its side in the sheet, drawn at half
// size: half detail shows each quarter where full detail does.
TEST_F(HalfDetailDrawTest, AFrameShowsTheSameAtEitherDetail) {
    const Color4B quarters[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};  // [top][left]
    const eng::Image sheet = makeImage(12, 12, [&](int x, int y) {
        if (x < 2 || x >= 10 || y < 2 || y >= 10) return kClear;
        return quarters[y < 6 ? 0 : 1][x < 6 ? 0 : 1];
    });
    for (bool rotated : {false, true}) {
        eng::Image shown[2];
        for (int step : {1, 2}) {
            eng::Texture2D* texture = eng::Texture2D::createWithTexels(eng::Texels::of(sheet, step));
            ASSERT_NE(texture, nullptr);
            eng::RefPtr<eng::Node> root = eng::Node::create();
            eng::Sprite* sprite = eng::Sprite::createWithTexture(texture, eng::Rect(2, 2, 8, 8), rotated);
            ASSERT_NE(sprite, nullptr);
            sprite->setAnchorPoint(Vec2(0, 0));
            root->addChild(sprite);
            shown[step - 1] = drawAt(root.get(), 4, 4, 8, kBlack);
        }
        EXPECT_EQ(shown[1].getPixels(), shown[0].getPixels()) << (rotated ? "rotated" : "upright");
        EXPECT_EQ(pixelUp(shown[1], 0, 3), rotated ? quarters[0][1] : quarters[0][0]);
    }
}

// Loaded from a file while half detail is asked, a picture drawn enlarged (more than a pixel
// and a quarter for each texel) is decoded again whole, and loads whole after it left the cache;
// one drawn at a pixel a texel stays at half.
TEST_F(HalfDetailDrawTest, APictureDrawnEnlargedGetsItsFullDetailBack) {
    auto& cache = eng::TextureCache::getInstance();
    cache.setDetail(eng::TextureDetail::Half);
    const struct {
        const char* file;
        float designWidth;  // across the 8-pixel target
        int step;           // once the picture has settled
    } cases[] = {
        {"enlarged.png", 8, 1},  // a 2-pixel texel
        {"fitted.png", 16, 2},   // a 1-pixel texel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writePng(c.file, solidImage(4, 4, kRed));
        eng::RefPtr<eng::Texture2D> texture = cache.addImage(c.file);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getTexelStep(), 2);
        eng::RefPtr<eng::Node> root = eng::Node::create();
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture.get());
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Vec2(0, 0));
        root->addChild(sprite);
        drawAt(root.get(), 8, 8, c.designWidth, kBlack);
        cache.waitForAsyncLoads();
        eng::MainThreadQueue::getInstance().drain();
        EXPECT_EQ(texture->getTexelStep(), c.step);
        EXPECT_EQ(texture->getPixelsWide(), 4);
        EXPECT_EQ(cache.getTextureForKey(c.file), texture.get()) << "the same texture, its texels replaced";
        cache.removeTextureForKey(c.file);
        eng::Texture2D* again = cache.addImage(c.file);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getTexelStep(), c.step) << "loaded again as it was last asked";
    }
    cache.removeAllTextures();
    cache.setDetail(eng::TextureDetail::Full);
}

}  // namespace
