/*
 * Checks the talk window alone with hand-fed time, through the script player with scripts the
 * tests write, and in screenshots whose pixels are measured. A line takes one path: owner, text
 * and type are set, update reveals characters as time passes, a tap during the reveal ends it, and
 * a tap after it completes the line. In the player tests that completion is what lets the script
 * go on to its next tag. The last test plays the shipped scripts and measures how narration stands
 * out from its backing.
 */
#include "ScriptFixture.h"
#include "common/ScreenMeasures.h"
#include "script/GSPlayer.h"
#include "script/TalkWindow.h"

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Twenty characters, each three bytes long.
const std::string kTwenty = "あいうえおかきくけこさしすせそたちつてと";

class TalkWindowTest : public test::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        m_window = TalkWindow::create();
        ASSERT_TRUE(m_window);
        // A hidden window neither reveals nor takes taps, so the tests need it visible before they
        // give it a line.
        m_window->setVisible(true);
    }

    // Gives the window one line in the order owner, text, type. The owner may be null, as one of
    // the layout cases has it.
    void say(const char* owner, const std::string& text, int type) {
        m_window->setOwner(owner);
        m_window->setText(text.c_str());
        m_window->setType(type);
    }
    // This is the part revealed so far, while the label's own string holds the whole line from the
    // start.
    [[nodiscard]] const std::string& shown() const { return m_window->getText(); }
    // A missing child counts as not visible, so a false result does not tell a hidden sprite from
    // an absent one.
    [[nodiscard]] bool visible(int tag) const {
        eng::Node* child = m_window->getChildByTag(tag);
        return child != nullptr && child->isVisible();
    }
    [[nodiscard]] eng::Label* label() const {
        return dynamic_cast<eng::Label*>(m_window->getChildByTag(TalkWindow::TAG_TEXT));
    }

    eng::RefPtr<TalkWindow> m_window;
};

TEST_F(TalkWindowTest, RevealsTenCharactersASecondAndEndsASecondAfterTheLast) {
    say("たまみ", kTwenty, TalkWindow::TYPE_LEFT);
    const float dt = 1.f / 60;
    float t = 0.f;
    m_window->update(dt);
    t += dt;
    EXPECT_EQ(gs::GSTalkWindow::countCharacters(shown()), 1u) << "the first character shows at once";
    while (gs::GSTalkWindow::countCharacters(shown()) < 20) {
        m_window->update(dt);
        t += dt;
    }
    // The first character costs no time and the other nineteen take 0.1 s each, which makes 1.9 s.
    // The tolerance is one frame plus the rounding gathered by adding dt.
    EXPECT_NEAR(t, 1.9f, dt + 1e-4f) << "all twenty on the first frame after 1.9 s";
    EXPECT_EQ(shown(), kTwenty);
    while (m_window->isRevealing()) {
        m_window->update(dt);
        t += dt;
    }
    // Twenty characters at 0.1 s are 2.0 s, and the reveal holds for one more second: 3.0 s.
    EXPECT_NEAR(t, 3.0f, dt + 1e-4f);
    EXPECT_FALSE(m_window->isComplete()) << "nothing advances by itself";
}

// The label lays the whole line out when it is given and then only reveals more of it, so a
// long line costs one layout, not one a frame.
TEST_F(TalkWindowTest, TheLineIsLaidOutOnceAndRevealedByCount) {
    say("たまみ", kTwenty + "\n" + kTwenty, TalkWindow::TYPE_LEFT);
    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(label()->getString(), kTwenty + "\n" + kTwenty) << "laid out whole at once";
    // Kept as the reference that the lines are compared with on each frame of the reveal.
    const std::vector<std::string> lines = label()->getLines();
    EXPECT_EQ(label()->getRevealedCharacters(), 0u);
    size_t before = 0;
    // The newline counts as a character too, so this text has 20 + 1 + 20 = 41 of them.
    while (m_window->isRevealing()) {
        m_window->update(1.f / 60);
        const size_t characters = gs::GSTalkWindow::countCharacters(shown());
        ASSERT_GE(characters, before);
        // Past the last character the count may run on: everything shows.
        if (characters < 41) {
            ASSERT_EQ(label()->getRevealedCharacters(), characters);
        } else {
            ASSERT_GE(label()->getRevealedCharacters(), 41u);
        }
        ASSERT_EQ(label()->getLines(), lines) << "the layout never changes during the reveal";
        before = characters;
    }
    EXPECT_EQ(shown(), kTwenty + "\n" + kTwenty);
}

