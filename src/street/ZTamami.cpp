/*
 * Moves one actor between a balloon spot inside the left edge, a point just off the screen and the
 * side of a zombie. Each trip drops the running actions and starts one new sequence, whose last
 * call decides what comes next. After a kick, attackComplete() reads trapTweet to send her to the
 * balloon or away, and setTrapTweet() goes through the same function. While kicking is set, a
 * change of trapTweet is only stored and takes effect when the kick's sequence ends.
 */
#include "street/ZTamami.h"

#include "common/NodeHelpers.h"
#include "street/ActorSheets.h"
#include "street/ZOldboy.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

#include <vector>

namespace {

constexpr const char* kWalk = "tamami_02.png";
constexpr const char* kStop = "tamami_01.png";
constexpr const char* kKick = "tamami_04.png";
constexpr float kWalkDelay = 0.25f;

constexpr float kTweetInset = 192.f;
constexpr float kOutrange = 64.f;
// Two units above or below the zombie, so she is drawn on the right side of him.
constexpr float kKickHeight = 2.f;
constexpr float kReturnSeconds = 0.25f;
constexpr float kWalkInSeconds = 1.f;

constexpr const char* kBalloonFrame = "tamami_windows01.png";
constexpr const char* kReminder = "新しい罠を\n置きましょう";
constexpr float kReminderBottom = 8.f;
constexpr float kReminderSize = 28.f;
constexpr float kReminderLineHeight = 32.f;
constexpr int kOnTop = 0x7fffffff;

}  // namespace

ZTamami::ZTamami() {
    if (!loadSheetOnce(SHEET)) return;
    cacheAnimation(kWalk, {"tamami_02.png", "tamami_03.png"}, kWalkDelay, LOOP_FOREVER);
    cacheAnimation(kStop, {kStop}, 1.f, 1);
    cacheAnimation(kKick, {kKick}, 1.f, 1);
}

ZTamami::~ZTamami() {
    eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(SHEET);
}

bool ZTamami::init() {
    if (!ZActor::init()) return false;
    setPosition(getVisibleArea().getMinX(), -getActiveArea().getMaxY());
    eng::Sprite* balloon =
        CreateSpriteFrame(this, TAG_BALLOON, kBalloonFrame, {0, 0}, eng::Vec2::ANCHOR_MIDDLE_BOTTOM, 1.f);
    // A missing balloon does not fail init; she works without it, which is why the later lookups
    // by tag check for null.
    if (!balloon) return true;
    if (eng::Label* label = CreateLabelWithDefaultTTF(
            balloon, TAG_LABEL, {balloon->getContentSize().width * 0.5f, kReminderBottom},
            eng::Vec2::ANCHOR_MIDDLE_BOTTOM, kReminderSize, eng::Color4B(255, 0, 0, 255), kReminder)) {
        label->setLineHeight(kReminderLineHeight);
        label->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::BOTTOM);
    }
    balloon->setLocalZOrder(kOnTop);
    balloon->setVisible(false);
    return true;
}

void ZTamami::setPosition(const eng::Vec2& position) {
    placeWithDepth(position);
}

void ZTamami::playStopAnimation() {
    playAnimation(kStop);
}

void ZTamami::playWalkAnimation() {
    playAnimation(kWalk);
}

void ZTamami::playAttackAnimation() {
    playAnimation(kKick);
    // Cleared at the kick frame, not at the end of the sequence. If it stayed set, the closing
    // attackComplete() would return early and she would never leave the spot.
    kicking = false;
}

eng::Vec2 ZTamami::getTweetPosition() const {
    return {getTweetPositionX(), getTweetPositionY()};
}

float ZTamami::getTweetPositionX() const {
    return getVisibleArea().getMinX() + kTweetInset;
}

float ZTamami::getTweetPositionY() const {
    return -getActiveArea().getMaxY();
}

eng::Vec2 ZTamami::getOutrangePosition() const {
    return {getOutrangePositionX(), getOutrangePositionY()};
}

