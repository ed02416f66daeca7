/*
 * Exercises the App singleton and the AppDelegate life cycle around it, on a fixture that supplies
 * startApp(), frame() and a Java bridge, m_java, which records the calls made to it. The App tests
 * create the object with Init() or startApp() and read its public fields, while the launch tests
 * go through applicationDidFinishLaunching() and then drive background and foreground. Bridge
 * calls are compared as an ordered list, so the background tests that inspect them clear it after
 * launching. App holds one shared instance, which is why tests that call Init() themselves also
 * call Terminate().
 */
#include "GameFixture.h"
#include "app/App.h"
#include "app/scene/MyAppScene.h"
#include "data/DTrap.h"
#include "framework/gph/ObjectMgr.h"
#include "framework/snd/SoundMgr.h"
#include "framework/sys/Log.h"
#include "framework/sys/Time.h"
#include "game/AppDelegate.h"
#include "platform/LN.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class AppTest : public test::GameFixture {};

// The 42 is a marker. A second Init() that rebuilt the object at the same address would still pass
// the pointer check, but would lose the changed m_Fps.
TEST_F(AppTest, InitTwiceKeepsTheFirstObject) {
    ASSERT_TRUE(app::App::Init());
    app::App* first = app::App::m_Instance;
    first->m_Fps = 42;
    EXPECT_FALSE(app::App::Init());
    EXPECT_EQ(app::App::m_Instance, first);
    EXPECT_EQ(first->m_Fps, 42);
    app::App::Terminate();
    EXPECT_EQ(app::App::m_Instance, nullptr);
}

TEST_F(AppTest, ReplaceSceneBeforeRunChangesNothing) {
    startApp();
    auto* app = app::App::m_Instance;
    app->ReplaceScene(mirel::scene::MyAppScene::create());
    EXPECT_EQ(app->m_Scene, nullptr);
    EXPECT_EQ(eng::Director::getInstance().getRunningScene(), nullptr);
    // This Run() also shows that the ignored ReplaceScene() left nothing behind that would block
    // the first real start.
    app->Run(mirel::scene::MyAppScene::create());
    eng::Scene* first = app->m_Scene;
    ASSERT_NE(first, nullptr);
    app->Run(mirel::scene::MyAppScene::create());  // a second Run does nothing
    EXPECT_EQ(app->m_Scene, first);
}

// Device pixels going in, and the height expected once the width is scaled to 1242.
struct ScreenCase {
    float pixelsWide, pixelsHigh;
    int height;
};

// gtest finds this overload through the parameter's namespace and prints a failing case as, say,
// 1080x2340 instead of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.pixelsWide << "x" << c.pixelsHigh;
}

class ScreenSize : public test::GameFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The size is assigned before the base SetUp() runs, so that whatever the fixture builds there
    // can already use the screen of this case.
    void SetUp() override {
        m_screenWidth = GetParam().pixelsWide;
        m_screenHeight = GetParam().pixelsHigh;
        GameFixture::SetUp();
    }
};

// The five ids are applied to one App in a row, so the result may depend neither on the scene nor
// on the call before it.
TEST_P(ScreenSize, WidthIsAlways1242AndHeightFollowsTheAspect) {
    startApp();
    auto* app = app::App::m_Instance;
    for (app::SCENE_ID id :
         {app::SCENE_INIT, app::SCENE_LOGO, app::SCENE_TITLE, app::SCENE_HOME, app::SCENE_TUTORIAL_HOME}) {
        app->SetScreenSize(id);
        EXPECT_EQ(app->m_ScreenWidth, 1242);
        EXPECT_EQ(app->m_ScreenHeight, GetParam().height);
    }
}

// The height is 1242 * high / wide: 1080x2340 gives 2691. 621x1104 has the ratio of 1080x1920 and
// so shares its 2208, which shows that the pixel count itself plays no part.
INSTANTIATE_TEST_SUITE_P(Phones, ScreenSize,
                         ::testing::Values(ScreenCase{1080, 1920, 2208}, ScreenCase{1080, 2340, 2691},
                                           ScreenCase{621, 1104, 2208}, ScreenCase{1536, 2048, 1656}));