TEST_F(TalkWindowTest, FourByteCharactersAreNeverSplit) {
    const std::string text = "𠮷a野𩸽";  // 4, 1, 3, 4 bytes
    say("", text, TalkWindow::TYPE_LEFT);
    std::vector<std::string> steps;
    for (int i = 0; i < 30 && m_window->isRevealing(); ++i) {
        m_window->update(0.1f);
        // Only a changed string is recorded, so the repeats during the final hold do not add
        // entries and the list shows each stage of the reveal once.
        if (steps.empty() || steps.back() != shown()) steps.push_back(shown());
    }
    const std::vector<std::string> expected{"𠮷", "𠮷a", "𠮷a野", text};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(gs::GSTalkWindow::countCharacters(text), 4u);
}

TEST_F(TalkWindowTest, OneTapCompletesTheLineAndTheNextAdvances) {
    say("たまみ", kTwenty, TalkWindow::TYPE_LEFT);
    // Half a second is well short of the 1.9 s the line needs, so the tap below falls in the
    // middle of the reveal.
    for (int i = 0; i < 30; ++i) m_window->update(1.f / 60);  // 0.5 s
    m_window->onTouchEnded(nullptr, nullptr);
    EXPECT_FALSE(m_window->isComplete());
    // The text is read after one more update, which carries out the tap.
    m_window->update(1.f / 60);
    EXPECT_EQ(shown(), kTwenty);
    EXPECT_FALSE(m_window->isRevealing());
    m_window->onTouchEnded(nullptr, nullptr);
    EXPECT_TRUE(m_window->isComplete());
}

TEST_F(TalkWindowTest, ATapInTheLastSecondOnlyEndsTheReveal) {
    say("たまみ", "ね", TalkWindow::TYPE_LEFT);
    // One character is up at once, but its reveal lasts 0.1 + 1 = 1.1 s. At 0.5 s the tap
    // therefore still falls inside the reveal and must not complete the line.
    m_window->update(0.5f);
    EXPECT_EQ(shown(), "ね");
    ASSERT_TRUE(m_window->isRevealing());
    m_window->onTouchEnded(nullptr, nullptr);
    EXPECT_FALSE(m_window->isComplete());
    m_window->update(1.f / 60);
    m_window->onTouchEnded(nullptr, nullptr);
    EXPECT_TRUE(m_window->isComplete());
}

TEST_F(TalkWindowTest, AHiddenWindowIgnoresTapsAndDoesNotReveal) {
    say("たまみ", "あい", TalkWindow::TYPE_LEFT);
    m_window->setVisible(false);
    // Five seconds would reveal both characters and pass the hold, and two taps would complete a
    // visible line. The empty text and the incomplete state thus show that neither time nor taps
    // had an effect.
    m_window->update(5.f);
    m_window->onTouchEnded(nullptr, nullptr);
    m_window->onTouchEnded(nullptr, nullptr);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(m_window->isComplete());
}

TEST_F(TalkWindowTest, LayoutFollowsTheTypeAndTheSpeaker) {
    struct Case {
        const char* owner;
        int type;
        bool window, heroineWindow, arrow;
        float arrowX;
    };
    // The owner chooses the window: a name containing ミレル gets the heroine's, any other name here
    // and null get the plain one. The type places the arrow: 0 left, 1 middle, 2 right. Type 7
    // keeps the window without an arrow, and type 3 shows neither, whoever speaks.
    const Case cases[] = {
        {"たまみ", 0, true, false, true, -328.f},  {"たまみ", 1, true, false, true, 0.f},
        {"たまみ", 2, true, false, true, 324.f},   {"たまみ", 7, true, false, false, 0.f},
        {"ミレル", 0, false, true, false, -328.f}, {"ゾンビのミレルちゃん", 2, false, true, false, 324.f},
        {nullptr, 1, true, false, true, 0.f},      {"ミレル", 3, false, false, false, 0.f},
        {"たまみ", 3, false, false, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner ? c.owner : "null") + " type " + std::to_string(c.type));
        // All cases share one window, so each of them also checks that what the case before it
        // showed is hidden again.
        say(c.owner, "こんにちは", c.type);
        EXPECT_EQ(visible(TalkWindow::TAG_WINDOW), c.window);
        EXPECT_EQ(visible(TalkWindow::TAG_HEROINE_WINDOW), c.heroineWindow);
        EXPECT_EQ(visible(TalkWindow::TAG_ARROW), c.arrow);
        // The arrowX of a case without an arrow is only a filler and is not compared.
        if (c.arrow) {
            EXPECT_FLOAT_EQ(m_window->getChildByTag(TalkWindow::TAG_ARROW)->getPositionX(), c.arrowX);
        }
        ASSERT_NE(label(), nullptr);
        if (c.type == TalkWindow::TYPE_NARRATION) {
            // Narration has no window behind it, so its text is white and centred on the screen's
            // middle; spoken lines are black and hang from a fixed top left corner inside the
            // window.
            EXPECT_EQ(label()->getTextColor(), eng::Color4B::WHITE);
            EXPECT_EQ(label()->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
            EXPECT_FLOAT_EQ(label()->getPositionY(), getScreenCenter().y);
        } else {
            EXPECT_EQ(label()->getTextColor(), eng::Color4B::BLACK);
            EXPECT_EQ(label()->getAnchorPoint(), eng::Vec2::ANCHOR_TOP_LEFT);
            EXPECT_EQ(label()->getPosition(), eng::Vec2(-512.f, 680.f));
        }
        EXPECT_EQ(m_window->getOwner(), "") << "the speaker's name is never shown";
    }
}

