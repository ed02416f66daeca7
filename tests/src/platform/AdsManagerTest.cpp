/*
 * Checks the layer between the game's ad requests and the Java ad SDK, in both directions.
 * Outgoing requests are compared with the exact recorded call, including the banner's layout
 * numbers, and with the per-kind switches in the app object. Incoming SDK answers are played by
 * calling the native entry points, which lead either to the callback given with the reward video
 * or to named notifications. The fixture starts the app, registers the spots and then empties the
 * call list, so each test sees only its own calls.
 */
#include "GameFixture.h"
#include "app/App.h"
#include "platform/JavaClasses.h"
#include "platform/ads/AdfurikunModule.h"
#include "platform/ads/AdfurikunSpotMovieReward.h"
#include "platform/ads/AdsManager.h"

#include "engine/event/NotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// These ids must match the ones registerSpot uses, because SDK answers are matched to a spot by
// id.
constexpr const char* kReward = "47ad1e85c2f39b06e4d7a2c9";
constexpr const char* kInterstitial = "5a3e9c1d7b20f4e86a91c3d5";

// A phone 720 x 1280 pixels at density 2: 360 x 640 in the SDK's units.
class AdsManagerTest : public test::GameFixture {
protected:
    // Set in the constructor so the screen size is already known when SetUp starts the app.
    AdsManagerTest() {
        m_screenWidth = 720;
        m_screenHeight = 1280;
    }
    void SetUp() override {
        GameFixture::SetUp();
        // Provided before the app starts and the spots are registered, so a density read at either
        // point finds 2.
        m_java->provide("getDeviceDensity", eng::JavaResult{2.f});
        startApp();
        AdsManager::registerSpot();
        m_java->calls.clear();
    }
    void TearDown() override {
        // Observers may capture locals of the test body, as the notification test does, so they
        // must be gone before another test posts anything.
        eng::NotificationCenter::getInstance().reset();
        GameFixture::TearDown();
    }
    std::vector<int> m_codes;
    // The callback writes through the fixture pointer, so it is valid only while the test runs.
    std::function<void(int)> record() {
        return [this](int code) { m_codes.push_back(code); };
    }
};

