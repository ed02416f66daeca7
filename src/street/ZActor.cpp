#include "street/ZActor.h"

#include "common/NodeHelpers.h"
#include "framework/sys/Saturate.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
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
    // Any float: not a number is 0, and the depth stays well inside int.
    return DEPTH_ORIGIN - ruk::sys::saturatingCast<int>(std::clamp(nodeY, -1e9f, 1e9f));
}

eng::Vec2 ZActor::insideStreet(float x, float y) {
    if (!std::isfinite(x)) x = 0.f;
    if (!std::isfinite(y)) y = 0.f;
    const eng::Rect& a = activeArea;
    const eng::Rect& v = visibleArea;
    if (a.size.width <= 0 || a.size.height <= 0) return {x, y};  // no street laid out yet
    // Actors walk in and out a little beyond the areas' edges: those places stay as stored.
    constexpr float kEdge = 512.f;
    const float minX = std::min(a.getMinX(), v.getMinX()) - kEdge;
    const float maxX = std::max(a.getMaxX(), v.getMaxX()) + kEdge;
    const float minY = std::min(a.getMinY(), v.getMinY()) - kEdge;
    const float maxY = std::max(a.getMaxY(), v.getMaxY()) + kEdge;
    return {std::clamp(x, minX, maxX), std::clamp(y, -maxY, -minY)};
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
