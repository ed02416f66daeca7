// The desktop's house ads, drawn over the game and answering as the ad SDK would.
#include "app/Settings.h"
#include "desktop/DesktopAds.h"
#include "desktop/DesktopJavaSide.h"
#include "platform/ads/AdfurikunModule.h"
#include "platform/ads/AdsManager.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fs/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Ads are asked for through AdsManager, as the game does, and answered by a DesktopJavaSide put
// behind JavaBridge. The tests then look for the ad's nodes in its layer, tap them, and check what
// the game gets back: notifications, reward codes or touches.
class DesktopAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setSearchPaths({MIREL_RESOURCES_DIR});
        auto& director = eng::Director::getInstance();
        director.reset();
        // The frame is half the design size, so a screen point such as (300, 200) covers twice
        // that distance in design units. Taps are given in screen points, banner sizes in design
        // units.
        director.setFrameSize(621, 1104);
        director.setDesignResolutionSize(1242, 2208);
        auto java = std::make_unique<DesktopJavaSide>();
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The bridge holds the object from then on, and TearDown takes it away, so m_java must not
        // be used after that.
        m_java = java.get();
        eng::JavaBridge::setBackend(std::move(java));
        AdsManager::reset();
        AdsManager::registerSpot();
        // The game beneath counts the touches that reach it.
        auto* scene = eng::Scene::create();
        auto* listener = eng::EventListenerTouchOneByOne::create();
        // The comma expression counts the touch and then returns true, which claims it.
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) { return ++m_gameTouches, true; };
        director.getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        director.runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        // The interstitial test's observers refer to a vector local to its body, which is gone by
        // now, so they must not outlive this reset.
        eng::NotificationCenter::getInstance().reset();
        eng::JavaBridge::setBackend(nullptr);
        AdsManager::reset();
    }
    static void frames(int count) {
        // Each step is a sixtieth of a second whatever the real time, so 60 frames are one second
        // of play.
        for (int i = 0; i < count; ++i) eng::Director::getInstance().mainLoop(1.f / 60);
    }
    // A tap on the middle of a node, or on a screen point.
    static void tap(const eng::Vec2& screen) {
        auto& director = eng::Director::getInstance();
        // Both events carry touch id 0 and are queued before the one frame runs, so press and
        // release arrive together as one finger's tap.
        director.queueTouches(eng::EventTouch::EventCode::BEGAN, {{0, screen}});
        director.queueTouches(eng::EventTouch::EventCode::ENDED, {{0, screen}});
        frames(1);
    }
    static eng::Vec2 screenOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        const eng::Vec2 world = node->convertToWorldSpace({size.width / 2, size.height / 2});
        return eng::Director::getInstance().getOpenGLView()->convertToScreen(world);
    }
    eng::Node* find(const char* name) {
        // Stays null when no node has the name, which is how the tests tell that an ad is gone.
        eng::Node* found = nullptr;
        m_java->ads().layer()->enumerateChildren("//" + std::string(name), [&found](eng::Node* n) {
            found = n;
            return true;
        });
        return found;
    }

    DesktopJavaSide* m_java = nullptr;
    int m_gameTouches = 0;
};

TEST_F(DesktopAdsTest, BannerSpansTheScreenAtTheBottomAndHidesOnRequest) {
    ASSERT_TRUE(AdsManager::showBanner(1, 0));
    frames(1);
    eng::Node* banner = find("adBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_NEAR(banner->getPosition().x, 0, 1);
    EXPECT_NEAR(banner->getPosition().y, 0, 3);
    EXPECT_NEAR(banner->getContentSize().width, 1242, 3);
    // 50 / 320 of the width, as the game reserves it.
    EXPECT_NEAR(banner->getContentSize().height, 1242 * 50.f / 320, 4);
    AdsManager::hideBanner();
    // No frame runs in between: the banner must be gone as soon as hideBanner() returns.
    EXPECT_EQ(find("adBanner"), nullptr);
}

TEST_F(DesktopAdsTest, InterstitialTakesEveryTouchUntilClosed) {
    std::vector<std::string> heard;
    const std::string id = app::Settings::kAdSpotInterstitial;
    // Code 2 gives the DID_SHOW name and code 4 the DID_CLOSE name expected below; heard keeps
    // them in the order they are posted.
    for (int code : {2, 4}) {
        eng::NotificationCenter::getInstance().addObserver(
            this, AdfurikunModule::notificationName(code, id),
            [&heard](const std::string& name, const std::string*) { heard.push_back(name); });
    }
    ASSERT_TRUE(AdsManager::showInterstitial());
    frames(1);
    tap({300, 200});
    EXPECT_EQ(m_gameTouches, 0);
    eng::Node* close = find("btnClose");
    ASSERT_NE(close, nullptr);
    tap(screenOf(close));
    frames(1);
    EXPECT_EQ(find("adInterstitial"), nullptr);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"ADFURIKUN_SPOT_DID_SHOW_" + id, "ADFURIKUN_SPOT_DID_CLOSE_" + id}));
    tap({300, 200});
    // The same point as before now reaches the game. A count of exactly 1 also shows that the tap
    // on the close button did not fall through to it.
    EXPECT_EQ(m_gameTouches, 1);
}

TEST_F(DesktopAdsTest, RewardVideoAnswersStartThenWatchedOrSkipped) {
    std::vector<int> codes;
    ASSERT_TRUE(AdsManager::showMovieReward([&codes](int code) { codes.push_back(code); }));
    // Runs the whole length of the video at 60 frames a second, with two frames to spare for the
    // closing answer.
    frames(static_cast<int>(DesktopAds::kVideoSeconds * 60) + 2);
    EXPECT_EQ(codes, (std::vector<int>{1, 2}));
    EXPECT_EQ(find("adVideo"), nullptr);

    codes.clear();
    ASSERT_TRUE(AdsManager::showMovieReward([&codes](int code) { codes.push_back(code); }));
    // Half a second in, the video must still be up and already offer its skip button.
    frames(30);
    eng::Node* skip = find("btnSkip");
    ASSERT_NE(skip, nullptr);
    tap(screenOf(skip));
    frames(1);
    EXPECT_EQ(codes, (std::vector<int>{1, 3})) << "a skip is a video closed early, no failure";
}

}  // namespace
