/*
 * Checks the node tree: transforms, child order and lookup, inherited colour and opacity, and what
 * happens to actions and callbacks as nodes enter, leave or die. Transform and tree checks read
 * results straight after the change, with no frame in between. Lifetime tests attach nodes to the
 * fixture's running scene and step time with frames(), which also drains the autorelease pool.
 * After such a step a node lives only through its parent or an explicit retain, so tests that
 * detach a node and go on using it take a reference first.
 */
#include "tests/engine/scene/SceneFixture.h"

#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

using NodeTest = test::SceneFixture;

// Rotation goes through floating-point trigonometry, so points are compared per component with a
// tolerance instead of exactly.
void expectNear(const Vec2& got, const Vec2& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotation;
    // When set, the position places the node's lower-left corner instead of its anchor, so local
    // (0, 0) lands exactly on the position.
    bool ignoreAnchor;
    Vec2 local;     // a point in the node (content 100 x 50)
    Vec2 inParent;  // where it lands in the parent
};

// A local point is taken relative to the anchor, scaled, rotated, then moved by the position. For
// "rotate about centre", (100, 25) - (50, 25) = (50, 0), a clockwise quarter turn makes it (0,
// -50), and adding (200, 100) gives (200, 50). "Negative scale then rotate" pins the order: (1, 0)
// is scaled to (-2, 0) before it turns to (0, 2).
TEST_F(NodeTest, NodeToParentPlacesAnchorScalesAndRotatesClockwise) {
    const TransformCase cases[] = {
        {"plain offset", {10, 20}, {0, 0}, 1, 1, 0, false, {5, 5}, {15, 25}},
        {"centre anchor", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, false, {50, 25}, {10, 20}},
        {"anchor ignored", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, true, {0, 0}, {10, 20}},
        {"scale about anchor", {0, 0}, {0.5f, 0.5f}, 2, 3, 0, false, {100, 50}, {100, 75}},
        {"mirror in x", {0, 0}, {0.5f, 0.5f}, -1, 1, 0, false, {100, 25}, {-50, 0}},
        {"rotate 90 clockwise", {0, 0}, {0, 0}, 1, 1, 90, false, {10, 0}, {0, -10}},
        {"rotate -90", {0, 0}, {0, 0}, 1, 1, -90, false, {10, 0}, {0, 10}},
        {"rotate about centre", {200, 100}, {0.5f, 0.5f}, 1, 1, 90, false, {100, 25}, {200, 50}},
        {"negative scale then rotate", {0, 0}, {0, 0}, -2, 1, 90, false, {1, 0}, {0, 2}},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, since every row fails on the same lines.
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectNear(n->getNodeToParentTransform().applyToPoint(c.local), c.inParent);
        // The inverse has to bring the same point back, so each row checks both directions.
        expectNear(n->getParentToNodeTransform().applyToPoint(c.inParent), c.local);
    }
}

TEST_F(NodeTest, WorldConversionsComposeThroughAncestorsAndRoundTrip) {
    Node* outer = Node::create();
    outer->setPosition(100, 200);
    outer->setRotation(90);
    Node* inner = Node::create();
    inner->setContentSize({40, 20});
    inner->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    inner->setPosition(10, 0);
    inner->setScale(-1, 2);
    outer->addChild(inner);
    scene->addChild(outer);

    // inner's anchor sits at (10, 0) in outer, which the clockwise turn moves to (0, -10).
    expectNear(inner->convertToWorldSpaceAR(Vec2::ZERO), {100, 190});
    // The AR variants measure from the anchor and the plain ones from the lower-left corner.
    // Passing the anchor in points, (20, 10) here, therefore names the same spot as AR zero.
    expectNear(inner->convertToWorldSpace(inner->getAnchorPointInPoints()), {100, 190});
    // Moving along inner's +x (mirrored) goes along outer's -x, which the turn maps to +y.
    expectNear(inner->convertToWorldSpaceAR({5, 0}), {100, 195});
    const Vec2 world{123.f, 456.f};
    expectNear(inner->convertToWorldSpace(inner->convertToNodeSpace(world)), world);
    expectNear(inner->convertToNodeSpaceAR(inner->convertToWorldSpaceAR({3, 4})), {3, 4});

    // Changing an ancestor invalidates the cached world transform.
    outer->setPosition(0, 0);
    // Only the outer node moved, yet the inner one must follow: its (0, -10) offset now starts
    // from the origin instead of (100, 200).
    expectNear(inner->convertToWorldSpaceAR(Vec2::ZERO), {0, -10});
}

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    n->setPosition(300, 400);
    n->setRotation(90);
    // The quarter turn swaps the sides, so the 100 x 50 content becomes a box 50 wide and 100 high
    // centred on (300, 400), giving x from 275 to 325 and y from 350 to 450.
    const Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 275, 1e-3f);
    EXPECT_NEAR(box.getMaxX(), 325, 1e-3f);
    EXPECT_NEAR(box.getMinY(), 350, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 450, 1e-3f);
}

// Lists children in the order getChildren gives them. No frame runs before the checks, so that
// order must already be sorted when it is read.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* c : parent->getChildren()) names.push_back(c->getName());
    return names;
}

TEST_F(NodeTest, ChildrenSortByZThenInsertionOrder) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 1, "a");
    parent->addChild(Node::create(), 0, "b");
    parent->addChild(Node::create(), 1, "c");
    parent->addChild(Node::create(), -1, "d");
    parent->addChild(Node::create(), 0, "e");
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"d", "b", "e", "a", "c"}));

    // Changing z re-sorts but a tie still goes by when the child was added.
    parent->getChildByName("c")->setLocalZOrder(0);
    // "c" was added after "b" and before "e", so it lands between them at z 0 and not at the end
    // of the group.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"d", "b", "c", "e", "a"}));
}

