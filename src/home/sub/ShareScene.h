#pragma once

#include "home/sub/HomeSubScene.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace eng {
class Ref;
}

namespace mirel::scene::home::sub {

// Tell friends on LINE, Facebook or Twitter, or watch a reward video, for one hoihoi or one
// powder, at most once in each half of the local calendar day.
class ShareScene : public HomeSubScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    static constexpr int TAG_PANEL = 0x38000002;
    static constexpr int TAG_LEFT_FRAME = 0x38000003;
    static constexpr int TAG_LEFT_ITEM = 0x38000004;
    static constexpr int TAG_RIGHT_FRAME = 0x38000005;
    static constexpr int TAG_RIGHT_ITEM = 0x38000006;
    static constexpr int TAG_MENU = 0x38000007;
    static constexpr int TAG_LINE = 0x38000008;
    static constexpr int TAG_FACEBOOK = 0x38000009;
    static constexpr int TAG_TWITTER = 0x3800000a;
    static constexpr int TAG_MOVIE = 0x3800000b;
    static constexpr int TAG_PROMISE = 0x3800000c;
    static constexpr int TAG_PICTURE = 0x3800000d;

    // A reward is due on a later day of the year, in a later year, or in the other half-day
    // (0:00-11:59 against 12:00-23:59) than the last one.
    [[nodiscard]] static bool isRewardDue(const std::tm& now, int32_t lastYday, int32_t lastYear,
                                          int32_t lastHour);

    [[nodiscard]] const char* getGAScreenName() const override { return "おしえる"; }
    bool init() override;

    // The post's text, ending with the game's hashtag on its own line.
    [[nodiscard]] static std::string getPostMessage();

    void onTapLine(eng::Ref* sender);
    void onTapFacebook(eng::Ref* sender);
    void onTapTwitter(eng::Ref* sender);
    void onTapMovieReward(eng::Ref* sender);

    // The answers arrive later and may outlive the screen, so they touch only the saved game.
    // A post's answer (1 posted, 0 failed or cancelled): the reward step.
    static void dialogCallbackShare(int result);
    static void dialogCallbackMovieRewardConfirm(int answer);
    static void dialogCallbackMovieRewardResult(int code);

protected:
    ShareScene() = default;
};

}  // namespace mirel::scene::home::sub
