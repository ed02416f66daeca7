/*
 * Renders sprites on small offscreen targets and compares the pixels with what geometry and
 * blending predict. Placement, turning, mirroring, tint, cascading colour, clipping and
 * transparent texels are covered, mostly as tables of cases drawn in a loop. Upright and turned
 * sprites are drawn by different paths, so the tint and clip tests run both. Images are painted
 * with y down while frames are sampled with y up, which matters when reading the expected corners.
 */
#include "RenderTestSupport.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace rendertest;
using eng::Color4B;
using eng::Vec2;

// Counts pixels that differ from `inside` within the box (y up) or from `outside` elsewhere.
int boxMismatches(const eng::Image& image, int minX, int minY, int w, int h, Color4B inside, Color4B outside,
                  int tolerance = 0) {
    int bad = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            // The upper bounds are exclusive, so a box with zero width or height holds no pixel
            // and the whole image is compared with the outside colour.
            const bool in = x >= minX && x < minX + w && y >= minY && y < minY + h;
            if (!near(pixelUp(image, x, y), in ? inside : outside, tolerance)) ++bad;
        }
    }
    return bad;
}

class SpriteTest : public RenderTest {
protected:
    static eng::Texture2D* solid(int w, int h, Color4B c) {
        return eng::Texture2D::createWithImage(solidImage(w, h, c));
    }

    // 4x4 quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
    static eng::Texture2D* quadrants() {
        return eng::Texture2D::createWithImage(makeImage(4, 4, [](int x, int y) {
            // Rows count from the top here, so y < 2 is the upper half.
            if (y < 2) return x < 2 ? kRed : kGreen;
            return x < 2 ? kBlue : kWhite;
        }));
    }
};

TEST_F(SpriteTest, PositionAndAnchorPlaceTheQuad) {
    // The lower left corner is the position minus anchor times size. With anchor (0, 1) at (3, 12)
    // and a 4x4 sprite this gives x = 3 and y = 12 - 4 = 8.
    struct Case {
        Vec2 anchor;
        Vec2 position;
        int minX, minY;
    } cases[] = {
        {{0, 0}, {8, 8}, 8, 8},
        {{0.5f, 0.5f}, {8, 8}, 6, 6},
        {{1, 1}, {8, 8}, 4, 4},
        {{0, 1}, {3, 12}, 3, 8},
    };
    for (const auto& c : cases) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(solid(4, 4, kRed));
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(c.position);
        const eng::Image frame = render(sprite, 16, 16);
        EXPECT_EQ(boxMismatches(frame, c.minX, c.minY, 4, 4, kRed, kBlack), 0)
            << "anchor " << c.anchor.x << "," << c.anchor.y;
    }
}

TEST_F(SpriteTest, ScaleFollowsTheFixedWidthPolicy) {
    // 16 design units across 32 pixels: everything doubles, the height follows the target.
    eng::Sprite* sprite = eng::Sprite::createWithTexture(solid(4, 4, kRed));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(2, 3);
    auto renderer = eng::Renderer::createOffscreen(32, 64);
    ASSERT_NE(renderer, nullptr);
    // 32 pixels over 16 units give scale 2, so position (2, 3) lands on pixel (4, 6) and the 4x4
    // sprite covers 8x8. The target's height of 64 must not stretch it.
    renderer->setDesignWidth(16);
    renderer->beginFrame(kBlack);
    sprite->visit(*renderer, eng::AffineTransform::Identity, true);
    renderer->endFrame();
    EXPECT_FLOAT_EQ(renderer->getScale(), 2.f);
    EXPECT_EQ(boxMismatches(renderer->readPixels(), 4, 6, 8, 8, kRed, kBlack), 0);
}

