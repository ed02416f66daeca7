#pragma once

#include "street/ZActor.h"

class ZOldboy;

// Tamami, the heroine's helper: she kicks the zombies the player picks, and while no trap is
// set she waits at the left of the street with a balloon asking for one.
class ZTamami : public ZActor {
public:
    static constexpr int TAG_BALLOON = 1;
    static constexpr int TAG_LABEL = 2;
    static constexpr const char* SHEET = "img/tamami/tamami.plist";
    static constexpr float KICK_SECONDS = 0.25f;
    // She stops this far from the zombie on her own side.
    static constexpr float KICK_DISTANCE = 64.f;

    static ZTamami* create();
    bool init() override;

    // The depth rule; nothing is stored.
    using eng::Node::setPosition;
    void setPosition(const eng::Vec2& position) override;

    void playStopAnimation() override;
    void playWalkAnimation() override;
    // Her kick frame; from now on she takes the next kick.
    virtual void playAttackAnimation();

    // The balloon spot, 192 units in from the screen's left edge at the bottom of the street.
    [[nodiscard]] eng::Vec2 getTweetPosition() const;
    [[nodiscard]] float getTweetPositionX() const;
    [[nodiscard]] float getTweetPositionY() const;
    // Just off the screen's left edge.
    [[nodiscard]] eng::Vec2 getOutrangePosition() const;
    [[nodiscard]] float getOutrangePositionX() const;
    [[nodiscard]] float getOutrangePositionY() const;

    void tweetEnabled();
    void tweetDisabled();
    [[nodiscard]] bool isTrapTweet() const;
    [[nodiscard]] bool canPick() const { return !kicking; }
    // A change walks her to her balloon spot (true) or off the screen (false).
    void setTrapTweet(bool tweet);

    // Walks up to the zombie and kicks; `callback` runs at the kick.
    void attack(ZOldboy* zombie, Call callback);
    void gotoTweetPosition(float duration);
    void gotoOutrange(float duration);
    void attackComplete();

protected:
    ZTamami();
    ~ZTamami() override;

private:
    // Faces the way to `target` and walks there in `duration`; then `arrived`.
    void walkOver(const eng::Vec2& target, float duration, Call arrived);

    bool kicking = false;
    bool trapTweet = false;
};
