/*
 * Checks what actions do to a node over time by stepping a scene through frames of chosen lengths.
 * The timed tests add a node, run an action and pass the lengths to frames(). Their first frame
 * has length 0: it starts the action and already runs any instant parts at its head, so elapsed
 * time counts from the frame after it. The expected values then follow from the sum of the
 * lengths, and many frames end in the middle of a part to show that no time is lost between parts.
 */
#include "tests/engine/scene/SceneFixture.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

using ActionIntervalTest = test::SceneFixture;

TEST_F(ActionIntervalTest, SequenceHandsOvershootToTheNextPart) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<float> marks;  // elapsed time when each call fires
    float clock = 0.f;
    n->runAction(
        Sequence::create(MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] { marks.push_back(clock); }),
                         MoveBy::create(1.f, {0, 100}), CallFunc::create([&] { marks.push_back(clock); })));
    frames({0.f});  // start
    // The clock reads 0.2, 0.65, 0.75, 1.25 and 1.55 after these steps. At 0.65 the first move has
    // been over for 0.15 s, which the second move takes as its own, so y is already 15.
    const float steps[] = {0.2f, 0.45f, 0.1f, 0.5f, 0.3f};
    const Vec2 expected[] = {{40, 0}, {100, 15}, {100, 25}, {100, 75}, {100, 100}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        // The clock moves before the frame runs, so a call records the time at which its frame
        // ends, not the exact moment its part was due.
        clock += steps[i];
        frames({steps[i]});
        EXPECT_NEAR(n->getPositionX(), expected[i].x, 1e-3f) << "step " << i;
        EXPECT_NEAR(n->getPositionY(), expected[i].y, 1e-3f) << "step " << i;
    }
    // The sequence keeps its total length: 1.5 s, reached in the frame ending at 1.55.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0], 0.65f, 1e-5f);
    EXPECT_NEAR(marks[1], 1.55f, 1e-5f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Any number of actions of any kinds; a trailing null is no longer part of the call.
template <typename... A>
constexpr bool sequenceTakes = requires(A... a) {
    Sequence::create(a...);
};
static_assert(sequenceTakes<CallFunc*>);
static_assert(sequenceTakes<CallFunc*, DelayTime*, MoveBy*>);
// A null literal deduces to std::nullptr_t. The requires expression turns the refused call into
// false, so the refusal can be checked without breaking the build.
static_assert(!sequenceTakes<CallFunc*, std::nullptr_t>);

TEST_F(ActionIntervalTest, VariadicSequenceAndSpawnRunInTheOrderWritten) {
    Node* n = Node::create();
    scene->addChild(n);
    std::string order;
    auto mark = [&order](char c) { return CallFunc::create([&order, c] { order += c; }); };
    n->runAction(Sequence::create(mark('a'), DelayTime::create(0.1f), mark('b'), mark('c'),
                                  Spawn::create(mark('d'), mark('e')), mark('f')));
    n->runAction(Sequence::create(DelayTime::create(0.5f)));
    frames({0.f, 0.05f});
    EXPECT_EQ(order, "a");
    // Now at 0.15 s, past the 0.1 s delay. Everything after the delay has no length, so it all
    // runs in this one frame, still in written order.
    frames({0.1f});
    EXPECT_EQ(order, "abcdef");
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << "the one-action sequence still runs";
}

TEST_F(ActionIntervalTest, OneBigStepRunsEveryPartOnce) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; }),
                                   MoveBy::create(0.1f, {0, 10}), CallFunc::create([&] { ++calls; })}));
    // Five seconds against a total of 0.2: both moves must land on their ends and neither call may
    // be skipped or doubled.
    frames({0.f, 5.f});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
}

