/*
 * Plays the game from launch through the logo to the title and on to the home, one frame at a
 * time, and checks what each scene shows, loads and plays. The fixture's launch(), runPastInit()
 * and runToTitle() bring the game to a known point; taps, back keys and further frames then move
 * the scene's step on. State shared by the whole process, such as the audio history, the texture
 * cache and the recorded Java calls, is what most checks read. A scene pointer holds only while
 * that scene runs, so after a hand-over the tests ask running<T>() again.
 */
#include "StartupFixture.h"
#include "app/App.h"
#include "app/Settings.h"
#include "app/svd/AppSvd.h"
#include "data/DataManager.h"
#include "framework/snd/SoundMgr.h"
#include "home/Background.h"
#include "home/HomeScene.h"
#include "platform/Alert.h"
#include "startup/LogoScene.h"
#include "startup/THomeScene.h"
#include "startup/TitleScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using mirel::scene::logo::LogoScene;
using mirel::scene::title::TitleScene;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Kind = eng::AudioEngine::Request::Kind;

// The audio requests of one kind so far, by path.
std::vector<std::string> audioRequests(Kind kind) {
    // Order and repeats are kept, so a caller can check the order of preloads or count how often
    // one sound was played.
    std::vector<std::string> out;
    for (const auto& request : eng::AudioEngine::getInstance().history()) {
        if (request.kind == kind) out.push_back(request.path);
    }
    return out;
}

class LogoSceneTest : public test::StartupTest {};

// Notes the frame numbers at which the logo's step changes, then checks the distances between
// them, followed by what the load left in the caches, the data and the audio history.
TEST_F(LogoSceneTest, ShowsTheLogoLoadsEverythingAndStaysAtLeastASecond) {
    launch();
    ASSERT_TRUE(runPastInit());
    auto* logo = running<LogoScene>();
    ASSERT_NE(logo, nullptr);
    // Drops the requests made up to here, so the preload lists at the end hold only what was asked
    // for from now on.
    eng::AudioEngine::getInstance().clearHistory();

    // The cast gives null both when the tag is missing and when the child is of another type, so
    // the one assert below covers both.
    auto* white = dynamic_cast<eng::LayerColor*>(logo->getChildByTag(LogoScene::TAG_LAYER));
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(white->getOpacity(), 255);
    eng::Node* picture = white->getChildByTag(LogoScene::TAG_LOGO);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(picture->getPosition(), eng::Vec2(621, 1104));
    EXPECT_FLOAT_EQ(picture->getScale(), 2.0f);

    // Frame by frame until the title: when the load ran, how long the logo stayed in full view.
    int frameNo = 0, loadedAt = -1, fadeOutAt = -1;
    // The limit of 600 frames turns a logo that never leaves into a failed assert on the title
    // below instead of an endless loop.
    while (running<LogoScene>() && frameNo < 600) {
        // Read ahead of the frame, so that comparing it with the step afterwards shows the very
        // frame in which a change happened.
        const int before = logo->getStep();
        if (frameNo == 5)
            backKey();  // the logo has no key listener
        else
            frame();
        ++frameNo;
        // Once another scene runs, the logo may be destroyed, so the loop ends before getStep() is
        // called on it. The frame of the hand-over has already been counted.
        if (running<LogoScene>() != logo) break;
        // The frame that enters the timer step is the one where the load is done; by then the
        // fade-in must be over, so the load does not freeze a half-faded picture.
        if (before != LogoScene::STEP_WAIT_TIMER && logo->getStep() == LogoScene::STEP_WAIT_TIMER) {
            loadedAt = frameNo;
            EXPECT_TRUE(logo->IsFadeClear());
        }
        if (before == LogoScene::STEP_WAIT_TIMER && logo->getStep() != LogoScene::STEP_WAIT_TIMER)
            fadeOutAt = frameNo;
    }
    // Also catches the loop running out of frames, or the logo giving way to some other scene.
    ASSERT_NE(running<TitleScene>(), nullptr);
    // The logo is not kept once it is gone; the title's picture is there to show.
    EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey("ui/title_logo_qor.png"), nullptr);
    EXPECT_NE(eng::TextureCache::getInstance().getTextureForKey("ui/title.png"), nullptr);
    EXPECT_THAT(callsOf("showAlert"), IsEmpty());
    // A 30-frame fade-in, a second in full view at 60 frames a second, a 30-frame fade-out.
    EXPECT_GE(loadedAt, 30);
    // The upper bounds leave a few frames for the step changes themselves. With loadedAt 31,
    // fadeOutAt 91 and a last frame of 122, the gaps are 60 and 31, both in range. A step that was
    // not seen leaves its -1, which fails the lower bounds.
    EXPECT_LE(loadedAt, 32);
    EXPECT_GE(fadeOutAt - loadedAt, 59);
    EXPECT_LE(fadeOutAt - loadedAt, 61);
    EXPECT_GE(frameNo - fadeOutAt, 30);
    EXPECT_LE(frameNo - fadeOutAt, 33);

    // What the logo loaded must outlast it: these sheets are still registered although the logo's
    // own texture is gone.
    auto& frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"ui/zombie01.plist", "ui/zombie02.plist", "ui/zombie03.plist", "ui/zombie04.plist",
          "ui/zombie05.plist", "ui/eftamami.plist", "ui/hukidasi.plist", "img/effect/eff_powder.plist"}) {
        EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
    EXPECT_FALSE(DataManager::getInstance()->getGrowList().empty());
    ASSERT_EQ(ruk::snd::SoundMgr::GetBgmCount(), 5);
    ASSERT_EQ(ruk::snd::SoundMgr::GetSeCount(), 11);
    EXPECT_THAT(audioRequests(Kind::PreloadMusic),
                ElementsAre("sound/mainthema.mp3", "sound/title.mp3", "sound/cold.mp3", "sound/nitizyo.mp3",
                            "sound/kisyu.mp3"));
    std::vector<std::string> effects;
    // The expected paths come from the game's own table, so the preloads must match it entry for
    // entry and in the same order. The third entry is the path that bells() counts.
    for (const auto& se : app::gmd::se_data) effects.emplace_back(se.file);
    EXPECT_THAT(audioRequests(Kind::PreloadEffect), ElementsAreArray(effects));
    EXPECT_EQ(effects[2], "sound/clock-tower-bell.mp3");
}

