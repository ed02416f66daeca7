/*
 * Runs one old man on the street as a state machine whose state lives in a record handed in at
 * creation. entry() fills that record and starts the walk, bitten() and crouch() stop him and set
 * a countdown, the timer turns him into a zombie, and picking() sends him flying until he is free
 * for another entry(). The status and position are written to the record as they change, so init()
 * can resume from it. Dragging and sliding share two guards: dragging holds back the recording of
 * positions, and adjustAction bars a new drag or slide while one slide runs.
 */
#include "street/ZOldboy.h"

#include "app/svd/SvdTime.h"
#include "framework/sys/Saturate.h"
#include "home/HomeEvents.h"
#include "street/ActorSheets.h"
#include "street/BloodEffect.h"
#include "street/PopupTimer.h"
#include "street/Shake.h"
#include "street/StreetRandom.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/Sprite.h"

#include <cmath>
#include <numbers>

namespace {

// The id is padded to two digits: old man 7 walks with oldboy_07_walk1.png and
// oldboy_07_walk2.png.
constexpr const char* kSheet = "img/oldboy/oldboy_%02d.plist";
constexpr const char* kWalk1 = "oldboy_%02d_walk1.png";
constexpr const char* kWalk2 = "oldboy_%02d_walk2.png";
constexpr const char* kStop = "oldboy_%02d_stop.png";
constexpr const char* kAttacked = "oldboy_%02d_attacked.png";
constexpr const char* kCrouch = "oldboy_%02d_crouch.png";
constexpr const char* kZombieSheet = "img/zombie/zombie_%02d.plist";
constexpr const char* kZombie = "zombie_%02d.png";

// Entering: x along the top edge.
constexpr float kAppearMinX = -64.f;
constexpr float kAppearMaxX = 256.f;
// Each leg heads down and to the right.
constexpr float kMinTurnDegrees = 3.f;
constexpr float kMaxTurnDegrees = 35.f;
// These multiply the walking time, not the speed, so 0.9 is the quicker walk.
constexpr float kMinPace = 0.9f;
constexpr float kMaxPace = 1.1f;
constexpr float kMinPause = 1.f;
constexpr float kMaxPause = 5.f;
// The intersection is taken with a line this long either way, as good as infinite.
constexpr float kFar = 8192.f;

constexpr float kShakeSeconds = 0.1f;
constexpr float kShakeStrength = 5.f;
constexpr float kShakePause = 1.f;
constexpr float kPulseUp = 1.1f;
constexpr float kPulseDown = 0.9f;
constexpr float kSpinDegrees = 720.f;
// Where a kicked zombie lands: this far inside the top-right corner of the screen.
constexpr float kCornerInset = 64.f;

// Where the line through a and b crosses the line through c and d; (0, 0) when parallel.
eng::Vec2 intersection(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c, const eng::Vec2& d) {
    // Solves a + r * t on the other line with cross products. For a (0, 0), b (100, -100) and a
    // level line at y -50 running from x -8192 to 8192, t is 819200 / 1638400 = 0.5, which gives
    // (50, -50). t is not limited to 0..1, so the crossing may lie beyond b.
    const eng::Vec2 r = b - a;
    const eng::Vec2 s = d - c;
    const float denominator = r.x * s.y - r.y * s.x;
    if (denominator == 0.f) return eng::Vec2::ZERO;
    const float t = ((c.x - a.x) * s.y - (c.y - a.y) * s.x) / denominator;
    return a + r * t;
}

// Whole seconds from a to b.
}  // namespace

ZOldboy* ZOldboy::create(ZOldboyState* state) {
    return eng::create<ZOldboy>(state);
}

bool ZOldboy::init(ZOldboyState* record) {
    if (!record || !ZActor::init()) return false;
    // Only the pointer is kept and later changes are written through it, so the record must
    // outlive the actor. It is set before setPosition(), which then also stores the corrected
    // position.
    state = record;
    setName(NODE_NAME);
    setPosition(insideStreet(state->x, state->y));
    flipRight();
    // Must exist before the switch below, since the methods it calls use the timer without
    // checking it.
    timer = PopupTimer::create();
    if (!timer) return false;
    timer->setPosition(0, TIMER_HEIGHT);
    timer->setVisible(false);
    addChild(timer);
    switch (state->status) {
        case OldboyStatus::CROUCH:
            toCrouch();
            break;
        case OldboyStatus::ZOMBIE:
            toZombie();
            break;
        case OldboyStatus::NORMAL:
            toNormal();
            break;
        // A record stored in mid-flight also ends here: the kick is not replayed and he simply
        // becomes free.
        default:
            toFree();
            break;
    }
    return true;
}