float ZTamami::getOutrangePositionX() const {
    return getVisibleArea().getMinX() - kOutrange;
}

float ZTamami::getOutrangePositionY() const {
    return -getActiveArea().getMaxY();
}

void ZTamami::tweetEnabled() {
    if (eng::Node* balloon = getChildByTag(TAG_BALLOON)) balloon->setVisible(true);
}

void ZTamami::tweetDisabled() {
    if (eng::Node* balloon = getChildByTag(TAG_BALLOON)) balloon->setVisible(false);
}

bool ZTamami::isTrapTweet() const {
    const eng::Node* balloon = getChildByTag(TAG_BALLOON);
    // Wanting the balloon is not enough: this stays false while she is still walking to her spot,
    // because the balloon shows only on arrival.
    return trapTweet && balloon && balloon->isVisible();
}

void ZTamami::setTrapTweet(bool tweet) {
    // A repeated value must not restart her walk.
    if (tweet == trapTweet) return;
    trapTweet = tweet;
    attackComplete();
}

void ZTamami::walkOver(const eng::Vec2& target, float duration, Call arrived) {
    // Dropping the old trip also drops its arrival call, so a walk off the screen that is turned
    // back halfway does not hide her later.
    stopAllActions();
    face(isTowardRight(target));
    playWalkAnimation();
    runAction(eng::Sequence::create(eng::MoveTo::create(duration, target),
                                    eng::CallFunc::create(std::move(arrived))));
}

void ZTamami::gotoTweetPosition(float duration) {
    walkOver(getTweetPosition(), duration, [this] {
        playStopAnimation();
        flipRight();
        tweetEnabled();
    });
}

void ZTamami::gotoOutrange(float duration) {
    // The balloon keeps its own visibility and goes with her.
    walkOver(getOutrangePosition(), duration, [this] { hide(); });
}

void ZTamami::attackComplete() {
    if (!isVisible()) {
        setVisible(true);
        // From 64 units outside the edge to 192 inside it is 256 units, walked in one second.
        setPosition(getOutrangePositionX(), getTweetPositionY());
        gotoTweetPosition(kWalkInSeconds);
        return;
    }
    if (kicking) return;
    if (trapTweet) {
        gotoTweetPosition(kReturnSeconds);
    } else {
        gotoOutrange(kReturnSeconds);
    }
}

void ZTamami::attack(ZOldboy* zombie, Call callback) {
    if (!zombie) return;
    // Set before anything moves, so canPick() refuses another zombie during the approach.
    kicking = true;
    stopAllActions();
    // This has to come before her position is read below, since the side and the offset depend on
    // where she starts.
    if (!isVisible()) {
        setVisible(true);
        setPosition(getOutrangePosition());
    }
    const eng::Vec2 at = zombie->getPosition();
    const eng::Vec2 here = getPosition();
    float dx = -KICK_DISTANCE;
    if (at.x < here.x) {
        flipLeft();
        dx = KICK_DISTANCE;
    } else {
        flipRight();
    }
    // With her at (100, -400) and the zombie at (300, -200), dx is -64 and dy is -2, so she stops
    // at (236, -202) facing right.
    const float dy = at.y <= here.y ? kKickHeight : -kKickHeight;
    playWalkAnimation();
    tweetDisabled();

    std::vector<eng::FiniteTimeAction*> steps{eng::MoveTo::create(KICK_SECONDS, at + eng::Vec2(dx, dy)),
                                              eng::CallFunc::create([this] { playAttackAnimation(); })};
    // The callback runs a quarter of a second in, just after the kick frame, when canPick() is
    // already true again; attackComplete() follows a quarter of a second later.
    if (callback) steps.push_back(eng::CallFunc::create(std::move(callback)));
    steps.push_back(eng::DelayTime::create(KICK_SECONDS));
    steps.push_back(eng::CallFunc::create([this] { attackComplete(); }));
    runAction(eng::Sequence::create(steps));
}