class TitleSceneTest : public test::StartupTest {
protected:
    // Straight after the logo, while the title still fades in.
    TitleScene* enterTitle() {
        // Gives null when a phase is not reached, so a caller has to assert the result before
        // using it. Stopping at the first frame in which the title runs is what leaves the fade-in
        // still to come.
        launch();
        if (!runPastInit()) return nullptr;
        if (!runUntil([this] { return running<TitleScene>() != nullptr; })) return nullptr;
        return running<TitleScene>();
    }

    static eng::Menu* menuOf(TitleScene* title) {
        // Null when the tag is missing or is not a menu.
        return dynamic_cast<eng::Menu*>(title->getChildByTag(TitleScene::TAG_MENU));
    }
    // The middle of a menu item, in design space.
    static eng::Vec2 centreOf(TitleScene* title, int tag) {
        // Takes the middle from the bounding box, because a node's position is its anchor point:
        // the social button, anchored at (1, 0), has its position at its bottom right corner. The
        // box is in the menu's coordinates and is converted to world space for tap(). Both the
        // menu and the item must exist.
        eng::Menu* menu = menuOf(title);
        const eng::Rect box = menu->getChildByTag(tag)->getBoundingBox();
        return menu->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }
    static int bells() {
        int n = 0;
        // The comparison adds 1 for a bell and 0 for another effect.
        for (const auto& path : audioRequests(Kind::PlayEffect)) n += path == "sound/clock-tower-bell.mp3";
        return n;
    }
};

