#include "tests/engine/scene/SceneFixture.h"

#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

using ActionManagerTest = test::SceneFixture;

// Emptied targets are swept lazily; what is left must keep its own state.
TEST_F(ActionManagerTest, TargetsStoppedBetweenFramesLeaveTheOthersIntact) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 10; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
        nodes.back()->runAction(MoveBy::create(1.f, {100, 0}));
    }
    // Enough stops to sweep, a pause on a survivor, and a stopped node that starts again.
    for (int i = 0; i < 8; ++i) nodes[i]->stopAllActions();
    nodes[9]->pause();
    nodes[7]->runAction(MoveBy::create(1.f, {0, 100}));
    frames({0.f, 0.5f});
    EXPECT_EQ(nodes[0]->getPosition(), Vec2(0, 0));
    EXPECT_EQ(nodes[7]->getPosition(), Vec2(0, 50));
    EXPECT_EQ(nodes[8]->getPosition(), Vec2(50, 0));
    EXPECT_EQ(nodes[9]->getPosition(), Vec2(0, 0));
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(Director::getInstance().getActionManager()->isTargetPaused(nodes[0]));
    nodes[9]->resume();
    frames({0.f, 0.5f});  // its first step marks its start
    EXPECT_EQ(nodes[9]->getPosition(), Vec2(50, 0));
    EXPECT_EQ(nodes[8]->getPosition(), Vec2(100, 0));
}

}  // namespace
}  // namespace eng