TEST_F(SpriteTest, RotationTurnsClockwise) {
    // 8x4, left half red: turned 90° clockwise, the left half ends on top.
    eng::Texture2D* texture =
        eng::Texture2D::createWithImage(makeImage(8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; }));
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    sprite->setPosition(8, 8);
    sprite->setRotation(90);
    const eng::Image frame = render(sprite, 16, 16);
    int bad = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            Color4B want = kBlack;
            // The turned sprite is 4 wide and 8 high about (8, 8), covering x 6 to 9 and y 4 to
            // 11. A turn the other way would swap red and blue.
            if (x >= 6 && x < 10 && y >= 4 && y < 12) want = y >= 8 ? kRed : kBlue;
            if (pixelUp(frame, x, y) != want) ++bad;
        }
    }
    EXPECT_EQ(bad, 0);
}

TEST_F(SpriteTest, AnyAngleCoversTheTurnedSquare) {
    // A 10x10 square turned 45° about its centre (16, 16): a diamond reaching 7.07 units out.
    eng::Sprite* sprite = eng::Sprite::createWithTexture(solid(10, 10, kRed));
    sprite->setPosition(16, 16);
    sprite->setRotation(45);
    const eng::Image frame = render(sprite, 32, 32);
    int bad = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Turned by 45°, the square is the set of points whose horizontal and vertical
            // distances from the centre add up to at most half its diagonal, 5 * sqrt(2) = 7.07.
            // The sum is therefore compared, not the straight distance.
            const float d = std::fabs(x + 0.5f - 16.f) + std::fabs(y + 0.5f - 16.f);  // centre to centre
            // Pixel centres this close to the edge are left out, as rounding decides whether they
            // are covered.
            if (std::fabs(d - 7.07f) < 0.75f) continue;  // the edge itself may go either way
            if (pixelUp(frame, x, y) != (d < 7.07f ? kRed : kBlack)) ++bad;
        }
    }
    EXPECT_EQ(bad, 0);
}

TEST_F(SpriteTest, FlipAndNegativeScaleMirror) {
    // A flip and a negative scale on the same axis cancel out, so the last case expects the plain
    // picture. The expected colours are named by their place on the screen.
    struct Case {
        const char* name;
        bool flipX, flipY;
        float scaleX, scaleY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"plain", false, false, 1, 1, kRed, kGreen, kBlue, kWhite},
        {"flipX", true, false, 1, 1, kGreen, kRed, kWhite, kBlue},
        {"flipY", false, true, 1, 1, kBlue, kWhite, kRed, kGreen},
        {"both", true, true, 1, 1, kWhite, kBlue, kGreen, kRed},
        {"scaleX -1", false, false, -1, 1, kGreen, kRed, kWhite, kBlue},
        {"scaleY -1", false, false, 1, -1, kBlue, kWhite, kRed, kGreen},
        {"flipX and scaleX -1", true, false, -1, 1, kRed, kGreen, kBlue, kWhite},
    };
    for (const auto& c : cases) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(quadrants());
        sprite->setPosition(4, 4);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        // Negative scale mirrors about the anchor, which is the sprite's centre here, so the
        // mirrored sprite covers the same pixels as the plain one.
        sprite->setScale(c.scaleX, c.scaleY);
        const eng::Image frame = render(sprite, 8, 8);
        // The sprite covers 2..6 both ways; one sample per quadrant (y up).
        EXPECT_EQ(pixelUp(frame, 2, 5), c.topLeft) << c.name;
        EXPECT_EQ(pixelUp(frame, 5, 5), c.topRight) << c.name;
        EXPECT_EQ(pixelUp(frame, 2, 2), c.bottomLeft) << c.name;
        EXPECT_EQ(pixelUp(frame, 5, 2), c.bottomRight) << c.name;
        // Mirroring must not move the sprite, so anything drawn outside its 4x4 box counts as a
        // stray.
        int strays = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool in = x >= 2 && x < 6 && y >= 2 && y < 6;
                if (!in && pixelUp(frame, x, y) != kBlack) ++strays;
            }
        }
        EXPECT_EQ(strays, 0) << c.name;
    }
}

