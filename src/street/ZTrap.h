#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {
class Sprite;
}  // namespace eng

// A placed trap on the street's ground. It also owns the mapping from an item id to its
// picture, which every screen that shows an item uses.
class ZTrap : public eng::Node {
public:
    static constexpr int TAG_SPRITE = 0;

    // Added to `parent` when there is one; none when the node cannot be made.
    static ZTrap* create(eng::Node* parent, int tag, const eng::Vec2& position);
    bool init() override;

    void setSpriteFrame(const std::string& frameName);
    // The sprite's box in the trap's own space.
    [[nodiscard]] eng::Rect getBoundingBox() const;

    // The item's frame name with its sheet loaded: traps 1..19, powder −1, hoihoi −2 and the
    // zombie points −4. Any other id: an empty name, nothing loaded.
    [[nodiscard]] static std::string getTrapPath(int id);

    [[nodiscard]] eng::Sprite* getSprite() const { return sprite; }

protected:
    friend class eng::Factory;
    ZTrap() = default;

private:
    eng::Sprite* sprite = nullptr;
};
