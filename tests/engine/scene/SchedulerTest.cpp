#include "tests/engine/scene/SceneFixture.h"

#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

using SchedulerTest = test::SceneFixture;

// A node that records its update calls into a shared log.
class Recorder : public Node {
public:
    static Recorder* create(std::vector<std::string>* log, std::string name) {
        auto* r = new Recorder();
        r->m_log = log;
        r->setName(std::move(name));
        r->autorelease();
        return r;
    }
    void update(float dt) override {
        m_log->push_back(getName());
        lastDt = dt;
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
    float lastDt = 0.f;

private:
    std::vector<std::string>* m_log = nullptr;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    std::vector<std::string> log;
    const std::pair<const char*, int> nodes[] = {
        {"p5", 5}, {"zeroA", 0}, {"system", Scheduler::PRIORITY_SYSTEM}, {"neg", -3}, {"zeroB", 0}};
    for (const auto& [name, priority] : nodes) {
        Recorder* r = Recorder::create(&log, name);
        scene->addChild(r);
        r->scheduleUpdateWithPriority(priority);
    }
    frames({0.016f});
    EXPECT_EQ(log, (std::vector<std::string>{"system", "neg", "zeroA", "zeroB", "p5"}));
}

TEST_F(SchedulerTest, UnschedulingDuringUpdatesTakesEffectAtOnceAndAddingWaitsAFrame) {
    std::vector<std::string> log;
    Recorder* a = Recorder::create(&log, "a");
    Recorder* b = Recorder::create(&log, "b");
    Recorder* c = Recorder::create(&log, "c");
    for (Recorder* r : {a, b, c}) {
        scene->addChild(r);
        r->scheduleUpdate();
    }
    Recorder* late = Recorder::create(&log, "late");
    scene->addChild(late);
    a->onUpdate = [&] {
        b->unscheduleUpdate();  // later in this very pass: must not run
        late->scheduleUpdateWithPriority(-10);
        a->unscheduleUpdate();  // itself, while running
    };
    frames({0.016f});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    frames({0.016f});
    EXPECT_EQ(log, (std::vector<std::string>{"late", "c"}));
}

TEST_F(SchedulerTest, IntervalTimersKeepTheirRhythmUnderUnevenFrames) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<float> calls;
    n->schedule([&](float dt) { calls.push_back(dt); }, 0.5f, "half");
    // Fires at 0.6 (late by 0.1), then on the beat at 1.0, not at 1.1; each call
    // gets the time since the previous one.
    frames({0.3f, 0.3f, 0.2f, 0.2f, 0.1f});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[0], 0.6f, 1e-5f);
    EXPECT_NEAR(calls[1], 0.4f, 1e-5f);

    // Sixty frames of 1/60 s make one second, not one frame more.
    Node* m = Node::create();
    scene->addChild(m);
    int seconds = 0;
    m->schedule([&](float) { ++seconds; }, 1.f, "second");
    frames(59, 1.f / 60.f);
    EXPECT_EQ(seconds, 0);
    frames(1, 1.f / 60.f);
    EXPECT_EQ(seconds, 1);
}

TEST_F(SchedulerTest, RepeatDelayAndOnce) {
    Node* n = Node::create();
    scene->addChild(n);
    int repeated = 0, once = 0;
    n->schedule([&](float) { ++repeated; }, 0.1f, 2, 0.25f, "thrice");
    n->scheduleOnce([&](float) { ++once; }, 0.2f, "once");
    frames({0.1f, 0.1f});
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 0);
    frames({0.1f});  // 0.3: past the delay
    EXPECT_EQ(repeated, 1);
    frames(10, 0.1f);
    EXPECT_EQ(repeated, 3);  // the first run plus two repeats
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(n->isScheduled("thrice"));
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbackMayReplaceOrRemoveItselfAndOthers) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    n->schedule([&](float) { log.push_back("victim"); }, "victim");
    n->schedule(
        [&](float) {
            log.push_back("first");
            n->unschedule("victim");
            // Re-scheduling its own key swaps in a new callback from the next frame.
            n->schedule([&](float) { log.push_back("second"); }, "self");
        },
        "self");
    frames({0.1f});
    // "victim" was scheduled first, so it ran before being removed.
    EXPECT_EQ(log, (std::vector<std::string>{"victim", "first"}));
    log.clear();
    frames({0.1f, 0.1f});
    EXPECT_EQ(log, (std::vector<std::string>{"second", "second"}));
}

TEST_F(SchedulerTest, PausedTargetsSkipAndResumeWhereTheyWere) {
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0.5f, "half");
    frames({0.4f});
    n->pause();
    frames(10, 0.4f);
    EXPECT_EQ(ticks, 0);
    n->resume();
    frames({0.1f});  // 0.4 + 0.1 reaches the interval
    EXPECT_EQ(ticks, 1);
}

TEST_F(SchedulerTest, BadRequestsAreRefused) {
    Scheduler* s = Director::getInstance().getScheduler();
    int dummy = 0;
    s->schedule(nullptr, &dummy, 0.f, false, "k");
    s->schedule([](float) {}, &dummy, 0.f, false, "");
    EXPECT_FALSE(s->isScheduled("k", &dummy));
    EXPECT_FALSE(s->isScheduled("", &dummy));
    // Scheduling for a plain object (not a node) works by key.
    int calls = 0;
    s->schedule([&](float) { ++calls; }, &dummy, 0.f, false, "k");
    frames({0.1f});
    s->unscheduleAllForTarget(&dummy);
    frames({0.1f});
    EXPECT_EQ(calls, 1);
}

// Removed entries are swept lazily; the survivors' bookkeeping must follow them.
TEST_F(SchedulerTest, EntriesRemovedBetweenFramesLeaveTheOthersIntact) {
    std::vector<std::string> log;
    std::vector<Recorder*> nodes;
    for (int i = 0; i < 12; ++i) {
        nodes.push_back(Recorder::create(&log, "n" + std::to_string(i)));
        scene->addChild(nodes.back());
        nodes.back()->scheduleUpdate();
        nodes.back()->schedule([&log, i](float) { log.push_back("t" + std::to_string(i)); }, "tick");
    }
    // Enough removals to sweep the lists, then operations that find the survivors.
    for (int i = 0; i < 9; ++i) nodes[i]->unscheduleAllCallbacks();
    nodes[10]->pause();
    nodes[11]->scheduleUpdateWithPriority(-1);
    // A removed target scheduled again starts afresh, running and in order of scheduling.
    nodes[2]->scheduleUpdate();
    nodes[2]->schedule([&log](float) { log.push_back("t2"); }, "tick");
    frames({0.016f});
    EXPECT_EQ(log, (std::vector<std::string>{"n11", "n9", "n2", "t9", "t11", "t2"}));
    nodes[10]->resume();
    log.clear();
    frames({0.016f});
    EXPECT_EQ(log, (std::vector<std::string>{"n11", "n9", "n10", "n2", "t9", "t10", "t11", "t2"}));
}

}  // namespace
}  // namespace eng