// Bits 0 to 8 are single flags, bits 9 to 13 the first value and bits 14 to 19 the interval.
// 248755 is 0x3CBB3: its low nine bits, 0x1B3, give the flags, and the remaining 485 holds 5 in
// its low five bits and 15 above them.
TEST(VersionFlags, DecodeEveryField) {
    struct Case {
        int flags;
        uint8_t bits[9];
        int first, interval;
    } cases[] = {
        {248755, {1, 1, 0, 0, 1, 1, 0, 1, 1}, 5, 15},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {0x7FFFFFFF, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 31, 63},  // bits 20 and up ignored
    };
    for (const auto& c : cases) {
        // With no fixture here, each case makes and ends its own App, so no flag set by the case
        // before can carry over.
        app::App::Init();
        auto* a = app::App::m_Instance;
        a->SetVersionFlags(c.flags);
        // The fields are listed in bit order, since index i is compared with bit i and named as
        // such in the failure text.
        uint8_t got[9] = {a->m_NoReview,        a->m_VersionBit1,      a->m_NoIconAd,
                          a->m_NoBannerAd,      a->m_NoInterstitialAd, a->m_NoWallAd,
                          a->m_NoMovieRewardAd, a->m_VersionBit7,      a->m_NoBiteAd};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], c.bits[i]) << c.flags << " bit " << i;
        EXPECT_EQ(a->m_BiteAdFirst, c.first);
        EXPECT_EQ(a->m_BiteAdInterval, c.interval);
        app::App::Terminate();
    }
}

// The delegate is not launched in a SetUp(), so that a test can prepare the bridge or look at the
// delegate before start-up.
class LaunchTest : public test::GameFixture {
protected:
    // Launched, with a new game loaded and stored as the start-up leaves it.
    app::svd::AppSvd& launchWithASave() {
        m_delegate.applicationDidFinishLaunching();
        auto& svd = app::App::m_Instance->m_Svd;
        // Must be on before Commit(): a commit with it off stamps the time but writes nothing to
        // the store.
        svd.m_CommitEnabled = true;
        svd.Init();
        svd.Commit();
        // Set by hand because Load() is not called here. Without it, going to the background would
        // not commit the record.
        svd.m_Loaded = true;
        return svd;
    }

    AppDelegate m_delegate;
};

TEST_F(LaunchTest, GLContextFollowsTheDeviceModel) {
    auto attrs = [](const char* model) { return AppDelegate::contextAttrsForModel(model); };
    auto nexus = attrs("Nexus 7");
    EXPECT_EQ((std::vector<int>{nexus.red, nexus.green, nexus.blue, nexus.alpha, nexus.depth, nexus.stencil}),
              (std::vector<int>{5, 6, 5, 0, 16, 8}));
    // The model name has to match in full: "Nexus 7 (2013)" merely begins with it and gets the
    // default sizes, as does an empty name.
    for (const char* other : {"Nexus 7 (2013)", "", "Pixel 8"}) {
        auto a = attrs(other);
        EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
                  (std::vector<int>{8, 8, 8, 8, 24, 8}))
            << other;
    }
    // Now the same choice is made through the bridge. Depth alone tells the outcomes apart, 16 for
    // this model against 24 for the default.
    m_java->provide("getDeviceModel", eng::JavaResult{std::string("Nexus 7")});
    m_delegate.initGLContextAttrs();
    EXPECT_EQ(eng::Application::getGLContextAttrs().depth, 16);
}

TEST_F(LaunchTest, StartsTheBridgesThenTheFrameworkThenTheFirstScene) {
    ASSERT_TRUE(m_delegate.applicationDidFinishLaunching());
    // ElementsAre fixes the order and also the number of calls, so an extra bridge call at launch
    // fails here too.
    EXPECT_THAT(
        m_java->callStrings(),
        ElementsAre(
            "setConversion(\"3f9c2a71d04e4b8a9e61c5b27d8f0a13\", \"b84e0d6a2c1f47e59a3d6e02f7c91b45\")",
            "cancel(1)", "setup(\"UA-15082701-1\", 30, 1800)",
            // The ad spots, sized for a screen 1080 units wide.
            "registerSpotInterstitial(\"5a3e9c1d7b20f4e86a91c3d5\", 10, 1, 0)",
            "registerSpotWall(\"c81f2a6e09d4b37e5f1a8c62\")", "getDeviceDensity()",
            "show(\"0e7d4b92a6c15f38d2e9b401\", 0, 0, 0, 1080, 168, 3.375)",
            "show(\"9b26f0c3e8a14d75b3c60e1f\", 1, 0, 0, 0, 0, 3.375)"));
    EXPECT_FALSE(ruk::sys::Time::Init());  // already started
    EXPECT_TRUE(ruk::snd::SoundMgr::IsInitialized());
    EXPECT_NE(ruk::gph::ObjectMgr::GetInstance(), nullptr);
    ASSERT_NE(app::App::m_Instance, nullptr);
    EXPECT_EQ(app::App::m_Instance->m_Fps, 60);
    EXPECT_DOUBLE_EQ(eng::Director::getInstance().getAnimationInterval(), 1.0 / 60);
    // A frame is run first, so that the director has made the scene handed to it the running one.
    frame();
    auto* scene = eng::Director::getInstance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<mirel::scene::MyAppScene*>(scene->getChildren().front()), nullptr);
}