TEST_F(SpriteTest, TintAndOpacityBlendOverTheBackground) {
    // Tint multiplies the white texture and opacity then weighs it against black: {0, 255, 255} at
    // opacity 64 gives 255 * 64 / 255 = 64 in green and blue.
    struct Case {
        eng::Color3B color;
        uint8_t opacity;
        Color4B expected;
    } cases[] = {
        {{255, 128, 0}, 255, {255, 128, 0, 255}},
        {{255, 255, 255}, 128, {128, 128, 128, 255}},
        {{0, 255, 255}, 64, {0, 64, 64, 255}},
        {{255, 255, 255}, 0, {0, 0, 0, 255}},
    };
    // Upright sprites and turned ones take different drawing paths; both must tint alike.
    for (float rotation : {0.f, 45.f}) {
        for (const auto& c : cases) {
            eng::Sprite* sprite = eng::Sprite::createWithTexture(solid(8, 8, kWhite));
            sprite->setPosition(4, 4);
            sprite->setRotation(rotation);
            sprite->setColor(c.color);
            sprite->setOpacity(c.opacity);
            const eng::Image frame = render(sprite, 8, 8);
            // The sampled pixel touches the centre of the 8x8 sprite, so it is covered at either
            // angle.
            EXPECT_TRUE(near(pixelUp(frame, 4, 4), c.expected, 2))
                << "rotation " << rotation << ": " << describe(pixelUp(frame, 4, 4)) << " wanted "
                << describe(c.expected);
        }
    }
}

TEST_F(SpriteTest, ColourAndOpacityCascadeOnlyWhereEnabled) {
    struct Case {
        const char* name;
        bool parentIsSprite;
        bool enableCascadeOnNode;
        Color4B expected;  // white child over black, parent opacity 128 and red colour
    } cases[] = {
        {"sprite parent cascades", true, false, {128, 0, 0, 255}},
        {"plain node does not", false, false, {255, 255, 255, 255}},
        {"plain node when enabled", false, true, {128, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        // Neither kind of parent has a picture, so what the frame shows comes from the child
        // alone.
        eng::Node* parent = c.parentIsSprite ? eng::Sprite::create() : eng::Node::create();
        if (c.enableCascadeOnNode) {
            parent->setCascadeOpacityEnabled(true);
            parent->setCascadeColorEnabled(true);
        }
        eng::Sprite* child = eng::Sprite::createWithTexture(solid(4, 4, kWhite));
        child->setPosition(2, 2);
        parent->addChild(child);
        // Set after the child was added, so the values have to reach children already attached.
        // White times red at opacity 128 over black gives {128, 0, 0}.
        parent->setOpacity(128);
        parent->setColor(eng::Color3B(255, 0, 0));
        const eng::Image frame = render(parent, 4, 4);
        EXPECT_TRUE(near(pixelUp(frame, 1, 1), c.expected, 2))
            << c.name << ": " << describe(pixelUp(frame, 1, 1));
    }
}

// Clips its subtree the way widgets do.
class ClipNode : public eng::Node {
public:
    static ClipNode* create(const eng::Rect& worldClip) {
        auto* node = new ClipNode();
        node->init();
        // The rectangle is in world coordinates and is handed to the renderer as it is, so moving
        // or turning this node would not move its clip.
        node->m_clip = worldClip;
        // Callers get a node they do not delete; adding it to a parent is what keeps it in use.
        node->autorelease();
        return node;
    }
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld,
               bool parentDirty) override {
        // The clip surrounds the whole visit, children included. Each push needs its pop, or the
        // clip would also cut the siblings drawn afterwards.
        renderer.pushClip(m_clip);
        Node::visit(renderer, parentToWorld, parentDirty);
        renderer.popClip();
    }

private:
    eng::Rect m_clip;
};

TEST_F(SpriteTest, ClipsNestAndAnEmptyClipHidesEverything) {
    struct Case {
        const char* name;
        eng::Rect outer;
        bool nested;
        eng::Rect inner;
        int minX, minY, w, h;
    } cases[] = {
        {"one clip", {4, 4, 8, 6}, false, {}, 4, 4, 8, 6},
        {"nested clips intersect", {4, 4, 8, 6}, true, {8, 0, 8, 16}, 8, 4, 4, 6},
        {"disjoint clips show nothing", {0, 0, 4, 4}, true, {8, 8, 4, 4}, 0, 0, 0, 0},
        {"zero-width clip shows nothing", {5, 5, 0, 6}, false, {}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ClipNode* root = ClipNode::create(c.outer);
        eng::Node* holder =
            c.nested ? static_cast<eng::Node*>(ClipNode::create(c.inner)) : eng::Node::create();
        root->addChild(holder);
        // Upright, and turned so that it still covers the clips: both drawing paths clip.
        eng::Sprite* full = eng::Sprite::createWithTexture(solid(16, 16, kWhite));
        full->setAnchorPoint(Vec2(0, 0));
        holder->addChild(full);
        eng::Sprite* turned = eng::Sprite::createWithTexture(solid(40, 40, kWhite));
        turned->setPosition(8, 8);
        turned->setRotation(30);
        holder->addChild(turned);
        // After the clipped subtree, drawing is unclipped again.
        eng::Sprite* after = eng::Sprite::createWithTexture(solid(1, 1, kRed));
        after->setAnchorPoint(Vec2(0, 0));
        after->setPosition(15, 15);
        eng::Node* scene = eng::Node::create();
        scene->addChild(root);
        scene->addChild(after);
        const eng::Image frame = render(scene, 16, 16);
        EXPECT_EQ(pixelUp(frame, 15, 15), kRed) << c.name;
        int bad = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 15; ++x) {
                const bool in = x >= c.minX && x < c.minX + c.w && y >= c.minY && y < c.minY + c.h;
                if (pixelUp(frame, x, y) != (in ? kWhite : kBlack)) ++bad;
            }
        }
        EXPECT_EQ(bad, 0) << c.name;
    }
}

