/*
 * Moves and animates the heroine, and keeps her position in the record she was created with. Her
 * walks and attacks go through moveTo(), which takes the animation to play and what to do on
 * arrival. Wandering sustains itself, as each walk() ends by calling the next, until another move
 * or a stop takes over. Pictures are loaded per look the first time a path for that look is asked
 * for.
 */
#include "street/Mirel.h"

#include "street/ActorSheets.h"
#include "street/StreetRandom.h"
#include "street/ZOldboy.h"

#include "engine/render/Sprite.h"

#include <algorithm>

namespace {

constexpr int kFirstLook = 1;
constexpr int kLastLook = 3;
constexpr float kWanderPause = 1.f;
// Where she stops for a bite: just right of and below the old man's feet.
const eng::Vec2 kBiteOffset{5.f, -5.f};

constexpr const char* kSheet = "img/girl/girl_%02d.plist";
constexpr const char* kWalk1 = "girl_%d_walk1.png";
constexpr const char* kWalk2 = "girl_%d_walk2.png";
constexpr const char* kStop = "girl_%d_stop.png";
constexpr const char* kAttack = "girl_%d_attack.png";

// The look's name of `format`, the look clamped to the three there are.
std::string lookPath(const char* format, int look) {
    // Look 0 becomes 1 and look 7 becomes 3. Loading comes before the name is returned, so the
    // animation of that name can be played straight away.
    look = std::clamp(look, kFirstLook, kLastLook);
    Mirel::loadGirl(look);
    return formatName(format, look);
}

}  // namespace

Mirel* Mirel::create(MirelState* state) {
    return eng::create<Mirel>(state);
}

bool Mirel::init(MirelState* record) {
    if (!record || !ZActor::init()) return false;
    state = record;
    // A stored position outside the street is corrected here, and setPosition() writes the
    // corrected one back to the record.
    setPosition(insideStreet(state->x, state->y));
    walk();
    return true;
}

void Mirel::loadGirl(int look) {
    // Animations are made only when the sheet has just been loaded. Each is stored under its first
    // frame's name, so one path serves as both picture and animation. The walk's two frames of 0.5
    // seconds make a one-second cycle.
    if (!loadSheetOnce(formatName(kSheet, look))) return;
    cacheAnimation(formatName(kWalk1, look), {formatName(kWalk1, look), formatName(kWalk2, look)}, 0.5f,
                   LOOP_FOREVER);
    cacheAnimation(formatName(kStop, look), {formatName(kStop, look)}, 1.f, 1);
    cacheAnimation(formatName(kAttack, look), {formatName(kAttack, look)}, 1.f, 1);
}

std::string Mirel::getGirlSheet(int look) {
    return formatName(kSheet, std::clamp(look, kFirstLook, kLastLook));
}

std::string Mirel::getGirlStopPath(int look) {
    return lookPath(kStop, look);
}

std::string Mirel::getGirlWalkPath(int look) {
    return lookPath(kWalk1, look);
}

std::string Mirel::getGirlAttackPath(int look) {
    return lookPath(kAttack, look);
}

void Mirel::setPosition(const eng::Vec2& position) {
    placeWithDepth(position);
    // The record is not there yet until init() has stored it.
    if (state) {
        state->x = position.x;
        state->y = position.y;
    }
}

void Mirel::playStopAnimation() {
    if (state) playAnimation(getGirlStopPath(state->look));
}

void Mirel::playWalkAnimation() {
    if (state) playAnimation(getGirlWalkPath(state->look));
}

void Mirel::playAttackAnimation() {
    if (state) playAnimation(getGirlAttackPath(state->look));
}

void Mirel::flip() {
    attacking = false;
    ZActor::flip();
}

void Mirel::walk() {
    attacking = false;
    const eng::Size size = sprite ? sprite->getContentSize() : eng::Size::ZERO;
    const eng::Rect& area = getActiveArea();
    const float x = randomRange48(area.getMinX() + size.width / 2, area.getMaxX() - size.width / 2);
    // Depth is picked as a positive number and negated for the position. With an area from 0 to
    // 600 and a sprite 100 high, her y lies between -600 and -100.
    const float down = randomRange48(area.getMinY() + size.height, area.getMaxY());
    const eng::Vec2 target{x, -down};
    moveTo(
        target, target.distance(getPosition()) * WALK_SECONDS_PER_UNIT, kWanderPause,
        [this] { playWalkAnimation(); }, [this] { walk(); });
}

void Mirel::walkTo(const eng::Vec2& target, bool flipAtEnd) {
    // The time grows with the distance, so her speed is constant. Without flipAtEnd nothing
    // follows the arrival and she does not resume wandering.
    moveTo(
        target, target.distance(getPosition()) * WALK_SECONDS_PER_UNIT, 0.f, [this] { playWalkAnimation(); },
        flipAtEnd ? Call([this] { flip(); }) : nullptr);
}

void Mirel::attack(ZOldboy* oldboy, Call callback) {
    // Without an old man the callback is not run either.
    if (!oldboy) return;
    // Stays set after the dash; flip() or walk() clears it.
    attacking = true;
    // The dash takes the same time from any distance. An old man at (300, -200) is met at (305,
    // -205).
    moveTo(
        oldboy->getPosition() + kBiteOffset, DASH_SECONDS, 0.f, [this] { playAttackAnimation(); },
        std::move(callback));
}
