/*
 * Drives event dispatch the way a running game does: touches and keys are queued on the Director
 * and delivered by one mainLoop() call, while custom events go straight to a dispatcher and arrive
 * before the call returns. Touch tests build listeners with recorder(), attach them to nodes made
 * by child() or to a fixed priority, send phases with touch(), and then compare the shared log
 * with the expected order of calls. The order in the log is therefore the thing under test, as
 * much as its content.
 */
#include "tests/engine/scene/SceneFixture.h"

#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// GoogleTest builds a new fixture object for each test, so log starts empty. The recording lambdas
// hold this and are valid only while the fixture lives.
class EventDispatcherTest : public test::SceneFixture {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // A one-by-one listener that records "<name>:<phase>" and claims when told to.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // name and claims are captured by value because the parameters are gone by the time a
        // touch arrives.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            // The answer decides who follows the touch: after true the listener also gets moved
            // and ended for that id, after false it hears nothing more of it.
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return l;
    }

    // One call is one frame, so the log can be read as soon as this returns. The phases of one
    // touch must use the same id. The position is fixed because these listeners do no hit test of
    // their own.
    void touch(EventTouch::EventCode code, int id = 0) {
        Director::getInstance().queueTouches(code, {{id, {100, 100}}});
        Director::getInstance().mainLoop(0.016f);
    }

    // A higher z is drawn later, so a listener on that node is asked earlier.
    Node* child(int z) {
        Node* n = Node::create();
        scene->addChild(n, z);
        return n;
    }

    std::vector<std::string> log;
};

using Code = EventTouch::EventCode;

TEST_F(EventDispatcherTest, FrontMostSceneGraphListenerFirstWithFixedPrioritiesAround) {
    Node* back = child(0);
    Node* front = child(5);
    Node* frontChildBehind = Node::create();
    front->addChild(frontChildBehind, -1);  // drawn before its parent
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("back", false, false), back);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed+2", false, false), 2);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("frontChildBehind", false, false),
                                                         frontChildBehind);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed-1", false, false), -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("front", false, false), front);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed-5", false, false), -5);
    // Nobody claims, so a single BEGAN runs through the whole list: fixed -5 and -1 in ascending
    // order, then the nodes from front to back, then fixed 2. The listeners were added in a
    // different order, so a dispatcher that kept insertion order would fail here.
    touch(Code::BEGAN);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-5:began", "fixed-1:began", "front:began",
                                             "frontChildBehind:began", "back:began", "fixed+2:began"}));
}

