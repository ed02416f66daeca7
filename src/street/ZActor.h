#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace eng {
class Sprite;
}  // namespace eng

// Everything that walks on the street: a node with one sprite child that plays named
// animations of the animation cache, moves with timed moves and turns toward where it goes.
//
// Street coordinates: the actor layer's origin is the top-left corner of the street, node y
// is 0 there and negative below. The two class-wide areas are kept in down coordinates (y
// growing downward from the top edge), so every use of them negates y.
class ZActor : public eng::Node {
public:
    using Call = std::function<void()>;

    static constexpr int TAG_SPRITE = 0;
    // The lower an actor stands, the more it is drawn in front.
    static constexpr int DEPTH_ORIGIN = 0x3fffffff;
    // Seconds per unit of a walk: 100 units a second.
    static constexpr float WALK_SECONDS_PER_UNIT = 0.01f;

    // The street's content, where actors wander and dropped old men are pushed back into.
    static void setActiveArea(const eng::Rect& area);
    [[nodiscard]] static const eng::Rect& getActiveArea();
    // The part of the street on screen.
    static void setVisibleArea(const eng::Rect& area);
    [[nodiscard]] static const eng::Rect& getVisibleArea();
    // The local z-order that goes with a node y.
    [[nodiscard]] static int depthFor(float nodeY);
    // A stored position brought into the street's areas and the edges actors walk in and out
    // by (node y runs downwards from 0): one that is not a number or far outside would keep
    // its actor, and his slot, out of play.
    [[nodiscard]] static eng::Vec2 insideStreet(float x, float y);

    bool init() override;

    virtual void playStopAnimation() = 0;
    virtual void playWalkAnimation() = 0;
    // Turns round and stands.
    virtual void flip();
    // Stands for `delay`, turns toward `target` (as seen from here, now), runs `before`, walks
    // there linearly in `duration`, runs `after`.
    virtual void moveTo(const eng::Vec2& target, float duration, float delay, Call before = nullptr,
                        Call after = nullptr);
    // Moving runs on the actor, animating on its sprite: each stops only its own.
    virtual void stopMove();
    virtual void stopAnimation();
    // Repeats the cached animation of that name forever; an unknown name does nothing.
    virtual void playAnimation(const std::string& name);

    // The shown frame's trimmed picture, where it is drawn, in the actor's own space: touches
    // are tested against it.
    [[nodiscard]] eng::Rect getBoundingBox() const;

    // The artwork faces left; flipped it faces right.
    void flipRight();
    void flipLeft();
    void hide();

    [[nodiscard]] eng::Sprite* getSprite() const { return sprite; }
    [[nodiscard]] float getBaseScale() const { return scale; }

protected:
    ZActor() = default;
    ~ZActor() override;

    // Sets the node position and the depth that goes with it.
    void placeWithDepth(const eng::Vec2& position);
    // Whether facing `target` from here means facing right: straight above or below counts.
    [[nodiscard]] bool isTowardRight(const eng::Vec2& target) const {
        return target.x - getPositionX() >= 0.f;
    }
    void face(bool right) { right ? flipRight() : flipLeft(); }

    float scale = 2.f;
    eng::Sprite* sprite = nullptr;
};