std::string ZOldboy::oldboySheet(int oldboyId) {
    return formatName(kSheet, oldboyId);
}

std::string ZOldboy::zombieSheet(int zombieId) {
    return formatName(kZombieSheet, zombieId);
}

void ZOldboy::loadOldboy(int oldboyId) {
    if (!loadSheetOnce(oldboySheet(oldboyId))) return;
    // An animation is cached under the name of its first frame, so the path getters below return
    // one string that serves both as a frame name and as an animation name.
    cacheAnimation(formatName(kWalk1, oldboyId), {formatName(kWalk1, oldboyId), formatName(kWalk2, oldboyId)},
                   0.6f, LOOP_FOREVER);
    for (const char* still : {kStop, kAttacked, kCrouch})
        cacheAnimation(formatName(still, oldboyId), {formatName(still, oldboyId)}, 1.f, 1);
}

std::string ZOldboy::getOldboyStopPath(int oldboyId) {
    loadOldboy(oldboyId);
    return formatName(kStop, oldboyId);
}

std::string ZOldboy::getOldboyWalkPath(int oldboyId) {
    loadOldboy(oldboyId);
    return formatName(kWalk1, oldboyId);
}

std::string ZOldboy::getOldboyBittenPath(int oldboyId) {
    loadOldboy(oldboyId);
    return formatName(kAttacked, oldboyId);
}

std::string ZOldboy::getOldboyCrouchPath(int oldboyId) {
    loadOldboy(oldboyId);
    return formatName(kCrouch, oldboyId);
}

void ZOldboy::loadZombie(int zombieId) {
    loadSheetOnce(zombieSheet(zombieId));
}

std::string ZOldboy::getZombieStopPath(int zombieId) {
    loadZombie(zombieId);
    return formatName(kZombie, zombieId);
}

void ZOldboy::setPosition(const eng::Vec2& position) {
    // A flying zombie keeps the depth it had.
    if (state && state->status == OldboyStatus::VANISH) {
        Node::setPosition(position);
    } else {
        placeWithDepth(position);
    }
    // During a drag the record keeps the last settled position; adjustPositionComplete() stores
    // the new one once he is back inside the street.
    if (state && !dragging) {
        state->x = position.x;
        state->y = position.y;
    }
}

void ZOldboy::playStopAnimation() {
    if (state) playAnimation(getOldboyStopPath(state->oldboyId));
}

void ZOldboy::playWalkAnimation() {
    if (state) playAnimation(getOldboyWalkPath(state->oldboyId));
}

void ZOldboy::playBittenAnimation() {
    if (state) playAnimation(getOldboyBittenPath(state->oldboyId));
}

void ZOldboy::playCrouchAnimation() {
    if (state) playAnimation(getOldboyCrouchPath(state->oldboyId));
}

bool ZOldboy::isFree() const {
    return state->status == OldboyStatus::FREE;
}

bool ZOldboy::isNormal() const {
    return state->status == OldboyStatus::NORMAL;
}

bool ZOldboy::isCrouch() const {
    return state->status == OldboyStatus::CROUCH;
}

bool ZOldboy::isZombie() const {
    return state->status == OldboyStatus::ZOMBIE;
}

bool ZOldboy::isTouch(const eng::Touch* touch) const {
    // Free and flying ones can't be touched.
    if (!touch || !(isNormal() || isCrouch() || isZombie())) return false;
    return getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
}

// The ids must be in the record before toNormal(), which picks the pictures by them, and he must
// stand at the top before it plans the leg from there. The duration is only stored here; crouch()
// turns it into an end time.
void ZOldboy::entry(int trapId, int oldboyId, int zombieId, int duration) {
    state->trapId = trapId;
    state->oldboyId = oldboyId;
    state->zombieId = zombieId;
    state->duration = duration;
    setAppearPosition();
    toNormal();
}

void ZOldboy::bitten() {
    playBittenAnimation();
    stopMove();
    // stopMove() also stops a slide in progress, whose callback would have cleared this. Left set,
    // it would block every later drag and adjustment.
    adjustAction = nullptr;
}

void ZOldboy::crouch() {
    state->startTime = app::svd::now();
    // The addition saturates, so a huge duration can't wrap round to an end before the start.
    state->endTime =
        SvdTime{ruk::sys::saturatingAdd(state->startTime.sec, state->duration), state->startTime.usec};
    toBitten();
}