TEST_F(TalkWindowTest, NarrationAppearsWholeAtOnce) {
    say("", kTwenty, TalkWindow::TYPE_NARRATION);
    // Narration has no reveal to wait for, so a single update shows it and the first tap already
    // completes it.
    m_window->update(1.f / 60);
    EXPECT_EQ(shown(), kTwenty);
    EXPECT_FALSE(m_window->isRevealing());
    m_window->onTouchEnded(nullptr, nullptr);
    EXPECT_TRUE(m_window->isComplete());
}

TEST_F(TalkWindowTest, AMissingFrameOnlyLeavesThatSpriteOut) {
    // The frame has to leave the cache before create, since the sprites are made there; the window
    // from SetUp already has its arrow and would not show the effect.
    eng::SpriteFrameCache::getInstance().removeSpriteFrameByName("str_arrow02.png");
    auto* window = TalkWindow::create();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getChildByTag(TalkWindow::TAG_ARROW), nullptr);
    EXPECT_NE(window->getChildByTag(TalkWindow::TAG_WINDOW), nullptr);
    window->setVisible(true);
    window->setOwner("たまみ");
    window->setText("あ");
    window->setType(TalkWindow::TYPE_LEFT);
    // Two seconds pass the 1.1 s that a single character needs.
    window->update(2.f);
    EXPECT_EQ(window->getText(), "あ");
}

// The talk tag through the game's player: the taps as a player makes them.
class TalkTagTest : public test::ScriptFixture {
protected:
    // Stopping the shared player keeps a script left waiting for a tap from reaching the next
    // test.
    void TearDown() override {
        GSPlayer::getInstance()->stop();
        ScriptFixture::TearDown();
    }
    // This is the player's own window, seen through its base class; a test that needs isHeroine
    // casts it to TalkWindow.
    [[nodiscard]] static gs::GSTalkWindow* window() { return GSPlayer::getInstance()->getTalkWindow(); }
};

TEST_F(TalkTagTest, EachLineNeedsItsTapsAndTheNextLineStartsInTheSameFrame) {
    // The three tags cover a line with a type, a line without one and an empty line.
    writeScript("script/talk.gsf", R"(<Talk owner="たまみ" type="2" text="ひとつめ"/>
        <Talk owner="ミレル" text="ふたつめ"/><Talk/>)");
    GSPlayer* player = GSPlayer::getInstance();
    player->play("talk");
    frame();
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->getText(), "ひ");
    EXPECT_EQ(window()->getType(), 2);
    // Six hundred frames are ten seconds, far beyond the 4 * 0.1 + 1 = 1.4 s this line takes, so
    // only the missing tap can be holding it.
    frames(600);
    EXPECT_EQ(window()->getText(), "ひとつめ") << "nothing advances by itself";

    // The reveal is long over, so this single tap completes the line instead of showing the rest
    // of it.
    tap();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->getText(), "ふ") << "the second line began on the frame the first ended";
    EXPECT_EQ(window()->getType(), 0) << "no type: the left arrow";
    EXPECT_TRUE(static_cast<TalkWindow*>(window())->isHeroine());

    tap();  // shows the whole line
    EXPECT_EQ(window()->getText(), "ふたつめ");
    tap();  // advances to the empty line
    EXPECT_EQ(window()->getText(), "");
    EXPECT_TRUE(window()->isVisible()) << "an empty line still waits for a tap";
    // Two seconds outlast the empty line's reveal, so the tap that follows completes it at once.
    frames(120);
    tap();
    EXPECT_FALSE(window()->isVisible());
    // The window goes with the tap, but the player is only asked after one more frame whether the
    // script has ended.
    frame();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(TalkTagTest, ARunStoppedMidLineTakesTheWindowAway) {
    writeScript("script/talk.gsf", R"(<Talk text="ひとつめ"/>)");
    // The leading wait matters: no talk tag runs on the first frame, so the window can only be
    // hidden because the old run was replaced.
    writeScript("script/next.gsf", R"(<Wait duration="1"/><Talk text="つぎ"/>)");
    GSPlayer::getInstance()->play("talk");
    frame();
    ASSERT_TRUE(window()->isVisible());
    GSPlayer::getInstance()->play("next");
    frame();
    EXPECT_FALSE(window()->isVisible()) << "no stale line before the next talk";
}