TEST_F(NodeTest, FindByTagNameAndDescendantSearch) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid, 0, "mid");
    // An integer third argument is a tag, while a string there is a name.
    mid->addChild(leaf, 0, 7);
    leaf->setName("leaf");

    EXPECT_EQ(root->getChildByName("mid"), mid);
    EXPECT_EQ(root->getChildByName("leaf"), nullptr);  // direct children only
    EXPECT_EQ(root->getChildByName("//leaf"), leaf);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(mid->getChildByTag(7), leaf);
    EXPECT_EQ(root->getChildByName("//nobody"), nullptr);

    int visits = 0;
    Node* second = Node::create();
    mid->addChild(second, 0, "leaf");
    // A callback that returns true stops the search and makes the whole call return true. Only two
    // leaves match, so the count never reaches 5, both are visited and the result is false.
    EXPECT_FALSE(root->enumerateChildren("//leaf", [&](Node*) { return ++visits == 5; }));
    EXPECT_EQ(visits, 2);
    EXPECT_TRUE(root->enumerateChildren("//leaf", [](Node*) { return true; }));
}

TEST_F(NodeTest, AddingTwiceOrCreatingACycleIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    Node* other = Node::create();
    // A refused add must leave both sides as they were: the child keeps its first parent and the
    // would-be parent gains nothing.
    other->addChild(b);  // already has a parent
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    b->addChild(a);  // would make a its own ancestor
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    child->setColor({200, 100, 50});

    // Cascading is switched on at the parent, so until then its own opacity and colour do not
    // reach the child.
    parent->setOpacity(128);
    parent->setColor({128, 255, 0});
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 100, 50));

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Displayed values are the product of own and inherited over 255: 128 * 128 / 255 is about 64,
    // and red is 200 * 128 / 255, about 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 0));

    // A grandchild added later inherits through the chain when its parent cascades.
    Node* grandchild = Node::create();
    child->setCascadeOpacityEnabled(true);
    child->addChild(grandchild);
    // The grandchild's own opacity is full, so it shows the child's displayed 64, not the child's
    // own 128.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    // Leaving the parent drops the inherited part.
    child->removeFromParentAndCleanup(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    // Attaching to a running scene starts the whole subtree, including a child that was added
    // while its parent was idle.
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
    parent->release();
}

TEST_F(NodeTest, CleanupStopsActionsAndCallbacksOfTheWholeSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    child->runAction(MoveBy::create(1.f, {100, 0}));
    frames(2, 0.1f);
    EXPECT_EQ(ticks, 2);

    parent->retain();  // keep it alive to show cleanup, not destruction, stopped things
    parent->removeFromParentAndCleanup(true);
    // Read after cleanup, so any later movement would have to come from an action that survived
    // it.
    const Vec2 stoppedAt = child->getPosition();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));

    scene->addChild(parent);  // re-entering does not bring them back
    frames(3, 0.1f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(child->getPosition(), stoppedAt);
    // The scene owns the parent again by now, so the extra reference can go.
    parent->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReentryResumes) {
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(MoveBy::create(1.f, {100, 0}));
    frames({0.1f, 0.1f});  // the action's first step only marks its start
    EXPECT_EQ(ticks, 2);
    // Of the two 0.1 s steps only the second moves the node: 0.1 of the one-second, 100-unit move
    // is 10.
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3f);

    n->retain();
    n->removeFromParentAndCleanup(false);
    // These 0.5 s would carry the node 50 units further if the action were still running.
    frames(5, 0.1f);
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3f);

    scene->addChild(n);
    // Dropped only after the scene has taken the node back, because releasing earlier could
    // destroy it.
    n->release();
    frames({0.1f});
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(n->getPositionX(), 20, 1e-3f);
}

TEST_F(NodeTest, DestroyedNodeLeavesNoCallbacksBehind) {
    int ticks = 0;
    Node* n = Node::create();
    scene->addChild(n);
    n->schedule([&](float) { ++ticks; }, "tick");
    // Together with the timer above and the action below, this registers the node in three ways,
    // and its destructor has to undo them all.
    n->scheduleUpdate();
    n->runAction(MoveBy::create(1.f, {1, 0}));
    n->removeFromParentAndCleanup(false);
    // Unpaused on purpose: only the destructor stands between the callbacks and a dead node.
    Director::getInstance().getScheduler()->resumeTarget(n);
    Director::getInstance().getActionManager()->resumeTarget(n);
    AutoreleasePool::getInstance().clear();  // the last reference goes
    frames(3, 0.1f);
    EXPECT_EQ(ticks, 0);
    // Asks for the total over all targets, because the node is gone and can no longer be used to
    // look up its own actions.
    EXPECT_EQ(Director::getInstance().getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, LayersFillTheVisibleSize) {
    const Size visible = Director::getInstance().getVisibleSize();
    EXPECT_EQ(Layer::create()->getContentSize(), visible);
    // The colour's alpha becomes the layer's opacity, and the other three channels become its
    // colour.
    LayerColor* lc = LayerColor::create(Color4B(10, 20, 30, 40));
    EXPECT_EQ(lc->getContentSize(), visible);
    EXPECT_EQ(lc->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(lc->getOpacity(), 40);
    lc->changeWidth(5);
    EXPECT_EQ(lc->getContentSize(), Size(5, visible.height));
    LayerColor* sized = LayerColor::create(Color4B::RED, 30, 60);
    EXPECT_EQ(sized->getContentSize(), Size(30, 60));
    // Layers are placed by their origin, not the anchor.
    sized->setPosition(10, 10);
    EXPECT_EQ(sized->getBoundingBox(), Rect(10, 10, 30, 60));
}

}  // namespace
}  // namespace eng