void ZOldboy::picking() {
    unscheduleAllCallbacks();
    toVanish();
}

void ZOldboy::setAppearPosition() {
    // The visible area counts y downwards, hence the minus. His feet are on the top edge, so his
    // picture starts above the screen.
    setPosition(randomRange(kAppearMinX, kAppearMaxX), -getVisibleArea().getMinY());
}

// Undoes the zombie's pulse and the flight's anchor, offset and rotation, so that the sprite can
// serve the next old man.
void ZOldboy::resetSprite() {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE_BOTTOM);
    sprite->setPosition(0, 0);
    sprite->setRotation(0);
    sprite->setScale(scale);
}

// Plans one leg and passes itself as the move's last callback, so he keeps walking until something
// stops his move.
void ZOldboy::toNormal() {
    state->status = OldboyStatus::NORMAL;
    resetSprite();
    setOpacity(255);

    const eng::Rect& visible = getVisibleArea();
    const float height = sprite ? sprite->getBoundingBox().size.height : 0.f;
    // A full sprite height below the bottom edge, since his position is at his feet: with the edge
    // at 960 and a height of 200 this is -1160, where his head has just left the screen.
    const float exitY = -(visible.getMaxY() + height);
    if (getPositionY() <= exitY) setAppearPosition();

    const float distance = randomRange(visible.size.width / 2, visible.size.width);
    const float turn = randomRange(kMinTurnDegrees, kMaxTurnDegrees) * std::numbers::pi_v<float> / 180.f;
    // (0, -distance) turned counter-clockwise: down and to the right.
    eng::Vec2 step{distance * std::sin(turn), -distance * std::cos(turn)};
    const eng::Vec2 from = getPosition();
    eng::Vec2 target = from + step;
    // Every leg ends one unit past the exit line, so the next one starts at the top again.
    const eng::Vec2 cross = intersection(from, target, {-kFar, exitY}, {kFar, exitY});
    // The drawn distance only gives a direction; the leg is stretched or cut to the exit line.
    // From (100, 0) with step (50, -100) and the exit at -1160, the target is (680, -1161). The
    // step is recomputed because the duration depends on it: about 1298 units, or 11.7 to 14.3
    // seconds. A zero result means no crossing, and the drawn target stays.
    if (cross != eng::Vec2::ZERO) {
        target = {cross.x, cross.y - 1.f};
        step = target - from;
    }
    const float duration = step.length() * WALK_SECONDS_PER_UNIT * randomRange(kMinPace, kMaxPace);
    const float delay = randomRange(kMinPause, kMaxPause);
    moveTo(
        target, duration, delay, [this] { playWalkAnimation(); }, [this] { toNormal(); });

    setVisible(true);
    timer->stop();
}

void ZOldboy::toBitten() {
    // The status is already CROUCH while the bitten picture still shows, so a record reloaded
    // during this pause resumes in the countdown.
    state->status = OldboyStatus::CROUCH;
    stopMove();
    adjustAction = nullptr;
    runAction(eng::Sequence::create(eng::DelayTime::create(BITTEN_SECONDS),
                                    eng::CallFunc::create([this] { toCrouch(); })));
}

void ZOldboy::toCrouch() {
    state->status = OldboyStatus::CROUCH;
    playCrouchAnimation();
    stopMove();
    adjustAction = nullptr;
    // Comes after stopMove(), which would otherwise cancel the slide this may start.
    adjustPosition(getPosition());

    // The countdown's length, not the time left.
    const int64_t length = app::svd::wholeSeconds(state->startTime, state->endTime);
    // Added after the crouch animation, because playing an animation first stops all the sprite's
    // actions. A length of 1 counts down without shaking; below 1 he turns at once.
    if (length > 1 && sprite) {
        sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
            Shake::create(kShakeSeconds, kShakeStrength), eng::DelayTime::create(kShakePause))));
    }
    setVisible(true);
    getEventDispatcher()->dispatchCustomEvent(mirel::event::CROUCH_OLDBOY);

    if (length < 1) {
        toZombie();
        return;
    }
    timer->setVisible(true);
    timer->start(&state->endTime, [this] { toZombie(); });
}

void ZOldboy::toZombie() {
    state->status = OldboyStatus::ZOMBIE;
    // Ends the shake and the crouch animation, but not a slide on the actor, which runs on to its
    // end.
    stopAnimation();
    flipLeft();
    adjustPosition(getPosition());
    if (sprite) {
        // With the base scale of 2 he swells to 2.2 in two seconds and shrinks to 1.8 in the next
        // two.
        sprite->setSpriteFrame(getZombieStopPath(state->zombieId));
        // The pulse takes as many seconds as the base scale is large.
        sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(scale, kPulseUp * scale), eng::ScaleTo::create(scale, kPulseDown * scale))));
    }
    setVisible(true);
    timer->stop();
}

