#pragma once

#include "engine/scene/Node.h"

// The tutorial's bobbing arrow: one shared node, moved onto whatever the player should tap
// next. It is retained for the tutorial's life, so a parent that goes away only drops it.
class Arrow : public eng::Node {
public:
    static constexpr int TAG_SPRITE = 0;
    static constexpr const char* FRAME = "cmd_arrow03.png";
    // The bob: up this far and back, each way in BOB_SECONDS.
    static constexpr float BOB_HEIGHT = 32.f;
    static constexpr float BOB_SECONDS = 0.5f;

    // Created on first use; none when it cannot be built.
    static Arrow* getInstance();
    [[nodiscard]] static bool hasInstance();
    // Detaches and lets the shared arrow go.
    static void dispose();

    // Shows the arrow at `position` in `target`'s space, turned by `angle` degrees.
    void show(eng::Node* target, const eng::Vec2& position, float angle);
    // Shows it on the first visible descendant of `root` named `name`, at its anchor point
    // plus `offset`. Without a visible match nothing changes.
    void showByFindName(eng::Node* root, const char* name, const eng::Vec2& offset, float angle);
    void hide();
    // Out of the current parent (without cleanup), then into `parent` if one is given.
    void addParent(eng::Node* parent);

    bool init() override;

protected:
    friend class eng::Factory;
    Arrow() = default;

private:
    static inline Arrow* instance = nullptr;
};