TEST_F(ActionIntervalTest, SpawnRunsSideBySideAndLastsAsLongAsTheLongest) {
    Node* n = Node::create();
    scene->addChild(n);
    int doneCalls = 0;
    n->runAction(
        Spawn::create(MoveBy::create(1.f, {100, 0}), ScaleTo::create(0.5f, 3.f),
                      Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++doneCalls; }))));
    frames({0.f, 0.3f});
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);
    // 0.3 s of 0.5 is 0.6 of the way from 1 to 3, which gives 2.2.
    EXPECT_NEAR(n->getScale(), 1 + 2 * 0.6f, 1e-4f);
    EXPECT_EQ(doneCalls, 1);
    frames({0.3f});  // the scale part is finished exactly at 3
    EXPECT_NEAR(n->getScale(), 3.f, 1e-5f);
    // At 0.6 s only the move is unfinished, and it keeps the whole spawn running.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames({0.5f});
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3f);
    EXPECT_EQ(doneCalls, 1);  // a finished part is never run again
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, RepeatRestartsTheInnerActionEachRound) {
    Node* n = Node::create();
    scene->addChild(n);
    int rounds = 0;
    n->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.4f, {10, 0}), CallFunc::create([&] { ++rounds; })), 3));
    // 0.5 s over rounds of 0.4 s. The second round starts from x = 10 and is a quarter done, hence
    // 12.5.
    frames({0.f, 0.5f});  // 1.25 rounds
    EXPECT_EQ(rounds, 1);
    EXPECT_NEAR(n->getPositionX(), 12.5f, 1e-3f);
    frames({0.6f});  // 2.75 rounds
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(n->getPositionX(), 27.5f, 1e-3f);
    // The total of 2.1 s is well past the three rounds of 1.2 s, and the surplus must not begin a
    // fourth.
    frames({1.f});
    EXPECT_EQ(rounds, 3);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, RepeatForeverCarriesTheOvershootAcrossRounds) {
    Node* n = Node::create();
    scene->addChild(n);
    int rounds = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1.f, {100, 0}), CallFunc::create([&] { ++rounds; }))));
    frames({0.f});
    frames(14, 0.25f);  // 3.5 s
    EXPECT_EQ(rounds, 3);
    EXPECT_NEAR(n->getPositionX(), 350, 1e-2f);
    // The first of these frames crosses the end of round four at 4.0 s and carries 0.2 s over.
    // Were that dropped, x would fall short of 490.
    frames({0.7f, 0.7f});  // 4.9 s
    EXPECT_EQ(rounds, 4);
    EXPECT_NEAR(n->getPositionX(), 490, 1e-2f);
    // The repeat has no tag of its own, so it is found under INVALID_TAG; finding it shows that it
    // still runs.
    EXPECT_FALSE(n->getActionByTag(Action::INVALID_TAG) == nullptr);
}

TEST_F(ActionIntervalTest, ToActionsReachTheirTargetFromWhereverTheyStart) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setPosition(50, 50);
    n->setRotation(350);
    n->setOpacity(200);
    n->setColor({0, 100, 200});
    n->setScale(2.f);
    n->runAction(
        Spawn::create({MoveTo::create(1.f, {150, 0}), RotateTo::create(1.f, 10), FadeOut::create(1.f),
                       TintTo::create(1.f, 100, 100, 0), ScaleTo::create(1.f, 1.f, -1.f)}));
    // Halfway, each value is the mean of its start and target: x goes from 50 to 150 and reads
    // 100, and the y scale goes from 2 to -1 and reads 0.5.
    frames({0.f, 0.5f});
    EXPECT_EQ(n->getPosition(), Vec2(100, 25));
    EXPECT_NEAR(n->getRotation(), 360, 1e-3f);  // the short way round through 0
    EXPECT_EQ(n->getOpacity(), 100);
    EXPECT_EQ(n->getColor(), Color3B(50, 100, 100));
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 0.5f);
    frames({0.5f});
    // The turn from 350 to 10 is taken as +20 degrees, and the result is left at 370, not wrapped
    // to 10.
    EXPECT_NEAR(n->getRotation(), 370, 1e-3f);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(ActionIntervalTest, ByActionsAndTheirReverses) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setScale(2.f);
    n->setColor({100, 100, 100});
    auto* forward = Spawn::create({MoveBy::create(1.f, {10, -20}), RotateBy::create(1.f, 720),
                                   ScaleBy::create(1.f, 3.f), TintBy::create(1.f, 100, -100, 300)});
    // The reverse is made before the forward part has run, so it can only negate the amounts; it
    // does not remember the node's starting values.
    n->runAction(Sequence::create(forward, forward->reverse()));
    frames({0.f, 1.f});
    EXPECT_EQ(n->getPosition(), Vec2(10, -20));
    EXPECT_FLOAT_EQ(n->getRotation(), 720);
    EXPECT_FLOAT_EQ(n->getScale(), 6.f);
    EXPECT_EQ(n->getColor(), Color3B(200, 0, 255));  // clamped per channel
    frames({1.f});
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(n->getRotation(), 0);
    EXPECT_NEAR(n->getScale(), 2.f, 1e-5f);
    // Blue does not return to 100: 100 + 300 was clamped to 255, and 255 - 300 is clamped to 0.
    EXPECT_EQ(n->getColor(), Color3B(100, 100, 0));
}