TEST_F(TitleSceneTest, BuildsTheScreenAndPlaysTheTitleMusic) {
    launch();
    ASSERT_TRUE(runToTitle());
    auto* title = running<TitleScene>();
    // Exactly one screen report is expected from launch to title, so the scenes before it must
    // send none.
    EXPECT_THAT(callsOf("sendScreen"), ElementsAre("sendScreen(\"タイトル\")"));
    EXPECT_EQ(eng::AudioEngine::getInstance().currentMusic(), "sound/title.mp3");

    Background* bg = nullptr;
    // The picture is found by its type. If there were several, the last would be taken;
    // TitleShapeTest checks that there is just one.
    for (eng::Node* child : title->getChildren()) {
        if (auto* b = dynamic_cast<Background*>(child)) bg = b;
    }
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getFilename(), "ui/title.plist");
    EXPECT_EQ(bg->getContentSize(), eng::Size(1242, 2700));
    EXPECT_EQ(bg->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // The centre of the 1242 by 2208 design area. The picture is 2700 tall, so (2700 - 2208) / 2 =
    // 246 units lie beyond the top and the bottom edge.
    EXPECT_EQ(bg->getPosition(), eng::Vec2(621, 1104));

    eng::Menu* menu = menuOf(title);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->getPosition(), eng::Vec2(0, 0));
    // The anchor tells which corner sits at the position: the version hangs from the top right
    // corner of the design area, and the caption starts at x 384, where the social button ends.
    // The menu stands at (0, 0), so its children and the title's share the same coordinates.
    struct Placed {
        eng::Node* node;
        eng::Vec2 anchor, position;
    } placed[] = {
        {menu->getChildByTag(TitleScene::TAG_START), {0.5f, 0.5f}, {621, 512}},
        {menu->getChildByTag(TitleScene::TAG_SOCIAL), {1, 0}, {384, 32}},
        {title->getChildByTag(TitleScene::TAG_SOCIAL_CAPTION), {0, 0}, {384, 64}},
        {title->getChildByTag(TitleScene::TAG_VERSION), {1, 1}, {1242, 2208}},
    };
    for (const auto& p : placed) {
        ASSERT_NE(p.node, nullptr);
        EXPECT_EQ(p.node->getAnchorPoint(), p.anchor);
        EXPECT_EQ(p.node->getPosition(), p.position);
    }
    auto* version = dynamic_cast<eng::Label*>(title->getChildByTag(TitleScene::TAG_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), "1.0.1");
    EXPECT_FLOAT_EQ(version->getFontSize(), 32);
    EXPECT_EQ(version->getTextColor(), eng::Color4B::BLACK);
}

TEST_F(TitleSceneTest, NothingAnswersDuringTheFadeIn) {
    TitleScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    // One frame lets the title reach the step that waits for the fade-in.
    frame();
    ASSERT_EQ(title->getStep(), TitleScene::STEP_WAIT_CLEAR);
    EXPECT_FALSE(menuOf(title)->isEnabled());
    tap(centreOf(title, TitleScene::TAG_START));
    tap(centreOf(title, TitleScene::TAG_SOCIAL));
    backKey();
    EXPECT_EQ(title->getStep(), TitleScene::STEP_WAIT_CLEAR);
    // Each of the three inputs would leave its own trace: start a bell, the social button an
    // opened URL, the back key an alert.
    EXPECT_EQ(bells(), 0);
    EXPECT_THAT(eng::Dialogs::getInstance().openedUrls(), IsEmpty());
    EXPECT_THAT(callsOf("showAlert"), IsEmpty());
    // Once clear, the title waits for the player.
    ASSERT_TRUE(runUntil([&] { return title->getStep() == TitleScene::STEP_WAIT_PLAYER; }, 40));
    EXPECT_TRUE(menuOf(title)->isEnabled());
}

TEST_F(TitleSceneTest, StartTappedTwiceFadesOutOnce) {
    launch();
    ASSERT_TRUE(runToTitle());
    // With the tutorial finished, start leads to the plain home, whose music is checked at the
    // end.
    app::App::m_Instance->m_Svd.setTutorial(app::svd::AppSvd::TUTORIAL_FINISHED);
    auto* title = running<TitleScene>();
    // Worked out once, so both taps hit the same point.
    const eng::Vec2 start = centreOf(title, TitleScene::TAG_START);
    tap(start);
    EXPECT_FALSE(menuOf(title)->isEnabled());
    // The first tap has disabled the menu, so this one must neither ring again nor restart the
    // fade.
    tap(start);
    EXPECT_EQ(bells(), 1);
    EXPECT_EQ(title->getStep(), TitleScene::STEP_WAIT_MASK);
    EXPECT_GT(title->GetFadePm(), 0);
    // The fade ends on the 30th frame after it began; the title then hands over (and is gone).
    ASSERT_TRUE(runUntil([&] { return running<TitleScene>() == nullptr; }, 40));
    EXPECT_EQ(bells(), 1);
    // Gives the home some frames to start its own music.
    frames(30);
    EXPECT_EQ(eng::AudioEngine::getInstance().currentMusic(), "sound/mainthema.mp3");  // the home's
}

