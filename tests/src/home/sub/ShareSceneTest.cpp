/*
 * Pins down when sharing the game or watching a reward video earns an item, and what the share
 * screen sends to Java on the way. The half-day rule is checked first as a plain function of two
 * times, then through the static callbacks that write rewards into the save. The button tests tap
 * the real menu, read the recorded Java calls and play the answer of the other side by hand.
 * Rewards are read back from the save as a sum over two items, so the tests hold whichever of the
 * two is given. The clock has to be set before a callback whose reward depends on the hour.
 */
#include "ScreenFixture.h"
#include "app/Settings.h"
#include "common/Popup.h"
#include "home/sub/ShareScene.h"
#include "platform/Alert.h"
#include "platform/FacebookModule.h"
#include "platform/LineModule.h"
#include "platform/TwitterModule.h"
#include "platform/ads/AdfurikunModule.h"
#include "platform/ads/AdfurikunSpotMovieReward.h"
#include "platform/ads/AdsManager.h"

#include "engine/platform/Dialogs.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>

namespace {

using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::ShareScene;

// A local time: day of year, years since 1900, hour.
std::tm at(int yday, int year, int hour) {
    // The day of year is written straight into the struct and never goes through mktime, which
    // would ignore it and work it out from month and day. The fields not set here stay zero.
    std::tm t{};
    t.tm_yday = yday;
    t.tm_year = year;
    t.tm_hour = hour;
    return t;
}

// One row of the calendar table. Of the earlier time only day of year, year and hour reach
// isRewardDue, the three values the save keeps.
struct DueCase {
    const char* name;
    std::tm last;  // the previous reward
    std::tm now;
    bool due;
};

class RewardDueTest : public ::testing::TestWithParam<DueCase> {};

TEST_P(RewardDueTest, FollowsTheHalfDays) {
    const DueCase& c = GetParam();
    EXPECT_EQ(ShareScene::isRewardDue(c.now, c.last.tm_yday, c.last.tm_year, c.last.tm_hour), c.due);
}

// Noon splits the day: hour 11 then 12 on the same day is due, 12 then 23 is not. A later day is
// due even in the same half, and so is day 364 of year 126 followed by day 0 of 127, where the day
// number falls but the year rises. With the clock set back, 14 to 9 on one day crosses noon and is
// due, while day 100 to day 99 in the same half is not. The all-zero time stands for a save with
// no reward yet.
INSTANTIATE_TEST_SUITE_P(
    Calendar, RewardDueTest,
    ::testing::Values(DueCase{"FirstShareEver", at(0, 0, 0), at(100, 126, 10), true},
                      DueCase{"SameMorning", at(100, 126, 10), at(100, 126, 11), false},
                      DueCase{"Afternoon", at(100, 126, 11), at(100, 126, 12), true},
                      DueCase{"SameAfternoon", at(100, 126, 12), at(100, 126, 23), false},
                      DueCase{"AfterMidnight", at(100, 126, 23), at(101, 126, 0), true},
                      DueCase{"NextDayEarlierSameHalf", at(100, 126, 10), at(101, 126, 9), true},
                      DueCase{"ClockSetBackToMorning", at(100, 126, 14), at(100, 126, 9), true},
                      DueCase{"ClockSetBackADaySameHalf", at(100, 126, 14), at(99, 126, 15), false},
                      DueCase{"NewYear", at(364, 126, 20), at(0, 127, 1), true},
                      DueCase{"NewYearSameHalf", at(364, 126, 20), at(0, 127, 21), true}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The share screen on a running scene, with the clock at a chosen local time.
class ShareSceneTest : public test::ScreenFixture {
protected:
    // Sets the device clock to that local time of 10 June 2026.
    static void setLocal(int day, int hour, int minute) {
        // Months count from 0, so 5 is June, and years from 1900, so 126 is 2026.
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 5;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        // A negative value lets mktime find out whether summer time applies, so the hour asked for
        // is the local hour in any time zone.
        t.tm_isdst = -1;
        eng::Clock::set({static_cast<int64_t>(std::mktime(&t)), 0});
    }
    // Units of both reward items received so far.
    static int received() {
        // Summing both items keeps the test independent of which one the reward turned out to be.
        return svd().getTrapRecord(ITEM_POWDER)->received + svd().getTrapRecord(ITEM_HOIHOI)->received;
    }
    // Stock is a separate field from the received count, and a reward has to raise both.
    static int held() {
        return svd().getTrapRecord(ITEM_POWDER)->stock + svd().getTrapRecord(ITEM_HOIHOI)->stock;
    }
    // Looks only at direct children of the scene, where the reward popup is added. The comparison
    // with nullptr adds 1 for each popup and 0 for other nodes.
    [[nodiscard]] int popups() const {
        int count = 0;
        for (eng::Node* child : scene()->getChildren()) count += dynamic_cast<Popup*>(child) != nullptr;
        return count;
    }
};

// Three successful posts at 10:00, 11:30 and 12:05 give totals of 1, 1 and 2: the second falls in
// the same half-day as the first, the third is past noon.
TEST_F(ShareSceneTest, APostRewardsOncePerHalfDay) {
    setLocal(10, 10, 0);
    ShareScene::dialogCallbackShare(1);
    EXPECT_EQ(received(), 1);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(svd().m_Data.shareHour, 10);

    setLocal(10, 11, 30);
    ShareScene::dialogCallbackShare(1);
    EXPECT_EQ(received(), 1) << "same half-day";
    // The one popup counted here is still the one from 10:00.
    EXPECT_EQ(popups(), 1) << "nothing shown for no reward";

    setLocal(10, 12, 5);
    ShareScene::dialogCallbackShare(1);
    EXPECT_EQ(received(), 2);
    EXPECT_EQ(held(), 2);
}

TEST_F(ShareSceneTest, AFailedPostRewardsNothing) {
    setLocal(10, 10, 0);
    ShareScene::dialogCallbackShare(0);
    EXPECT_EQ(received(), 0);
    // A year of 0 means no reward time was stored, so a failed post does not use up the half-day.
    EXPECT_EQ(svd().m_Data.shareYear, 0);
}

TEST_F(ShareSceneTest, TheRewardShowsTheItemInAPopup) {
    setLocal(10, 10, 0);
    ShareScene::dialogCallbackShare(1);
    ASSERT_EQ(popups(), 1);
    Popup* popup = nullptr;
    // The count asserted above guarantees that this loop finds exactly one popup, so the pointer
    // is set before it is used below.
    for (eng::Node* child : scene()->getChildren()) {
        if (auto* p = dynamic_cast<Popup*>(child)) popup = p;
    }
    // The save tells which item was given, and the expected text is built from that.
    const bool powder = svd().getTrapRecord(ITEM_POWDER)->received == 1;
    frames(120);  // the window opens after 1.5 s
    auto* text =
        dynamic_cast<eng::Label*>(popup->getChildByTag(Popup::TAG_WINDOW)->getChildByTag(Popup::TAG_TEXT));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(),
              std::string(powder ? "ゾンビパウダー" : "おっさんホイホイ") + "を\n手に入れました");
}

// Through the screen's own buttons, as a player posts: LINE with text and link only.
TEST_F(ShareSceneTest, TheLineButtonPostsAndItsSuccessRewards) {
    setLocal(10, 10, 0);
    auto* screen = open(SceneTag::Share);
    ASSERT_NE(screen, nullptr);
    frame();
    tapItem(screen->getChildByTag(ShareScene::TAG_PANEL)
                ->getChildByTag(ShareScene::TAG_MENU)
                ->getChildByTag(ShareScene::TAG_LINE));
    EXPECT_THAT(javaCalls("postMessage"),
                ::testing::ElementsAre("postMessage(\"" + ShareScene::getPostMessage() + "\", \"" +
                                       app::Settings::kWebUrl + "\")"));
    // The tap only sends the post. The reward hangs on the success answer, which the test plays in
    // place of Java.
    LineModule::nativeOnSuccess();
    EXPECT_EQ(received(), 1);
}

// Facebook and Twitter carry the heroine's picture, saved before the post leaves.
TEST_F(ShareSceneTest, FacebookAndTwitterPostThePicture) {
    auto* screen = open(SceneTag::Share);
    ASSERT_NE(screen, nullptr);
    frame();
    eng::Node* menu = screen->getChildByTag(ShareScene::TAG_PANEL)->getChildByTag(ShareScene::TAG_MENU);
    for (int tag : {ShareScene::TAG_FACEBOOK, ShareScene::TAG_TWITTER}) {
        // Without clearing, the Twitter round would find the Facebook post still recorded and stop
        // waiting at once.
        m_java->calls.clear();
        tapItem(menu->getChildByTag(tag));
        // The picture has to be on disk before the post goes out, so the call may come some frames
        // after the tap.
        ASSERT_TRUE(runUntil([&] { return !javaCalls("postMessage").empty(); }, 10)) << tag;
        const auto& args = m_java->calls.back().args;
        // Stops here if the count is wrong, because the third argument, the picture's path, is
        // read below.
        ASSERT_EQ(args.size(), 3u);
        EXPECT_EQ(*std::get<std::optional<std::string>>(args[0]), ShareScene::getPostMessage());
        const std::string image = *std::get<std::optional<std::string>>(args[2]);
        EXPECT_TRUE(image.ends_with("screenshot.png")) << image;
        EXPECT_TRUE(std::filesystem::exists(image));
    }
    // Twitter comes last in the loop, so the latest call must belong to its class.
    EXPECT_EQ(m_java->calls.back().classPath.find("twitter") != std::string::npos, true);
}

// Without the picture Twitter gets the message without its hashtag line.
TEST_F(ShareSceneTest, TwitterWithoutAPicturePostsTheMessageAlone) {
    auto* screen = open(SceneTag::Share);
    ASSERT_NE(screen, nullptr);
    screen->removeChildByTag(ShareScene::TAG_PICTURE);
    auto* share = dynamic_cast<ShareScene*>(screen);
    // Called directly and with no frame run afterwards: with no picture to save, the post must
    // leave at once.
    share->onTapTwitter(nullptr);
    ASSERT_EQ(javaCalls("postMessage").size(), 1u);
    const std::string text = *std::get<std::optional<std::string>>(m_java->calls.back().args[0]);
    EXPECT_EQ(text, "女子高校生ゾンビが愛したのは…！？\n新しいとびらを開くゲームはこちら！");
}

TEST_F(ShareSceneTest, ButtonsSpreadOutWhenVideosAreOff) {
    // The flag has to be set before the screen opens, since the menu is laid out without the video
    // button then. Clearing it later needs a second open to show, and Facebook's button moves from
    // x 545 to 431 to make room.
    app::App::m_Instance->m_NoMovieRewardAd = 1;
    auto* screen = open(SceneTag::Share);
    ASSERT_NE(screen, nullptr);
    eng::Node* menu = screen->getChildByTag(ShareScene::TAG_PANEL)->getChildByTag(ShareScene::TAG_MENU);
    EXPECT_EQ(menu->getChildByTag(ShareScene::TAG_MOVIE), nullptr);
    EXPECT_FLOAT_EQ(menu->getChildByTag(ShareScene::TAG_FACEBOOK)->getPosition().x, 545);
    app::App::m_Instance->m_NoMovieRewardAd = 0;
    screen = open(SceneTag::Share);
    menu = screen->getChildByTag(ShareScene::TAG_PANEL)->getChildByTag(ShareScene::TAG_MENU);
    EXPECT_NE(menu->getChildByTag(ShareScene::TAG_MOVIE), nullptr);
    EXPECT_FLOAT_EQ(menu->getChildByTag(ShareScene::TAG_FACEBOOK)->getPosition().x, 431);
}

struct VideoCase {
    int code;
    int rewards;
    bool failureMessage;
};

// The base fixture takes no parameter, so WithParamInterface is mixed in to let TEST_P use it.
class MovieRewardTest : public ShareSceneTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(MovieRewardTest, TheVideoResultDecides) {
    const VideoCase& c = GetParam();
    setLocal(10, 10, 0);
    ShareScene::dialogCallbackMovieRewardResult(c.code);
    EXPECT_EQ(received(), c.rewards);
    const auto boxes = messageBoxes();
    // Compares presence with the expected flag, so a row with false also fails when the message
    // does appear.
    EXPECT_EQ(std::find(boxes.begin(), boxes.end(), "動画広告の再生に失敗しました") != boxes.end(),
              c.failureMessage);
}

// The whole way: the SDK asked to play, its answers 1 and then 2 bringing one reward.
TEST_F(ShareSceneTest, AWatchedVideoThroughTheAdSdkGrantsOneReward) {
    AdsManager::registerSpot();
    setLocal(10, 10, 0);
    // Drops calls made while registering, so the count below covers only the confirmed request.
    m_java->calls.clear();
    ShareScene::dialogCallbackMovieRewardConfirm(1);
    ASSERT_EQ(javaCalls("showMovieReward").size(), 1u);
    AdfurikunModule::nativeOnMovieRewardStartPlaying(app::Settings::kAdSpotMovieReward);
    // The start of playback arrives as an answer too, but must not pay out.
    EXPECT_EQ(received(), 0);
    AdfurikunModule::nativeOnMovieRewardFinishedPlaying(app::Settings::kAdSpotMovieReward);
    EXPECT_EQ(received(), 1);
    EXPECT_TRUE(messageBoxes().empty());
}

// Code 2 is the only one here that pays and code 0 the only one that shows the failure message; 1
// and 3 do neither.
INSTANTIATE_TEST_SUITE_P(Codes, MovieRewardTest,
                         ::testing::Values(VideoCase{1, 0, false}, VideoCase{2, 1, false},
                                           VideoCase{0, 0, true}, VideoCase{3, 0, false}));

// What the ad SDK answers, as a player sees it: a video closed early (the close with no result)
// brings no reward and no failure message; the close that follows a result changes nothing.
TEST_F(ShareSceneTest, AVideoClosedEarlyIsNoFailureAndACloseAfterTheResultChangesNothing) {
    const std::string spot = app::Settings::kAdSpotMovieReward;
    struct Case {
        const char* name;
        std::function<void()> answers;  // after the start
        int rewards;
        bool failureMessage;
    } cases[] = {
        {"closed early", [&] { AdfurikunModule::onAdCloseCompleted(spot); }, 0, false},
        {"watched, then closed",
         [&] {
             AdfurikunModule::nativeOnMovieRewardFinishedPlaying(spot);
             AdfurikunModule::onAdCloseCompleted(spot);
         },
         1, false},
        {"failed, then closed",
         [&] {
             AdfurikunModule::nativeOnMovieRewardFailedPlaying(spot);
             AdfurikunModule::onAdCloseCompleted(spot);
         },
         0, true},
    };
    AdsManager::registerSpot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLocal(10, 10, 0);
        // The cases share one test, so message boxes left by an earlier case must not count for
        // this one.
        eng::Dialogs::getInstance().reset();
        // The save carries over from case to case, so only the difference belongs to this one.
        const int before = received();
        ShareScene::dialogCallbackMovieRewardConfirm(1);
        AdfurikunModule::nativeOnMovieRewardStartPlaying(spot);
        c.answers();
        EXPECT_EQ(received() - before, c.rewards);
        const auto boxes = messageBoxes();
        EXPECT_EQ(std::find(boxes.begin(), boxes.end(), "動画広告の再生に失敗しました") != boxes.end(),
                  c.failureMessage);
        // The screen no longer waits for an answer (and has its music back).
        auto* video = dynamic_cast<AdfurikunSpotMovieReward*>(AdsManager::getSpot(spot.c_str()));
        ASSERT_NE(video, nullptr);
        EXPECT_FALSE(video->isWaiting());
    }
}

// No video to be had (no reward spot): the question's "はい" ends in the failure message, not a
// stuck loading screen.
TEST_F(ShareSceneTest, AVideoThatCannotPlayIsAFailure) {
    // Answering 0 declines the question, so neither a video nor a message may follow. Only the 1
    // below tries to play.
    ShareScene::dialogCallbackMovieRewardConfirm(0);
    EXPECT_TRUE(messageBoxes().empty());
    ShareScene::dialogCallbackMovieRewardConfirm(1);
    EXPECT_THAT(messageBoxes(), ::testing::ElementsAre("動画広告の再生に失敗しました"));
    EXPECT_EQ(received(), 0);
}

}  // namespace