TEST_F(EventDispatcherTest, ClaimingAndSwallowing) {
    struct Case {
        const char* name;
        bool frontClaims, frontSwallows;
        std::vector<std::string> expected;
    };
    // The back listener claims and does not swallow in each case, so the cases differ only in what
    // the front one does. The first case shows that swallowing has no effect without a claim.
    const Case cases[] = {
        {"front declines: both asked, back follows the touch",
         false,
         true,
         {"front:began", "back:began", "back:moved", "back:ended"}},
        {"front claims without swallowing: both claim",
         true,
         false,
         {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        {"front claims and swallows: back never hears it",
         true,
         true,
         {"front:began", "front:moved", "front:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Nodes of earlier cases stay in the scene. Without this their listeners would still
        // answer and add entries to the log.
        dispatcher()->removeAllEventListeners();
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder("back", true, false), child(0));
        dispatcher()->addEventListenerWithSceneGraphPriority(
            recorder("front", c.frontClaims, c.frontSwallows), child(1));
        touch(Code::BEGAN);
        touch(Code::MOVED);
        touch(Code::ENDED);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventDispatcherTest, AllAtOnceGetsWhatOneByOneDidNotSwallow) {
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("one", true, true), child(1));
    std::vector<int> ids;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) ids.push_back(t->getId());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, child(0));
    // Two fingers at once: the one-by-one listener claims and swallows both.
    Director::getInstance().queueTouches(Code::BEGAN, {{1, {10, 10}}, {2, {20, 20}}});
    Director::getInstance().mainLoop(0.016f);
    EXPECT_TRUE(ids.empty());

    // The copy is taken before the removal, because the dispatcher gives up the original on the
    // next line and the test holds no reference of its own. The clone keeps the callback, so it
    // still writes to ids.
    EventListenerTouchAllAtOnce* alone = all->clone();
    dispatcher()->removeAllEventListeners();
    dispatcher()->addEventListenerWithSceneGraphPriority(alone, child(0));
    // Fresh ids, because touches 1 and 2 were claimed and have not ended. With no one-by-one
    // listener left, both new touches arrive in queue order.
    Director::getInstance().queueTouches(Code::BEGAN, {{3, {10, 10}}, {4, {20, 20}}});
    Director::getInstance().mainLoop(0.016f);
    EXPECT_EQ(ids, (std::vector<int>{3, 4}));
}

TEST_F(EventDispatcherTest, ListenersOfHiddenOrDetachedNodesAreSkipped) {
    Node* parent = child(0);
    Node* n = Node::create();
    parent->addChild(n);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("n", true, false), n);

    // Hiding the parent is enough: n itself is still visible, yet its listener must be skipped.
    parent->setVisible(false);
    touch(Code::BEGAN, 1);
    parent->setVisible(true);
    // Removal drops the parent's reference, so n needs one of its own to survive until it is added
    // again.
    n->retain();
    // No cleanup, so that the listener stays attached to n and is heard again once n is back in
    // the scene.
    n->removeFromParentAndCleanup(false);
    touch(Code::BEGAN, 2);
    EXPECT_TRUE(log.empty());

    parent->addChild(n);  // back in the scene: heard again
    // The parent owns n again, so the extra reference from above is given back.
    n->release();
    touch(Code::BEGAN, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"n:began"}));
}

TEST_F(EventDispatcherTest, RemovalDuringDispatchIsImmediateAdditionWaits) {
    EventListenerTouchOneByOne* back = recorder("back", true, false);
    EventListenerTouchOneByOne* late = recorder("late", true, false);
    auto* front = EventListenerTouchOneByOne::create();
    front->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("front:began");
        dispatcher()->removeEventListener(back);
        dispatcher()->addEventListenerWithSceneGraphPriority(late, scene);
        // The running lambda belongs to front, so it has to stay alive until it has returned.
        dispatcher()->removeEventListener(front);  // itself, mid-call
        // By declining, front would let the touch go on to back. Only the removal above can
        // explain why back stays silent.
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(back, child(0));
    dispatcher()->addEventListenerWithSceneGraphPriority(front, child(1));
    // The first touch reaches front alone, as back is already removed and late must wait. The
    // second touch finds only late.
    touch(Code::BEGAN, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"front:began"}));
    log.clear();
    touch(Code::BEGAN, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"late:began"}));
    // Three listeners were added and two removed, which leaves late.
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
}

TEST_F(EventDispatcherTest, RemovedClaimantHearsNothingMore) {
    Node* n = child(0);
    EventListenerTouchOneByOne* l = recorder("n", true, false);
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    // The listener claims touch 0 here, so without the removal it would be owed the move and the
    // end that follow.
    touch(Code::BEGAN);
    dispatcher()->removeEventListenersForTarget(scene, true);  // recursive reaches n
    touch(Code::MOVED);
    touch(Code::ENDED);
    // The claim goes with the listener. It gets no cancelled call either.
    EXPECT_EQ(log, (std::vector<std::string>{"n:began"}));
}