void ZOldboy::toVanish() {
    state->status = OldboyStatus::VANISH;
    if (sprite) {
        // He spins about his middle instead of his feet; toFree() restores this through
        // resetSprite().
        sprite->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        sprite->setPosition(0, sprite->getContentSize().height * 0.5f);
        // Two whole turns, ending at 720 degrees.
        sprite->runAction(eng::RotateBy::create(VANISH_SECONDS, kSpinDegrees - sprite->getRotation()));
    }
    const eng::Rect& visible = getVisibleArea();
    // On a visible area of 640 by 960 starting at (0, 0), this is (576, -64).
    const eng::Vec2 corner{visible.getMaxX() - kCornerInset, -visible.getMinY() - kCornerInset};
    runAction(eng::Sequence::create(eng::MoveTo::create(VANISH_SECONDS, corner),
                                    eng::CallFunc::create([this] { showBlood(); }),
                                    eng::CallFunc::create([this] { toFree(); })));
    setVisible(true);
    timer->stop();
    getEventDispatcher()->dispatchCustomEvent(mirel::event::KICKED_ZOMBIE);
}

void ZOldboy::showBlood() {
    eng::Node* layer = getParent();
    if (!layer) return;
    const eng::Rect& visible = getVisibleArea();
    // Run on the layer, not on the actor, who is hidden and made free right after this call.
    layer->runAction(BloodEffect::createWithPosition({visible.getMaxX(), -visible.getMinY()}));
}

void ZOldboy::toFree() {
    hide();
    state->status = OldboyStatus::FREE;
    timer->stop();
    resetSprite();
}

eng::Vec2 ZOldboy::touchInParent(const eng::Touch* touch) const {
    // Positions are in the parent's space, so the touch must be converted to it before the two are
    // combined.
    return getParent() ? getParent()->convertTouchToNodeSpace(touch) : touch->getLocation();
}

bool ZOldboy::dragStart(const eng::Touch* touch) {
    if (adjustAction) return false;
    dragging = true;
    // Keeps his distance from the finger so that he doesn't jump to it. Standing at (100, -300)
    // and touched at (110, -280), the offset is (-10, -20); a finger at (150, -330) then puts him
    // at (140, -350).
    dragOffset = getPosition() - touchInParent(touch);
    return true;
}

void ZOldboy::dragMove(const eng::Touch* touch) {
    // Not limited to the street: he may be carried outside and is brought back when the drag ends.
    setPosition(touchInParent(touch) + dragOffset);
}

void ZOldboy::dragEnd(const eng::Touch* touch) {
    adjustPosition(touchInParent(touch) + dragOffset);
}

void ZOldboy::adjustPosition(const eng::Vec2& position) {
    if (adjustAction) return;
    eng::Size size;
    // The trimmed picture at base scale, so a pulse in progress doesn't change the limits.
    if (sprite && sprite->getSpriteFrame()) size = sprite->getSpriteFrame()->getRect().size * scale;
    const eng::Rect& area = getActiveArea();
    eng::Vec2 inside = position;
    if (inside.x < area.getMinX() + size.width / 2) {
        inside.x = area.getMinX() + size.width / 2;
    } else if (inside.x > area.getMaxX() - size.width / 2) {
        inside.x = area.getMaxX() - size.width / 2;
    }
    // The feet may reach the bottom edge, the head the top edge. In an area of 640 by 960 with a
    // picture of 100 by 200, x stays within 50..590 and y within -960..-200, so a drop at (620,
    // -100) slides to (590, -200).
    if (inside.y < -area.getMaxY()) {
        inside.y = -area.getMaxY();
    } else if (inside.y > -(area.getMinY() + size.height)) {
        inside.y = -(area.getMinY() + size.height);
    }
    if (inside == position) {
        adjustPositionComplete();
        return;
    }
    adjustAction =
        runAction(eng::Sequence::create(eng::MoveTo::create(SLIDE_BACK_SECONDS, inside),
                                        eng::CallFunc::create([this] { adjustPositionComplete(); })));
}

void ZOldboy::adjustPositionComplete() {
    adjustAction = nullptr;
    // Must be cleared before the call below, which records the position only when no drag is on.
    dragging = false;
    setPosition(getPosition());
}