TEST_F(TitleSceneTest, StartLeadsIntoTheTutorialUntilItIsFinished) {
    // The values between 0 and TUTORIAL_FINISHED stand for a tutorial broken off midway, which
    // must still lead into the tutorial.
    struct Case {
        int32_t stored;
        bool tutorial;
    } cases[] = {{0, true}, {5, true}, {8, true}, {app::svd::AppSvd::TUTORIAL_FINISHED, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The first round has no running game yet; later rounds restart the one left by the round
        // before.
        if (m_delegate)
            relaunch();
        else
            launch();
        ASSERT_TRUE(runToTitle());
        app::App::m_Instance->m_Svd.setTutorial(c.stored);
        tap(centreOf(running<TitleScene>(), TitleScene::TAG_START));
        ASSERT_TRUE(runUntil([&] { return running<mirel::scene::home::HomeScene>() != nullptr; }, 60));
        // The wait above asks for a HomeScene in both cases, so the tutorial's scene must pass as
        // a HomeScene too; this line tells the two apart.
        EXPECT_EQ(running<mirel::scene::home::THomeScene>() != nullptr, c.tutorial);
        // The title's big picture went with the title.
        EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey("ui/title.png"), nullptr);
    }
}

// Start leads on: to the tutorial's home while the tutorial is unfinished (a scene not yet
// built is only logged, which counts as asking for it), else to the home.
TEST_F(TitleSceneTest, StartLeadsToTheHomeOfTheSave) {
    struct Case {
        int32_t tutorial;
        int sceneId;
    } cases[] = {{0, app::SCENE_TUTORIAL_HOME}, {app::svd::AppSvd::TUTORIAL_FINISHED, app::SCENE_HOME}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sceneId);
        {
            // The value is committed to the save before the game starts, where the test above sets
            // it in the running app. This way start depends on what was stored.
            app::svd::AppSvd save;
            save.Init();
            save.setTutorial(c.tutorial);
            save.m_CommitEnabled = true;
            save.Commit();
        }
        std::vector<std::string> warnings;
        const int sink = eng::Log::addSink([&](eng::LogLevel level, const std::string& text) {
            if (level == eng::LogLevel::Warning) warnings.push_back(text);
        });
        if (m_delegate)
            relaunch();
        else
            launch();
        ASSERT_TRUE(runToTitle());
        tap(centreOf(running<TitleScene>(), TitleScene::TAG_START));
        const std::string asked = "no scene for id " + std::to_string(c.sceneId);
        auto logged = [&] { return std::find(warnings.begin(), warnings.end(), asked) != warnings.end(); };
        // Either sign counts as a hand-over: the warning that names the wanted scene id, or the
        // title no longer running.
        EXPECT_TRUE(runUntil([&] { return logged() || running<TitleScene>() == nullptr; }, 40))
            << "the title never handed over";
        eng::Log::removeSink(sink);
        // A finished tutorial leads to the home scene itself.
        if (c.sceneId == app::SCENE_HOME) {
            EXPECT_NE(running<mirel::scene::home::HomeScene>(), nullptr);
        }
    }
}

TEST_F(TitleSceneTest, SocialButtonOpensThePage) {
    launch();
    ASSERT_TRUE(runToTitle());
    auto* title = running<TitleScene>();
    tap(centreOf(title, TitleScene::TAG_SOCIAL));
    EXPECT_THAT(eng::Dialogs::getInstance().openedUrls(), ElementsAre(app::Settings::kSocialPageUrl));
    // Opening the page leaves the title waiting, so the player can still press start.
    EXPECT_EQ(title->getStep(), TitleScene::STEP_WAIT_PLAYER);
    EXPECT_EQ(bells(), 0);
}

