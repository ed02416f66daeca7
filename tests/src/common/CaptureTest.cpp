/*
 * Renders sprites to a picture file through renderSaveTo and reads the file back to compare size
 * and pixels. The result arrives in two steps: the call returns whether there was something to
 * capture, and the callback runs only when the main-thread queue is drained. Each test therefore
 * drains the queue before it looks at the recorded callback or the file.
 */
#include "HelpersFixture.h"
#include "common/Capture.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

struct Saved {
    bool called = false;
    eng::RenderTexture* target = nullptr;
    std::string path;
};

class CaptureTest : public test::HelpersFixture {
protected:
    // The callback holds a reference to `saved`, so that object must outlive the drain that runs
    // the callback.
    eng::RenderTexture::SaveCallback recordInto(Saved& saved) {
        return [&saved](eng::RenderTexture* target, const std::string& path) {
            saved.called = true;
            saved.target = target;
            saved.path = path;
        };
    }
    std::string screenshotPath() const { return (m_dataDir / "screenshot.png").string(); }
};

TEST_F(CaptureTest, SavesTheSpritesFrameAtItsOwnSizeAndCallsBackOnTheMainThread) {
    // A 4×2 picture centred in an untrimmed 6×4 frame, shown by a sprite that is scaled,
    // turned and placed in a parent: the capture shows the frame alone, unscaled.
    addFrame("share_card", 4, 2, eng::Rect(0, 0, 4, 2), eng::Size(6, 4));
    // The RefPtr keeps the parent, and with it the sprite, alive for the checks after the capture.
    eng::RefPtr<eng::Node> parent = eng::Node::create();
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("share_card");
    sprite->setScale(3.f);
    sprite->setRotation(30.f);
    sprite->setPosition(100, 200);
    parent->addChild(sprite);

    Saved saved;
    ASSERT_TRUE(renderSaveTo(sprite, recordInto(saved)));
    EXPECT_FALSE(saved.called) << "the callback waits for the main-thread queue";
    eng::MainThreadQueue::getInstance().drain();
    ASSERT_TRUE(saved.called);
    EXPECT_NE(saved.target, nullptr);
    EXPECT_EQ(saved.path, screenshotPath());

    std::optional<eng::Image> image = eng::Image::loadFile(saved.path);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->getWidth(), 6);
    ASSERT_EQ(image->getHeight(), 4);
    // The untrimmed margin is cleared to transparent; the picture sits one pixel in, upright.
    EXPECT_EQ(image->pixelAt(0, 0).a, 0);
    EXPECT_EQ(image->pixelAt(5, 3).a, 0);
    // Centring leaves a margin of (6 - 4) / 2 = 1 column and (4 - 2) / 2 = 1 row, hence the + 1.
    // Picture pixel (3, 1), colour (190, 90, 200), is expected at image pixel (4, 2). Comparing
    // rows in order also catches an upside-down image.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE("x " + std::to_string(x) + " y " + std::to_string(y));
            EXPECT_EQ(image->pixelAt(x + 1, y + 1), colourAt(x, y));
        }
    }
    // The scene's sprite is left as it was.
    EXPECT_EQ(sprite->getParent(), parent.get());
    EXPECT_EQ(sprite->getScaleX(), 3.f);
}

TEST_F(CaptureTest, FractionalSizesAreTruncated) {
    addFrame("odd_card", 5, 3, eng::Rect(0, 0, 5, 3), eng::Size(5, 3));
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("odd_card");
    // Rounding to nearest would give 6×4 here, so 5×3 can only come from dropping the fraction.
    sprite->setContentSize(eng::Size(5.9f, 3.7f));
    Saved saved;
    ASSERT_TRUE(renderSaveTo(sprite, recordInto(saved)));
    eng::MainThreadQueue::getInstance().drain();
    std::optional<eng::Image> image = eng::Image::loadFile(saved.path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->getWidth(), 5);
    EXPECT_EQ(image->getHeight(), 3);
}

TEST_F(CaptureTest, NothingToCaptureStillCallsBackWithAnEmptyPath) {
    struct Case {
        const char* name;
        eng::Sprite* sprite;
    };
    const Case cases[] = {
        {"no sprite", nullptr},
        {"empty sprite", eng::Sprite::create()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so a callback from the case before cannot satisfy the
        // check.
        Saved saved;
        EXPECT_FALSE(renderSaveTo(c.sprite, recordInto(saved)));
        eng::MainThreadQueue::getInstance().drain();
        EXPECT_TRUE(saved.called);
        EXPECT_EQ(saved.target, nullptr);
        EXPECT_EQ(saved.path, "");
        EXPECT_FALSE(std::filesystem::exists(screenshotPath()));
    }
}

}  // namespace
