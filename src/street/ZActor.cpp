/*
 * Gives street characters their shared movement, drawing order and touch area. Moves run as
 * actions on the actor while frame animations run on its child sprite, so either can be stopped
 * without touching the other. A new move stops the previous one, shows the standing frame and then
 * queues its steps as one sequence. Drawing order follows the feet, because the anchor is the
 * bottom middle.
 */
#include "street/ZActor.h"

#include "common/NodeHelpers.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace {
// Both rectangles are shared by all actors, and the getters hand out references to them, so a kept
// reference shows later changes.
eng::Rect activeArea;
eng::Rect visibleArea;
}  // namespace

void ZActor::setActiveArea(const eng::Rect& area) {
    activeArea = area;
}

const eng::Rect& ZActor::getActiveArea() {
    return activeArea;
}

void ZActor::setVisibleArea(const eng::Rect& area) {
    visibleArea = area;
}

const eng::Rect& ZActor::getVisibleArea() {
    return visibleArea;
}

int ZActor::depthFor(float nodeY) {
    // A node at y -300 gets DEPTH_ORIGIN + 300 and is drawn over one at -100. The cast drops the
    // fraction, so -100.2 and -100.8 share a depth.
    return DEPTH_ORIGIN - static_cast<int>(nodeY);
}

bool ZActor::init() {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE_BOTTOM);
    sprite = CreateSprite(this, TAG_SPRITE, {0, 0}, eng::Vec2::ANCHOR_MIDDLE_BOTTOM, 1.f);
    if (sprite) sprite->setScale(scale);
    return true;
}

ZActor::~ZActor() {
    // The action manager holds a running sprite; stop it so the sprite goes with the actor.
    if (sprite) sprite->stopAllActions();
    stopAllActions();
    removeAllChildrenWithCleanup(true);
}

void ZActor::placeWithDepth(const eng::Vec2& position) {
    Node::setPosition(position);
    setLocalZOrder(depthFor(position.y));
}

void ZActor::flipRight() {
    if (sprite) sprite->setFlippedX(true);
}

void ZActor::flipLeft() {
    if (sprite) sprite->setFlippedX(false);
}

void ZActor::flip() {
    if (sprite) sprite->setFlippedX(!sprite->isFlippedX());
    playStopAnimation();
}

void ZActor::hide() {
    setVisible(false);
}

void ZActor::playAnimation(const std::string& name) {
    if (!sprite) return;
    eng::Animation* animation = eng::AnimationCache::getInstance().getAnimation(name);
    if (!animation) return;
    // Stopping after the lookup lets an unknown name leave the current animation running.
    stopAnimation();
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

void ZActor::stopAnimation() {
    if (sprite) sprite->stopAllActions();
}

void ZActor::stopMove() {
    stopAllActions();
}

void ZActor::moveTo(const eng::Vec2& target, float duration, float delay, Call before, Call after) {
    // Cancelling the earlier sequence also drops its pending callbacks, so its `after` does not
    // run.
    stopMove();
    playStopAnimation();
    std::vector<eng::FiniteTimeAction*> steps;
    if (delay > 0.f) steps.push_back(eng::DelayTime::create(delay));
    // The way to face is decided now, from where the actor stands now.
    const bool right = isTowardRight(target);
    steps.push_back(eng::CallFunc::create([this, right] { face(right); }));
    if (before) steps.push_back(eng::CallFunc::create(std::move(before)));
    steps.push_back(eng::MoveTo::create(duration, target));
    if (after) steps.push_back(eng::CallFunc::create(std::move(after)));
    runAction(eng::Sequence::create(steps));
}

eng::Rect ZActor::getBoundingBox() const {
    if (!sprite) return Node::getBoundingBox();
    eng::SpriteFrame* frame = sprite->getSpriteFrame();
    if (!frame) return sprite->getBoundingBox();
    // The trimmed picture where it is drawn, so a touch is tested against what the player sees.
    const eng::Size size = frame->getRect().size;
    eng::Vec2 origin = sprite->getOffsetPosition();
    // Flipping mirrors the trimmed part within the full frame: in a frame 100 wide, a picture 40
    // wide at offset 10 moves to 100 - 10 - 40 = 50.
    if (sprite->isFlippedX()) origin.x = sprite->getContentSize().width - origin.x - size.width;
    if (sprite->isFlippedY()) origin.y = sprite->getContentSize().height - origin.y - size.height;
    return sprite->getNodeToParentTransform().applyToRect(eng::Rect(origin, size));
}