TEST_F(SpriteTest, MissingPictureOrFrameLogsAndDrawsNothing) {
    eng::Sprite* fromFile = eng::Sprite::create("img/nowhere.png");
    ASSERT_NE(fromFile, nullptr);
    eng::Sprite* fromFrame = eng::Sprite::createWithSpriteFrameName("ghost_01.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_TRUE(loggedLine("missing resource: img/nowhere.png"));
    EXPECT_TRUE(loggedLine("missing resource: ghost_01.png"));

    eng::Node* root = eng::Node::create();
    for (eng::Sprite* s : {fromFile, fromFrame}) {
        s->setPosition(4, 4);
        root->addChild(s);
    }
    EXPECT_EQ(boxMismatches(render(root, 8, 8), 0, 0, 0, 0, kBlack, kBlack), 0);
}

}  // namespace

// One sheet, one transparent texel: frames clear of it are copied unblended, frames that hold
// it (also as a rotated frame, whose stored region lies on its side) must still show the
// background through it.
TEST_F(SpriteTest, OnlyFramesWithoutTransparentTexelsDrawUnblended) {
    const auto sheetTexel = [](int x, int y) { return x == 4 && y == 0 ? Color4B{0, 255, 0, 0} : kRed; };
    struct Case {
        eng::Rect rect;
        bool rotated;
        int showThrough;
    } cases[] = {
        {{0, 0, 4, 4}, false, 0},
        {{2, 0, 4, 4}, false, 1},
        {{1, 0, 3, 4}, true, 1},  // stored 4 wide and 3 high: it reaches the texel
        {{5, 0, 3, 4}, false, 0},
    };
    for (const Case& c : cases) {
        eng::Texture2D* sheet = eng::Texture2D::createWithImage(makeImage(8, 4, sheetTexel));
        eng::Sprite* sprite = eng::Sprite::createWithTexture(sheet, c.rect, c.rotated);
        sprite->setAnchorPoint(Vec2(0, 0));
        const eng::Image frame = render(sprite, 8, 8);
        int background = 0;
        int leaked = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Color4B p = pixelUp(frame, x, y);
                background += x < c.rect.size.width && y < c.rect.size.height && p == kBlack ? 1 : 0;
                leaked += p.g != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(background, c.showThrough) << c.rect.origin.x << (c.rotated ? " rotated" : "");
        EXPECT_EQ(leaked, 0) << c.rect.origin.x << (c.rotated ? " rotated" : "");
    }
}