TEST_F(TalkTagTest, TapsBetweenLinesDoNothing) {
    writeScript("script/talk.gsf", R"(<Wait duration="0.5"/><Talk text="あ"/>)");
    GSPlayer::getInstance()->play("talk");
    frame();
    // Both taps fall inside the half second of waiting, before any line is up.
    tap();
    tap();
    EXPECT_FALSE(window()->isVisible());
    frames(30);
    ASSERT_TRUE(window()->isVisible());
    // Had the early taps been kept, two of them would have shown and completed this line.
    EXPECT_FALSE(window()->isComplete());
    frames(120);
    EXPECT_TRUE(GSPlayer::getInstance()->isPlaying());
}

}  // namespace

namespace {

// Pictures of each speaker's window through the player, for a person to look at; the pixels
// where the two windows differ tell which one is up.
class TalkWindowPictureTest : public test::ScriptFixture {
protected:
    void TearDown() override {
        GSPlayer::getInstance()->stop();
        ScriptFixture::TearDown();
    }
};

TEST_F(TalkWindowPictureTest, EachSpeakerTypeAsSeen) {
    struct Case {
        const char* name;
        const char* owner;
        int type;
    };
    const Case cases[] = {
        {"tamami_left", "たまみ", 0},  {"tamami_centre", "たまみ", 1}, {"tamami_right", "たまみ", 2},
        {"other_type", "おじさん", 5}, {"heroine", "ミレル", 1},       {"narration", "", 3},
    };
    std::vector<eng::Image> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One script file is rewritten for each case, and the same plain object lies behind each
        // window, so the pictures differ only by what the talk tag draws.
        writeScript("script/pic.gsf",
                    std::string(R"(<PlaceObject scaleX="1242" scaleY="2208" color="-12566464"/>)") +
                        "<Talk owner=\"" + c.owner + "\" type=\"" + std::to_string(c.type) +
                        "\" text=\"ミレルとたまみの、いつもの朝。おじさんたちがやってくる！\"/>");
        GSPlayer::getInstance()->play("pic");
        // The text has 28 characters, so its reveal ends after 2.8 + 1 = 3.8 s; five seconds leave
        // room to spare.
        frames(60 * 5);  // the whole line
        const auto file = screenshot("talk", c.name);
        auto image = eng::Image::loadFile(file.string());
        ASSERT_TRUE(image.has_value());
        pictures.push_back(std::move(*image));
        GSPlayer::getInstance()->stop();
    }
    // Somewhere in the window's area the heroine's window differs from the plain one, and the
    // narration shows neither.
    const eng::Image& plain = pictures[1];
    // The indices follow the order of cases. Pictures 1 and 4 have the same text and type 1, so
    // only the speaker can make them differ; picture 5 is the narration.
    const eng::Image& heroine = pictures[4];
    const eng::Image& narration = pictures[5];
    int heroineDiffers = 0, narrationDiffers = 0;
    const int w = plain.getWidth(), h = plain.getHeight();
    // Only the lowest quarter of the screen is compared, at every second pixel of every second
    // row, which makes about w * h / 16 samples.
    for (int y = h * 3 / 4; y < h; y += 2) {
        for (int x = 0; x < w; x += 2) {
            if (plain.pixelAt(x, y) != heroine.pixelAt(x, y)) ++heroineDiffers;
            if (plain.pixelAt(x, y) != narration.pixelAt(x, y)) ++narrationDiffers;
        }
    }
    EXPECT_GT(heroineDiffers, 0);
    // The limit of w * h / 64 is about a quarter of the samples, more than a few stray pixels
    // could reach.
    EXPECT_GT(narrationDiffers, w * h / 64) << "no window at all for narration";
}

}  // namespace