TEST_F(TitleSceneTest, BackKeyAsksWhetherToQuit) {
    struct Case {
        bool yes;
        int step;
        bool ended;
    } cases[] = {{false, TitleScene::STEP_WAIT_PLAYER, false}, {true, TitleScene::STEP_DONE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yes ? "はい" : "いいえ");
        if (m_delegate)
            relaunch();
        else
            launch();
        // Clears what was recorded earlier, so each round sees only its own alert.
        m_java->calls.clear();
        ASSERT_TRUE(runToTitle());
        auto* title = running<TitleScene>();
        backKey();
        EXPECT_THAT(callsOf("showAlert"),
                    ElementsAre("showAlert(\"\", \"ゲームを終了しますか？\", \"はい\", \"いいえ\")"));
        // Stands in for the Java side by calling the native callback of the pressed button. No
        // frame runs before the checks, so the answer must take effect inside the callback.
        if (c.yes)
            Alert::nativeOnClickAlertPositive();
        else
            Alert::nativeOnClickAlertNegative();
        EXPECT_EQ(title->getStep(), c.step);
        EXPECT_EQ(eng::Director::getInstance().isEnded(), c.ended);
        if (!c.yes) {
            // Still waiting: the start button answers.
            tap(centreOf(title, TitleScene::TAG_START));
            EXPECT_EQ(title->getStep(), TitleScene::STEP_WAIT_MASK);
        }
    }
}

// The title at a short tablet, the phone it was drawn for and a tall phone: the whole picture
// on the screen, and the start button on it, clear of the social button below.
class TitleShapeTest : public TitleSceneTest, public ::testing::WithParamInterface<eng::Size> {
protected:
    // The size is set ahead of the base SetUp, so it is in place for everything the fixture does
    // afterwards.
    void SetUp() override {
        m_screenWidth = GetParam().width;
        m_screenHeight = GetParam().height;
        TitleSceneTest::SetUp();
    }
};

TEST_P(TitleShapeTest, ThePictureAndTheButtonsAreOnTheScreen) {
    TitleScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const eng::Rect screen(0, 0, visible.width, visible.height);
    // Half a unit of slack on each side absorbs rounding from scaling.
    auto onScreen = [&screen](const eng::Rect& box) {
        return box.getMinX() >= screen.getMinX() - 0.5f && box.getMaxX() <= screen.getMaxX() + 0.5f &&
               box.getMinY() >= screen.getMinY() - 0.5f && box.getMaxY() <= screen.getMaxY() + 0.5f;
    };
    int pictures = 0;
    for (eng::Node* child : title->getChildren()) {
        if (dynamic_cast<Background*>(child) == nullptr) continue;
        ++pictures;
        // The picture is 2700 tall; the phone it was drawn for shows its middle 2208, the logo
        // at the top of them and the ground at the bottom. That much stays on every screen.
        const eng::Rect box = child->getBoundingBox();
        // Scales the 2208 that must stay visible along with the picture: a box 2700 tall needs
        // 2208 units of screen, one scaled to 2025 needs 1656.
        const float middle = box.size.height * 2208.f / 2700.f;
        EXPECT_NEAR(box.getMidY(), visible.height / 2.f, 0.5f);
        EXPECT_LE(middle, visible.height + 0.5f) << "the logo or the ground is cut";
    }
    // Without this count, a title with no picture would pass the loop unchecked.
    EXPECT_EQ(pictures, 1);
    eng::Menu* menu = menuOf(title);
    // These boxes are in the menu's coordinates and compare directly with the screen only because
    // the menu stands at (0, 0).
    const eng::Rect start = menu->getChildByTag(TitleScene::TAG_START)->getBoundingBox();
    const eng::Rect social = menu->getChildByTag(TitleScene::TAG_SOCIAL)->getBoundingBox();
    EXPECT_TRUE(onScreen(start));
    EXPECT_TRUE(onScreen(social));
    EXPECT_FALSE(start.intersectsRect(social));
}

// Width to height is 0.75, 0.5625 and about 0.46; the middle one equals 1242 by 2208, the design's
// own shape.
INSTANTIATE_TEST_SUITE_P(Shapes, TitleShapeTest,
                         ::testing::Values(eng::Size(768, 1024), eng::Size(621, 1104), eng::Size(540, 1170)));

}  // namespace
