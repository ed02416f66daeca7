/*
 * Turns host input, timers and actions into one drawn frame, and carries scenes through enter,
 * exit and release. Touches and keys only pile up in a queue until the frame dispatches them; a
 * finger's Touch object then lives in a map from its begin to its end. Each event is offered to
 * the notification node, then the overlays, and reaches the shared dispatcher only if none of them
 * stopped it. A scene asked for during a frame waits in m_nextScene until callbacks have run.
 * Ending likewise just sets a flag, which the next frame acts on.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng {

Director& Director::getInstance() {
    // Never destroyed: nodes released during exit still reach for the scheduler.
    static auto* director = new Director();
    return *director;
}

// The three helpers are plain pointers that nothing here deletes: they live as long as the
// Director, which is never destroyed.
Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_eventDispatcher(new EventDispatcher()) {}

// ---- scenes ----------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logError("Director::runWithScene: null scene");
        return;
    }
    if (m_runningScene) {
        logWarning("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    m_nextScene = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Director::replaceScene: null scene");
        return;
    }
    // A second call before the switch overwrites the first, whose scene then never enters.
    m_nextScene = scene;
    if (!m_runningScene) setNextScene();
}

void Director::setNextScene() {
    if (!m_nextScene) return;
    // Taken out of m_nextScene before any callback, so a scene requested from the new one's
    // onEnter stays pending for the next switch.
    RefPtr<Scene> incoming = std::move(m_nextScene);
    if (m_runningScene) {
        RefPtr<Scene> outgoing = std::move(m_runningScene);
        // The old scene exits and cleans up before the new one enters, so the two are never both
        // entered.
        outgoing->onExit();
        outgoing->cleanup();
    }
    m_runningScene = incoming;
    m_runningScene->onEnter();
    m_runningScene->onEnterTransitionDidFinish();
}

// Drops a pending scene without entering it and forgets live touches without sending CANCELLED.
// The notification node and overlays stay. The pool is cleared last, to catch what the exit
// callbacks put in it.
void Director::purge() {
    m_nextScene = nullptr;
    if (m_runningScene) {
        RefPtr<Scene> outgoing = std::move(m_runningScene);
        outgoing->onExit();
        outgoing->cleanup();
    }
    m_touches.clear();
    m_input.clear();
    AutoreleasePool::getInstance().clear();
}

// ---- view ------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    m_view = view;
}

void Director::setFrameSize(float width, float height) {
    // Created on demand here and in setDesignResolutionSize, so either may be called first.
    if (!m_view) m_view = GLView::create("mirel");
    m_view->setFrameSize(width, height);
}

void Director::setDesignResolutionSize(float width, float height) {
    if (!m_view) m_view = GLView::create("mirel");
    m_view->setDesignResolutionSize(width, height, ResolutionPolicy::FixedWidth);
}

Size Director::getVisibleSize() const {
    return m_view ? m_view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return m_view ? m_view->getVisibleOrigin() : Vec2::ZERO;
}

Size Director::getWinSize() const {
    return m_view ? m_view->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getFrameSize() const {
    return m_view ? m_view->getFrameSize() : Size::ZERO;
}

void Director::setAnimationInterval(double seconds) {
    // Zero or a negative value is refused and the former interval stays.
    if (seconds <= 0.0) {
        logError("Director::setAnimationInterval: %g is not an interval", seconds);
        return;
    }
    m_animationInterval = seconds;
}

void Director::end() {
    m_ended = true;
}

// ---- the frame -------------------------------------------------------------

void Director::mainLoop(float dt) {
    if (m_ended) {
        // The purge runs once; every later frame returns here, without draining tasks, until
        // reset().
        if (!m_purged) {
            purge();
            m_purged = true;
        }
        return;
    }
    MainThreadQueue::getInstance().drain();
    if (m_animating) {
        m_deltaTime = dt;
        dispatchQueuedInput();
        m_scheduler->update(dt);
        m_actionManager->update(dt);
        // Before drawing, so a replacing scene is shown in this same frame and the old one is not
        // drawn again.
        setNextScene();
        // Without a renderer the logic above still runs and the frame still counts.
        if (m_renderer && m_runningScene) {
            m_renderer->beginFrame(m_clearColor);
            // Later visits paint over earlier ones: the scene, the overlays in list order, then
            // the notification node on top.
            m_runningScene->visit(*m_renderer, AffineTransform::Identity, false);
            for (const RefPtr<Node>& overlay : m_overlays)
                overlay->visit(*m_renderer, AffineTransform::Identity, false);
            if (m_notificationNode) m_notificationNode->visit(*m_renderer, AffineTransform::Identity, false);
            m_renderer->endFrame();
        }
        ++m_totalFrames;
    }
    // Last, so autoreleased objects survive the whole frame; it also runs while animation is
    // stopped.
    AutoreleasePool::getInstance().clear();
}

// ---- input -----------------------------------------------------------------

void Director::queueTouches(EventTouch::EventCode code, std::vector<TouchPoint> points) {
    if (points.empty()) return;
    m_input.push_back({false, code, std::move(points), EventKeyboard::KeyCode::KEY_NONE, false});
}

void Director::queueKey(EventKeyboard::KeyCode key, bool pressed) {
    // isKey decides which fields are read, so BEGAN and the empty points are mere filler here.
    m_input.push_back({true, EventTouch::EventCode::BEGAN, {}, key, pressed});
}

void Director::dispatchQueuedInput() {
    // Handlers may queue more input; that waits for the next frame.
    std::vector<QueuedInput> input;
    input.swap(m_input);
    for (const QueuedInput& in : input) {
        if (in.isKey) {
            EventKeyboard event(in.key, in.pressed);
            if (!offerToNotificationNode(&event)) m_eventDispatcher->dispatchEvent(&event);
        } else {
            dispatchTouches(in.code, in.points);
        }
    }
}

// Maps finger ids to Touch objects and sends them as one event. If finger 1 is down and MOVED
// arrives for 1 and 7, only 1 is delivered, as 7 never began.
void Director::dispatchTouches(EventTouch::EventCode code, const std::vector<TouchPoint>& points) {
    using Code = EventTouch::EventCode;
    std::vector<RefPtr<Touch>> held;  // alive through the dispatch even when ended
    std::vector<Touch*> touches;
    for (const TouchPoint& p : points) {
        // Without a view, screen pixels serve as design coordinates unchanged.
        const Vec2 design = m_view ? m_view->convertToDesign(p.screenPoint) : p.screenPoint;
        auto it = m_touches.find(p.id);
        if (code == Code::BEGAN) {
            if (it != m_touches.end()) {
                // Its end was lost: whoever holds the first must let it go before the second begins.
                logWarning("touch %d began again before it ended; the first is cancelled", p.id);
                // Keeps the touch alive once its map entry is erased, until the CANCELLED event
                // has been delivered.
                RefPtr<Touch> lost = it->second;
                m_touches.erase(it);
                deliverTouches(Code::CANCELLED, {lost.get()});
            }
            RefPtr<Touch> touch(eng::createWith<Touch>(eng::noInit));
            if (!touch) continue;
            touch->setTouchInfo(p.id, p.screenPoint, design);
            m_touches.emplace(p.id, touch);
            held.push_back(touch);
        } else {
            if (it == m_touches.end()) continue;  // never began (or already ended)
            it->second->moveTo(p.screenPoint, design);
            held.push_back(it->second);
            // ENDED and CANCELLED free the id before the dispatch; held still owns the touch for
            // the listeners.
            if (code != Code::MOVED) m_touches.erase(it);
        }
        touches.push_back(held.back().get());
    }
    if (touches.empty()) return;
    deliverTouches(code, std::move(touches));
}

void Director::deliverTouches(EventTouch::EventCode code, std::vector<Touch*> touches) {
    EventTouch event(code, std::move(touches));
    if (!offerToNotificationNode(&event)) m_eventDispatcher->dispatchEvent(&event);
}

void Director::setNotificationNode(Node* node) {
    // Setting the same node again must not make it exit and re-enter.
    if (node == m_notificationNode.get()) return;
    RefPtr<Node> old = std::move(m_notificationNode);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    m_notificationNode = node;
    if (node) {
        node->onEnter();
        node->onEnterTransitionDidFinish();
    }
}

void Director::addOverlayNode(Node* node) {
    const auto same = [node](const RefPtr<Node>& n) { return n.get() == node; };
    // Null and already added nodes are ignored, so no node enters twice.
    if (!node || std::find_if(m_overlays.begin(), m_overlays.end(), same) != m_overlays.end()) return;
    m_overlays.emplace_back(node);
    node->onEnter();
    node->onEnterTransitionDidFinish();
}

void Director::removeOverlayNode(Node* node) {
    auto it = std::find_if(m_overlays.begin(), m_overlays.end(),
                           [node](const RefPtr<Node>& n) { return n.get() == node; });
    if (it == m_overlays.end()) return;
    // This reference keeps the node alive for onExit and cleanup after the list drops its own.
    RefPtr<Node> old = *it;
    m_overlays.erase(it);
    old->onExit();
    old->cleanup();
}

bool Director::offerTo(Node* node, EventDispatcher* global, Event* event) {
    if (!node) return false;
    EventDispatcher* own = node->getEventDispatcher();
    // A node on the shared dispatcher is skipped, or its listeners would hear the event here and
    // again in the normal dispatch.
    if (own == global) return false;
    RefPtr<Node> keep = node;  // a listener may take it down
    own->dispatchEvent(event);
    return event->isStopped();
}

bool Director::offerToNotificationNode(Event* event) {
    if (offerTo(m_notificationNode.get(), m_eventDispatcher, event)) return true;
    // Front-most first; a copy, since a listener may remove an overlay.
    const std::vector<RefPtr<Node>> overlays = m_overlays;
    // With overlays A then B, B is asked before A, since B is drawn above it. One removed midway
    // is still asked, as the copy holds it.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if (offerTo(it->get(), m_eventDispatcher, event)) return true;
    }
    return false;
}

// ---- tests -----------------------------------------------------------------

void Director::reset() {
    purge();
    // purge() leaves these nodes in place, so they are taken down here, before the schedules,
    // actions and listeners are wiped.
    setNotificationNode(nullptr);
    while (!m_overlays.empty()) removeOverlayNode(m_overlays.back().get());
    m_scheduler->unscheduleAll();
    m_actionManager->removeAllActions();
    m_eventDispatcher->removeAllEventListeners();
    m_eventDispatcher->setEnabled(true);
    m_renderer = nullptr;
    m_animating = true;
    m_ended = false;
    // Without this, a later end() would skip its purge.
    m_purged = false;
    m_totalFrames = 0;
    m_deltaTime = 0.f;
    // The view, clear colour and content scale factor keep their values through a reset.
    m_animationInterval = 1.0 / 60.0;
}

}  // namespace eng