namespace {

// Every narration line of the shipped scripts, pictured on the stage it plays over: white text
// must stand on a dark backing whatever the scene behind it is (a light sky, a black curtain).
class ShippedNarrationTest : public TalkTagTest {
protected:
    // Luminance 0..255 of the screenshot's pixels inside the text's box.
    static std::vector<float> textBoxLuminance(const eng::Image& image, const eng::Label& text) {
        // The label's corners are converted to world space and then to image pixels. The result is
        // empty when the box lies wholly outside the picture, which the caller asserts against.
        const eng::Size size = text.getContentSize();
        const eng::Vec2 low = text.convertToWorldSpace({0.f, 0.f});
        const eng::Vec2 high = text.convertToWorldSpace({size.width, size.height});
        auto& director = eng::Director::getInstance();
        // Pixels per design unit, taken from the width and used for both axes.
        const float scale = director.getFrameSize().width / director.getWinSize().width;
        const float top = director.getWinSize().height;
        std::vector<float> luminance;
        // World y grows upwards and image rows grow downwards, so the box's upper edge gives the
        // first row. With a height of 2208 and a scale of 1, an edge at y = 1200 becomes row 1008.
        for (int y = static_cast<int>((top - high.y) * scale); y < static_cast<int>((top - low.y) * scale);
             ++y) {
            for (int x = static_cast<int>(low.x * scale); x < static_cast<int>(high.x * scale); ++x) {
                // A box reaching past the picture's edge adds only the pixels that exist.
                if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight()) continue;
                const eng::Color4B c = image.pixelAt(x, y);
                luminance.push_back(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
            }
        }
        return luminance;
    }
};

TEST_F(ShippedNarrationTest, EveryNarrationLineStandsOnADarkBacking) {
    int narrations = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(MIREL_RESOURCES_DIR) / "script")) {
        if (entry.path().extension() != ".gsf") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        GSPlayer* player = GSPlayer::getInstance();
        player->play(name);
        int shots = 0;
        std::string lastShot;
        // The limit of 36000 frames is ten minutes of play; a script still running then fails the
        // check after the loop.
        for (int f = 0; f < 60 * 600 && player->isPlaying(); ++f) {
            frame();
            gs::GSTalkWindow* talk = window();
            // With no line up, or one already completed, the script has to move on by itself, so
            // no tap is sent.
            if (!talk->isVisible() || talk->isComplete()) continue;
            auto* text = dynamic_cast<eng::Label*>(talk->getChildByTag(TalkWindow::TAG_TEXT));
            ASSERT_NE(text, nullptr);
            if (talk->getType() != TalkWindow::TYPE_NARRATION) {
                // A spoken line in between clears the memory, so the same narration appearing
                // again later is pictured and counted once more.
                lastShot.clear();
            } else if (text->getString() != lastShot) {
                // The label's whole string is compared, not the revealed part, so one narration
                // line gives one picture however many frames it stays.
                lastShot = text->getString();
                ++narrations;
                frames(60);  // as a reader sees it a second in
                const std::string shot = name + "_" + std::to_string(++shots);
                auto image = eng::Image::loadFile(screenshot("narration", shot).string());
                ASSERT_TRUE(image.has_value());
                std::vector<float> luminance = textBoxLuminance(*image, *text);
                ASSERT_FALSE(luminance.empty()) << shot;
                // Sorting puts the median in the middle and the brightest pixel at the back, and
                // the two checks below read just these.
                std::sort(luminance.begin(), luminance.end());
                // Glyph strokes cover the smaller part of their box: the median is the backing.
                EXPECT_LT(luminance[luminance.size() / 2], 100.f) << shot << ": the text's backing is light";
                EXPECT_GT(luminance.back(), 230.f) << shot << ": the white text does not show";
            }
            // One tap a frame: shows a line whole, or ends a whole one.
            tap();
        }
        EXPECT_FALSE(player->isPlaying()) << "the script did not end";
        player->stop();
    }
    // Without this floor the test would pass even if no narration had been found at all.
    EXPECT_GT(narrations, 20) << "the shipped scripts' narration was not reached";
}

}  // namespace