TEST_F(ActionIntervalTest, SimultaneousMovesAddUp) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1.f, {100, 0}));
    n->runAction(MoveBy::create(1.f, {0, 50}));
    frames({0.f, 0.5f, 0.5f});
    // Holds only if each move adds its share to the current position. If each wrote its own start
    // plus progress, the later one would erase the other's movement.
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
}

TEST_F(ActionIntervalTest, InstantActionsAndRemoveSelfInsideASequence) {
    Node* n = Node::create();
    scene->addChild(n);
    // RemoveSelf takes the node out of its parent, which may hold the last reference. This extra
    // one keeps n valid for the checks after that, and the release at the end balances it.
    n->retain();
    std::vector<bool> seenVisible;
    n->runAction(Sequence::create(
        {Hide::create(), CallFunc::create([&] { seenVisible.push_back(n->isVisible()); }),
         ToggleVisibility::create(), CallFunc::create([&] { seenVisible.push_back(n->isVisible()); }),
         Place::create({7, 8}), DelayTime::create(0.5f), RemoveSelf::create()}));
    // The instant parts all run in this frame: hidden gives false, toggled gives true, then the
    // node is placed. The delay holds back the removal.
    frames({0.f});
    EXPECT_EQ(seenVisible, (std::vector<bool>{false, true}));
    EXPECT_EQ(n->getPosition(), Vec2(7, 8));
    EXPECT_EQ(n->getParent(), scene);
    frames({0.5f});
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);  // removed with cleanup
    n->release();
}

// Records the flip hooks the flip actions call.
class Flippable : public Node {
public:
    ENG_CREATE_FUNC(Flippable)
    void setFlippedX(bool f) override { flips.push_back(f ? "x" : "-x"); }
    void setFlippedY(bool f) override { flips.push_back(f ? "y" : "-y"); }
    std::vector<std::string> flips;
};

TEST_F(ActionIntervalTest, FlipsReachTheNodesHookAndReverseUndoes) {
    Flippable* n = Flippable::create();
    scene->addChild(n);
    auto* flip = FlipX::create(true);
    // The reverse of a flip to true is a flip to false, which the recorder writes as -x.
    n->runAction(Sequence::create({flip, FlipY::create(true), flip->reverse()}));
    frames({0.f});
    EXPECT_EQ(n->flips, (std::vector<std::string>{"x", "y", "-x"}));
}

TEST_F(ActionIntervalTest, SpeedScalesTheInnerActionsClock) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Speed::create(MoveBy::create(1.f, {100, 0}), 2.f));
    // 0.25 s at double speed is 0.5 s for the inner move, so it is half done here and ends after
    // 0.5 s of real time.
    frames({0.f, 0.25f});
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3f);
    frames({0.25f});
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, StoppingFromInsideAStepIsSafe) {
    Node* n = Node::create();
    scene->addChild(n);
    int after = 0;
    auto* other = MoveBy::create(1.f, {100, 0});
    // Both calls at the head belong to the first update, so the second still counts although the
    // first has stopped everything. The last call lies behind a 1 s delay and is never reached,
    // even though the frames add up to 1.5 s.
    n->runAction(Sequence::create(CallFunc::create([&] { n->stopAllActions(); }),
                                  CallFunc::create([&] { ++after; }), DelayTime::create(1.f),
                                  CallFunc::create([&] { ++after; })));
    n->runAction(other);
    frames({0.f, 0.5f, 1.f});
    // The sequence finishes its current update but is never stepped again,
    // and the action after it in the list was stopped before its first step.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, TagsFindAndStopActions) {
    Node* n = Node::create();
    scene->addChild(n);
    auto* a = DelayTime::create(1.f);
    a->setTag(3);
    auto* b = DelayTime::create(1.f);
    b->setTag(3);
    n->runAction(a);
    n->runAction(b);
    n->runAction(DelayTime::create(1.f));
    EXPECT_EQ(n->getActionByTag(3), a);
    // Stops only the first match, in the order the actions were added, so b is still found under
    // the same tag.
    n->stopActionByTag(3);
    EXPECT_EQ(n->getActionByTag(3), b);
    n->stopAllActionsByTag(3);
    EXPECT_EQ(n->getActionByTag(3), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionIntervalTest, BadCompositionsAreRefused) {
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    // A null in the middle refuses the whole sequence; it is neither skipped nor taken as the end
    // of the list.
    EXPECT_EQ(Sequence::create({DelayTime::create(1.f), nullptr, DelayTime::create(1.f)}), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Repeat::create(DelayTime::create(1.f), 0), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(scene->runAction(nullptr), nullptr);
}

}  // namespace
}  // namespace eng