TEST_F(AdsManagerTest, EachKindAsksTheSdkWithItsExactCall) {
    struct Case {
        const char* name;
        std::function<bool()> show;
        // The banner's numbers follow from the 360 x 640 screen: the scale 1.125 makes the height
        // 56.25, sent as 56, and the top edge 640 - 56.25 = 583.75, sent as 583, so fractions are
        // cut and not rounded. At the top right x is still 0, because the banner fills the whole
        // width. The second argument tells banner (0) from icons (1), the same numbers
        // setVisibility takes below.
        const char* call;
    } cases[] = {
        // Centred at the bottom, 360 x 56.25 after adjustment, sent as whole numbers.
        {"banner", [] { return AdsManager::showBanner(1, 0); }, "show(\"\", 0, 0, 583, 360, 56, 1.125)"},
        {"banner at the top right", [] { return AdsManager::showBanner(2, 2); },
         "show(\"\", 0, 0, 0, 360, 56, 1.125)"},
        {"icons", [] { return AdsManager::showIcon(4.f, 4.f); }, "show(\"\", 1, 4, 4, 0, 0, 1.125)"},
        {"interstitial", [] { return AdsManager::showInterstitial(); },
         "showInterstitial(\"5a3e9c1d7b20f4e86a91c3d5\")"},
        {"wall", [] { return AdsManager::showWall(); }, "showWall(\"c81f2a6e09d4b37e5f1a8c62\")"},
        {"reward video", [] { return AdsManager::showMovieReward([](int) {}); },
         "showMovieReward(\"47ad1e85c2f39b06e4d7a2c9\")"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the match also proves that one request makes exactly one call.
        m_java->calls.clear();
        EXPECT_TRUE(c.show()) << c.name;
        EXPECT_THAT(m_java->callStrings(), ElementsAre(c.call)) << c.name;
        EXPECT_EQ(m_java->calls[0].classPath, platform::java::kAdfurikunClass) << c.name;
    }
    m_java->calls.clear();
    AdsManager::hideBanner();
    AdsManager::hideIcon();
    AdsManager::showInterstitialByGoodAD();
    AdsManager::pause();
    AdsManager::resume();
    AdsManager::finalize();
    EXPECT_THAT(m_java->callStrings(), ElementsAre("setVisibility(0, false)", "setVisibility(1, false)",
                                                   "show()", "onPause()", "onResume()", "onFinalize()"));
    // The plain show() has the same name as the banner's call, so the class path is what proves it
    // went to the other SDK.
    EXPECT_EQ(m_java->calls[2].classPath, platform::java::kGoodAdClass);
}

TEST_F(AdsManagerTest, KindsSwitchedOffShowNothing) {
    app::App& app = *app::App::m_Instance;
    // A value of 1 switches a kind off. The flags are set after registration, so they must be
    // looked at when an ad is requested.
    app.m_NoBannerAd = app.m_NoIconAd = app.m_NoInterstitialAd = app.m_NoWallAd = app.m_NoMovieRewardAd = 1;
    EXPECT_FALSE(AdsManager::showBanner(1, 0));
    EXPECT_FALSE(AdsManager::showIcon(4.f, 4.f));
    EXPECT_FALSE(AdsManager::showInterstitial());
    EXPECT_FALSE(AdsManager::showWall());
    EXPECT_FALSE(AdsManager::showMovieReward(record()));
    EXPECT_TRUE(m_java->calls.empty());
    // A refused request must not keep its callback, or this late answer would report a reward for
    // a video that never ran.
    AdfurikunModule::nativeOnMovieRewardFinishedPlaying(kReward);
    EXPECT_TRUE(m_codes.empty()) << "no video was asked for";
    // Hiding needs no switch.
    AdsManager::hideBanner();
    EXPECT_THAT(m_java->callStrings(), ElementsAre("setVisibility(0, false)"));
}

// Each version flag switches off its own kind and no other.
TEST_F(AdsManagerTest, EachKindHasItsOwnSwitch) {
    using Flag = uint8_t app::App::*;
    // The flag is a pointer to member, so one loop can set any kind's switch through app.*flag.
    struct Kind {
        const char* name;
        Flag flag;
        std::function<bool()> show;
    };
    const Kind kinds[] = {
        {"banner", &app::App::m_NoBannerAd, [] { return AdsManager::showBanner(1, 0); }},
        {"icons", &app::App::m_NoIconAd, [] { return AdsManager::showIcon(4.f, 4.f); }},
        {"interstitial", &app::App::m_NoInterstitialAd, [] { return AdsManager::showInterstitial(); }},
        {"wall", &app::App::m_NoWallAd, [] { return AdsManager::showWall(); }},
        {"reward video", &app::App::m_NoMovieRewardAd,
         [] { return AdsManager::showMovieReward([](int) {}); }},
    };
    app::App& app = *app::App::m_Instance;
    for (const Kind& off : kinds) {
        // All flags are cleared first, so exactly one kind is off in each outer round. Five kinds
        // against five switches make 25 checks.
        for (const Kind& k : kinds) app.*k.flag = 0;
        app.*off.flag = 1;
        for (const Kind& k : kinds) {
            m_java->calls.clear();
            const bool shown = k.show();
            // Both loops walk the same array by reference, so equal addresses mean the same kind.
            // Iterating over copies would break this comparison.
            EXPECT_EQ(shown, &k != &off) << k.name << " with the " << off.name << " switched off";
            EXPECT_EQ(m_java->calls.empty(), !shown) << k.name << " with the " << off.name << " switched off";
        }
    }
}

// Start reports 1 and leaves the spot waiting; the end reports 2 and clears it. The second end
// finds no caller, so the codes stay 1, 2.
TEST_F(AdsManagerTest, RewardVideoReportsStartThenEndAndForgetsTheCaller) {
    auto* spot = dynamic_cast<AdfurikunSpotMovieReward*>(AdsManager::getSpot(kReward));
    ASSERT_NE(spot, nullptr);
    ASSERT_TRUE(AdsManager::showMovieReward(record()));
    AdfurikunModule::nativeOnMovieRewardStartPlaying(kReward);
    EXPECT_TRUE(spot->isWaiting());
    AdfurikunModule::nativeOnMovieRewardFinishedPlaying(kReward);
    EXPECT_FALSE(spot->isWaiting());
    AdfurikunModule::nativeOnMovieRewardFinishedPlaying(kReward);
    EXPECT_EQ(m_codes, (std::vector<int>{1, 2}));

    // A second request before an answer takes the answers over.
    std::vector<int> first;
    ASSERT_TRUE(AdsManager::showMovieReward([&first](int code) { first.push_back(code); }));
    // Drops the codes of the first video, so the single 0 below can only come from the failure.
    m_codes.clear();
    ASSERT_TRUE(AdsManager::showMovieReward(record()));
    AdfurikunModule::nativeOnMovieRewardFailedPlaying(kReward);
    // The replaced caller hears nothing at all, not even a failure.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(m_codes, (std::vector<int>{0}));
    EXPECT_FALSE(spot->isWaiting());
}

TEST_F(AdsManagerTest, SdkAnswersBecomeNotifications) {
    auto& centre = eng::NotificationCenter::getInstance();
    std::vector<std::string> heard;
    // One observer per code, under the name the module itself builds for that code and spot.
    for (int code = 0; code <= 4; ++code) {
        centre.addObserver(this, AdfurikunModule::notificationName(code, kInterstitial),
                           [&heard](const std::string& name, const std::string* object) {
                               // The object is null when the notification has no detail. For a
                               // failure it holds the reason, which is appended after a colon.
                               heard.push_back(object ? name + ":" + *object : name);
                           });
    }
    AdfurikunModule::onAdReadyCompleted(kInterstitial);
    AdfurikunModule::onAdShowCompleted(kInterstitial);
    AdfurikunModule::onAdCliclkCompleted(kInterstitial);
    AdfurikunModule::onAdCloseCompleted(kInterstitial);
    AdfurikunModule::onFailed(kInterstitial, "NETWORK");
    // Not ready: the failure is followed by a close.
    AdfurikunModule::onFailed(kInterstitial, "AD_NOT_READY");
    // Six SDK answers give seven notifications: the NETWORK failure stands alone, while
    // AD_NOT_READY brings its own close, so code waiting for a close is released.
    const std::string id = kInterstitial;
    EXPECT_THAT(heard, ElementsAre("ADFURIKUN_SPOT_DID_READY_" + id, "ADFURIKUN_SPOT_DID_SHOW_" + id,
                                   "ADFURIKUN_SPOT_DID_CLICK_" + id, "ADFURIKUN_SPOT_DID_CLOSE_" + id,
                                   "ADFURIKUN_SPOT_DID_FAIL_" + id + ":NETWORK",
                                   "ADFURIKUN_SPOT_DID_FAIL_" + id + ":AD_NOT_READY",
                                   "ADFURIKUN_SPOT_DID_CLOSE_" + id));
}

}  // namespace