TEST_F(LaunchTest, BackgroundSchedulesTheAwayNotificationAndForegroundCancelsIt) {
    auto& svd = launchWithASave();
    m_java->calls.clear();

    m_delegate.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::getInstance().isAnimating());
    ASSERT_EQ(m_java->calls.size(), 3u);
    EXPECT_EQ(m_java->calls[0].str(), "onPause()");
    const auto& show = m_java->calls[1];
    EXPECT_EQ(show.method, "show");
    // The id, 1, is the one cancel(1) names on the way back; the two must agree or the
    // notification would outlive the return.
    EXPECT_EQ(std::get<int>(show.args[0]), 1);
    EXPECT_EQ(std::get<int>(show.args[2]), 172800);
    EXPECT_EQ(m_java->calls[2].str(), "sendEvent(\"行動\", \"中断\", \"\", 0)");
    // Index 0 is the newest log entry: the same index gives "resume app" after the return below.
    EXPECT_STREQ(ruk::sys::Log::Get(0)->text.get(), "pause app");

    m_java->calls.clear();
    m_delegate.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::getInstance().isAnimating());
    EXPECT_THAT(m_java->callStrings(),
                ElementsAre("cancel(1)", "sendEvent(\"行動\", \"再開\", \"\", 0)", "onResume()"));
    EXPECT_STREQ(ruk::sys::Log::Get(0)->text.get(), "resume app");
    EXPECT_TRUE(svd.m_AwayTimePending);
}

// A phone may end a game in the background without a word: what was played is stored on
// the way out, and the music, with no frame to fade it, stops at once and comes back whole.
TEST_F(LaunchTest, BackgroundStoresThePlayAndPausesTheMusicAtOnce) {
    auto& svd = launchWithASave();
    ruk::snd::SoundMgr::SetBgmData(app::gmd::bgm_data, app::gmd::TOTAL_BGM_CNT);
    ruk::snd::SoundMgr::PlayBGM(app::gmd::BGM_MAINTHEMA, 30);
    frame();
    frame();
    auto& audio = eng::AudioEngine::getInstance();
    ASSERT_TRUE(audio.isMusicPlaying());
    svd.getTrapRecord(ITEM_POINTS)->stock = 1234;  // played since the last commit

    m_delegate.applicationDidEnterBackground();
    EXPECT_FALSE(audio.isMusicPlaying());
    // A separate object reads the record back, so the 1234 has to come from the store and not from
    // the memory of the running game.
    app::svd::AppSvd stored;
    ASSERT_EQ(stored.Load(), ruk::svd::Svd::RESULT_LOADED);
    EXPECT_EQ(stored.getTrapRecord(ITEM_POINTS)->stock, 1234);

    m_delegate.applicationWillEnterForeground();
    // The lowest volume of forty frames is kept, because a fade-in on return could be back at full
    // volume by the last frame and go unnoticed.
    float lowest = 1.0f;
    for (int i = 0; i < 40; ++i) {
        frame();
        lowest = std::min(lowest, audio.getMusicVolume());
    }
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FLOAT_EQ(lowest, 1.0f);
}

TEST_F(LaunchTest, BackgroundWithTheSwitchOffOnlyCancels) {
    m_delegate.applicationDidFinishLaunching();
    auto& svd = app::App::m_Instance->m_Svd;
    svd.Init();
    // Has to follow Init(), which fills in the defaults of a new game. With the switch at 0,
    // cancel(1) takes the place of show in the recorded calls.
    svd.m_Data.notifyOn = 0;
    m_java->calls.clear();
    m_delegate.applicationDidEnterBackground();
    EXPECT_THAT(m_java->callStrings(),
                ElementsAre("onPause()", "cancel(1)", "sendEvent(\"行動\", \"中断\", \"\", 0)"));
}

// The record is neither created nor loaded here, so m_Loaded is still false and both pause and
// resume must leave the save alone. Committing now would store an empty record as if it were a
// game.
TEST_F(LaunchTest, BackgroundAndBackBeforeTheSaveExistsStoresNothing) {
    m_delegate.applicationDidFinishLaunching();
    m_delegate.applicationDidEnterBackground();
    m_delegate.applicationWillEnterForeground();
    EXPECT_FALSE(eng::KeyValueStore::getInstance().getData("mirel_svd").has_value());
    EXPECT_FALSE(app::App::m_Instance->m_Svd.m_AwayTimePending);
}

}  // namespace