TEST_F(EventDispatcherTest, CustomEventsCarryTheirPayloadSynchronously) {
    int payload = 42;
    std::vector<int> got;
    dispatcher()->addCustomEventListener("score", [&](EventCustom* e) {
        EXPECT_EQ(e->getEventName(), "score");
        // The payload travels as an untyped pointer, so the receiver must know its type and the
        // sender must keep it alive during the dispatch.
        got.push_back(*static_cast<int*>(e->getUserData()));
    });
    dispatcher()->addCustomEventListener("other", [&](EventCustom*) { got.push_back(-1); });
    dispatcher()->dispatchCustomEvent("score", &payload);
    EXPECT_EQ(got, (std::vector<int>{42}));  // delivered before dispatch returns

    dispatcher()->removeCustomEventListeners("score");
    dispatcher()->dispatchCustomEvent("score", &payload);
    EXPECT_EQ(got, (std::vector<int>{42}));

    // A disabled dispatcher drops events and does not store them: after it is enabled again a
    // single -1 arrives, from the second dispatch.
    dispatcher()->setEnabled(false);
    dispatcher()->dispatchCustomEvent("other");
    EXPECT_EQ(got, (std::vector<int>{42}));
    dispatcher()->setEnabled(true);
    dispatcher()->dispatchCustomEvent("other");
    EXPECT_EQ(got, (std::vector<int>{42, -1}));
}

TEST_F(EventDispatcherTest, KeyboardPressAndReleaseWithStopPropagation) {
    std::vector<std::string> keys;
    // This listener has no press handler, so the press passes on to the second one. Its release
    // handler then stops the release before the second one is asked.
    auto* first = EventListenerKeyboard::create();
    first->onKeyReleased = [&](EventKeyboard::KeyCode code, Event* e) {
        keys.push_back("first released " + std::to_string(static_cast<int>(code)));
        e->stopPropagation();
    };
    auto* second = EventListenerKeyboard::create();
    second->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
        keys.push_back("second pressed " + std::to_string(static_cast<int>(code)));
    };
    second->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { keys.push_back("second released"); };
    dispatcher()->addEventListenerWithFixedPriority(first, -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(second, scene);
    // Press and release are queued in the same frame and must come out as two events in this
    // order.
    Director::getInstance().queueKey(EventKeyboard::KeyCode::KEY_BACK, true);
    Director::getInstance().queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    Director::getInstance().mainLoop(0.016f);
    EXPECT_EQ(keys, (std::vector<std::string>{"second pressed 6", "first released 6"}));
}

TEST_F(EventDispatcherTest, NodeWithItsOwnDispatcher) {
    Node* n = child(0);
    auto* own = new EventDispatcher();
    n->setEventDispatcher(own);
    own->release();  // the node keeps it
    int ownCalls = 0, globalCalls = 0;
    own->addCustomEventListener("ping", [&](EventCustom*) { ++ownCalls; });
    dispatcher()->addCustomEventListener("ping", [&](EventCustom*) { ++globalCalls; });
    // Events do not cross between dispatchers: the listener for the same name on the Director's
    // dispatcher stays at zero.
    n->getEventDispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(ownCalls, 1);
    EXPECT_EQ(globalCalls, 0);
    own->setEnabled(false);
    n->getEventDispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(ownCalls, 1);
    // Disabling the node's own dispatcher does not make the node fall back to the Director's one.
    EXPECT_EQ(n->getEventDispatcher(), own);
}

TEST_F(EventDispatcherTest, BadListenersAreRefused) {
    auto* noBegan = EventListenerTouchOneByOne::create();
    // Without a began callback a one-by-one listener could never claim a touch, so it is not
    // registered.
    dispatcher()->addEventListenerWithSceneGraphPriority(noBegan, scene);
    EXPECT_FALSE(noBegan->isRegistered());
    auto* twice = recorder("twice", true, false);
    dispatcher()->addEventListenerWithFixedPriority(twice, 1);
    // The listener is already registered, so the second call is ignored and priority 1 stays.
    dispatcher()->addEventListenerWithFixedPriority(twice, 2);
    EXPECT_EQ(twice->getFixedPriority(), 1);
    EXPECT_EQ(dispatcher()->addCustomEventListener("x", nullptr), nullptr);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("n", true, false), nullptr);
    // Of the five attempts only the first registration of twice counts. The null callback and the
    // null node were refused as well.
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
}

}  // namespace
}  // namespace eng
