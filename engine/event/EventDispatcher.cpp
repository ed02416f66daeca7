/*
 * Delivers touch, keyboard and custom events to registered listeners in a computed order. Each
 * dispatch takes a sorted snapshot of raw listener pointers from collect, then asks isDeliverable
 * again just before a call, because an earlier handler may have removed, paused or disabled the
 * next listener. Two lists hold the listeners: m_listeners is what dispatches read, and m_toAdd
 * holds those added while m_dispatchDepth is above zero. Removal merely clears the registered flag
 * and sets m_hasRemovals. The real erasing and merging waits for finishDispatch at depth zero,
 * which keeps the snapshot's pointers valid through nested dispatches.
 */
#include "engine/event/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/EventTouch.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

namespace {

// Custom listeners go after the scene graph unless given a priority.
constexpr int kCustomListenerPriority = 1;

// Climbs from the node to its root and fails at the first hidden ancestor, so a visible button
// inside a hidden panel counts as hidden.
bool visibleInHierarchy(const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Numbers nodes in drawing order: children below zero, the node, the rest.
void numberInDrawingOrder(const Node* node, int& counter, std::unordered_map<const Node*, int>& order) {
    // The first loop stops at the first child whose order is zero or more, so it relies on
    // negative children standing at the front of the list. Example: children A (-1) and B (0) of N
    // give A=0, N=1, B=2, and collect then visits B, N, A.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], counter, order);
    }
    order[node] = counter++;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], counter, order);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Listeners may outlive the dispatcher through other references. Clearing the flag lets them
    // be added to another one, since the add methods refuse a registered listener.
    for (auto* list : {&m_listeners, &m_toAdd}) {
        for (auto& listener : *list) listener->setRegistered(false);
    }
}

// ---- registration ----------------------------------------------------------

void EventDispatcher::addListener(EventListener* listener) {
    // collect reads m_listeners alone, so a listener waiting in m_toAdd is not reached by a nested
    // dispatch either. It moves over when the outermost dispatch ends.
    if (m_dispatchDepth > 0) {
        m_toAdd.emplace_back(listener);
    } else {
        m_listeners.emplace_back(listener);
    }
    // Set even while the listener is still waiting, so that a second add is refused and a removal
    // before the merge can find it.
    listener->setRegistered(true);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        logError("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    // Checked before any setter runs, so a refused second add leaves the listener's current node,
    // priority and pause state untouched.
    if (listener->isRegistered()) {
        logError("EventDispatcher: listener added twice (clone it to share the handlers)");
        return;
    }
    if (!listener->checkAvailable()) return;
    listener->setSceneGraphPriority(node);
    listener->setFixedPriority(0);
    // A pause left from an earlier registration is cleared here, while the enabled flag is kept as
    // the caller set it.
    listener->setPaused(false);
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        logError("EventDispatcher: null listener");
        return;
    }
    if (listener->isRegistered()) {
        logError("EventDispatcher: listener added twice (clone it to share the handlers)");
        return;
    }
    if (!listener->checkAvailable()) return;
    // A null node is what marks the listener as fixed priority for collect and isDeliverable, so a
    // node from an earlier registration must be cleared.
    listener->setSceneGraphPriority(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setPaused(false);
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // The add method returns nothing, so availability is tested here first: an empty callback
    // gives the caller null instead of a listener that was never registered.
    if (!listener || !listener->checkAvailable()) return nullptr;
    addEventListenerWithFixedPriority(listener, kCustomListenerPriority);
    return listener;
}

// Marks the listener as removed without touching the lists, because callers are iterating over
// them. Claimed touches are dropped at once, so a listener added again later starts with none.
// Callers outside a dispatch must follow up with finishDispatch.
void EventDispatcher::unregister(EventListener* listener) {
    listener->setRegistered(false);
    if (listener->getType() == EventListener::Type::TouchOneByOne) {
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    }
    m_hasRemovals = true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    bool found = false;
    // Both lists are searched because the listener may have been added during the current dispatch
    // and still be waiting.
    for (auto* list : {&m_listeners, &m_toAdd}) {
        for (auto& l : *list) {
            if (l.get() == listener && l->isRegistered()) {
                unregister(listener);
                found = true;
            }
        }
    }
    // Outside a dispatch this releases the dispatcher's reference immediately, so a caller without
    // its own reference must not use the pointer afterwards.
    if (found && m_dispatchDepth == 0) finishDispatch();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (auto* list : {&m_listeners, &m_toAdd}) {
        for (auto& l : *list) {
            // The type is tested as well as the id, because other listener types keep a type name
            // there: removing the custom event "__keyboard" must not remove keyboard listeners.
            if (l->isRegistered() && l->getType() == EventListener::Type::Custom &&
                l->getListenerId() == eventName) {
                unregister(l.get());
            }
        }
    }
    if (m_dispatchDepth == 0) finishDispatch();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    for (auto* list : {&m_listeners, &m_toAdd}) {
        for (auto& l : *list) {
            if (l->isRegistered() && l->getType() == type) unregister(l.get());
        }
    }
    if (m_dispatchDepth == 0) finishDispatch();
}

void EventDispatcher::forEachListenerOf(Node* target, bool recursive,
                                        const std::function<void(EventListener*)>& fn) const {
    // fn runs while the lists are being iterated, so it may change flags but must not add or erase
    // entries. Each visited node scans both lists in full, so a recursive call costs the number of
    // nodes times the number of listeners.
    for (const auto* list : {&m_listeners, &m_toAdd}) {
        for (const auto& l : *list) {
            if (l->isRegistered() && l->getSceneGraphPriority() == target) fn(l.get());
        }
    }
    if (!recursive) return;
    for (Node* child : target->getChildren()) forEachListenerOf(child, true, fn);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    forEachListenerOf(target, recursive, [this](EventListener* l) { unregister(l); });
    if (m_dispatchDepth == 0) finishDispatch();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* list : {&m_listeners, &m_toAdd}) {
        for (auto& l : *list) {
            if (l->isRegistered()) unregister(l.get());
        }
    }
    if (m_dispatchDepth == 0) finishDispatch();
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    // Affects listeners registered at this moment; one added to the same node later starts
    // unpaused.
    forEachListenerOf(target, recursive, [](EventListener* l) { l->setPaused(true); });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    forEachListenerOf(target, recursive, [](EventListener* l) { l->setPaused(false); });
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->isRegistered()) return;
    if (listener->getSceneGraphPriority()) {
        logWarning("EventDispatcher::setPriority: scene-graph listeners follow drawing order");
        return;
    }
    // No re-sorting is needed, since collect sorts anew for each dispatch. A dispatch already
    // running keeps the order of its snapshot.
    listener->setFixedPriority(fixedPriority);
}

// Also true for listeners that are paused, disabled or still waiting in m_toAdd; one removed
// during a dispatch no longer counts.
bool EventDispatcher::hasEventListener(const std::string& listenerId) const {
    for (const auto* list : {&m_listeners, &m_toAdd}) {
        for (const auto& l : *list) {
            if (l->isRegistered() && l->getListenerId() == listenerId) return true;
        }
    }
    return false;
}

size_t EventDispatcher::getListenerCount() const {
    size_t count = 0;
    for (const auto* list : {&m_listeners, &m_toAdd}) {
        for (const auto& l : *list) count += l->isRegistered() ? 1 : 0;
    }
    return count;
}

void EventDispatcher::finishDispatch() {
    // Must run at depth zero, since it may destroy listeners that a running dispatch still points
    // to. Example: m_listeners A, B (removed), C and m_toAdd D, E (removed) become A, C, D.
    if (m_hasRemovals) {
        // Erasing releases; a listener's destructor must not find us mid-erase.
        std::vector<RefPtr<EventListener>> dropped;
        // The partition is stable because the list order settles ties between equal priorities in
        // collect.
        auto keep = std::stable_partition(m_listeners.begin(), m_listeners.end(),
                                          [](const RefPtr<EventListener>& l) { return l->isRegistered(); });
        std::move(keep, m_listeners.end(), std::back_inserter(dropped));
        m_listeners.erase(keep, m_listeners.end());
        // Cleared while the dropped listeners are still alive. They are released on return, when
        // both lists are consistent again, so a destructor that removes further listeners can
        // start its own pass.
        m_hasRemovals = false;
        for (auto& l : m_toAdd) {
            if (l->isRegistered()) m_listeners.push_back(std::move(l));
        }
        m_toAdd.clear();
        return;
    }
    // With no removals pending, the waiting listeners are all still registered and need no
    // filtering.
    for (auto& l : m_toAdd) m_listeners.push_back(std::move(l));
    m_toAdd.clear();
}

// ---- delivery --------------------------------------------------------------

bool EventDispatcher::isDeliverable(const EventListener* listener, bool touch) {
    // Enabled and paused are independent switches, and either one alone silences the listener.
    if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) return false;
    const Node* node = listener->getSceneGraphPriority();
    // A fixed-priority listener has no node, so the running and visibility tests do not apply to
    // it.
    if (!node) return true;
    if (!node->isRunning()) return false;
    return !touch || visibleInHierarchy(node);
}

std::vector<EventListener*> EventDispatcher::collect(
    const std::function<bool(const EventListener*)>& filter) const {
    std::vector<EventListener*> before, graph, after;
    // Splits the matches into three groups, sorts each and joins them. Example: fixed 1, a node's
    // listener, fixed -2 and fixed 0 come out as -2, the node's, 0, 1.
    for (const auto& l : m_listeners) {
        if (!l->isRegistered() || !filter(l.get())) continue;
        if (l->getSceneGraphPriority()) {
            graph.push_back(l.get());
        } else if (l->getFixedPriority() < 0) {
            before.push_back(l.get());
        } else {
            after.push_back(l.get());
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->getFixedPriority() < b->getFixedPriority();
    };
    // Stable sorting keeps listeners of equal priority in the order of m_listeners.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    if (!graph.empty()) {
        // Numbers are rebuilt on each call, so changes to the tree or to Z orders count from the
        // next dispatch on. The price is a walk over the whole tree whenever a scene-graph
        // listener matches.
        std::unordered_map<const Node*, int> order;
        int counter = 0;
        for (const EventListener* l : graph) {
            const Node* root = l->getSceneGraphPriority();
            while (root->getParent()) root = root->getParent();
            // Numbering a root covers its entire tree, so further listeners under it skip the
            // walk. The counter runs on across separate roots, which keeps all numbers distinct.
            if (!order.contains(root)) numberInDrawingOrder(root, counter, order);
        }
        // Front-most (drawn last) first.
        std::stable_sort(graph.begin(), graph.end(),
                         [&order](const EventListener* a, const EventListener* b) {
                             return order[a->getSceneGraphPriority()] > order[b->getSceneGraphPriority()];
                         });
    }

    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

EventDispatcher::CustomEventObserver& EventDispatcher::customEventObserver() {
    // One observer shared by all dispatchers, created on first use.
    static CustomEventObserver observer;
    return observer;
}

void EventDispatcher::setCustomEventObserver(CustomEventObserver observer) {
    customEventObserver() = std::move(observer);
}

void EventDispatcher::dispatchEvent(Event* event) {
    // A disabled dispatcher drops the event here, before the custom event observer could hear it.
    if (!m_enabled || !event) return;
    // Listeners removed during the dispatch stay alive (retained here) until it ends.
    ++m_dispatchDepth;
    switch (event->getType()) {
        case Event::Type::Touch:
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::Keyboard: {
            auto* key = static_cast<EventKeyboard*>(event);
            for (EventListener* l : collect(
                     [](const EventListener* l) { return l->getType() == EventListener::Type::Keyboard; })) {
                // The snapshot may be out of date by now: an earlier handler can have removed or
                // paused this listener.
                if (!isDeliverable(l, false)) continue;
                auto* kl = static_cast<EventListenerKeyboard*>(l);
                event->setCurrentTarget(kl->getSceneGraphPriority());
                const auto& handler = key->isPressed() ? kl->onKeyPressed : kl->onKeyReleased;
                if (handler) handler(key->getKeyCode(), event);
                if (event->isStopped()) break;
            }
            break;
        }
        case Event::Type::Custom: {
            auto* custom = static_cast<EventCustom*>(event);
            const std::string& name = custom->getEventName();
            // Runs once per event, even when no listener matches the name.
            if (customEventObserver()) customEventObserver()(*custom);
            for (EventListener* l : collect([&name](const EventListener* l) {
                     return l->getType() == EventListener::Type::Custom && l->getListenerId() == name;
                 })) {
                if (!isDeliverable(l, false)) continue;
                event->setCurrentTarget(l->getSceneGraphPriority());
                static_cast<EventListenerCustom*>(l)->invoke(custom);
                if (event->isStopped()) break;
            }
            break;
        }
    }
    event->setCurrentTarget(nullptr);
    // A handler may dispatch again, so cleanup waits until the outermost call brings the depth
    // back to zero. Cleaning up after a nested call could free listeners the outer loop has yet to
    // visit.
    if (--m_dispatchDepth == 0) finishDispatch();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack and delivery finishes before this returns, so handlers must not
    // keep the event pointer.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    // Both orders are fixed before the first handler runs, so tree changes made by handlers do not
    // reorder this event.
    const std::vector<EventListener*> oneByOne =
        collect([](const EventListener* l) { return l->getType() == EventListener::Type::TouchOneByOne; });
    const std::vector<EventListener*> allAtOnce =
        collect([](const EventListener* l) { return l->getType() == EventListener::Type::TouchAllAtOnce; });

    // A copy from which swallowed touches are struck. With touches A and B and a swallowing
    // listener that takes A, the all-at-once listeners receive just B.
    std::vector<Touch*> remaining = event->getTouches();
    bool stopped = false;
    for (Touch* touch : event->getTouches()) {
        if (stopped) break;
        bool swallowed = false;
        for (EventListener* base : oneByOne) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            bool handled = false;
            if (code == Code::BEGAN) {
                if (!isDeliverable(l, true)) continue;
                event->setCurrentTarget(l->getSceneGraphPriority());
                // The handler may have removed its own listener, which already dropped its claims.
                // Claiming now would leave a removed listener holding a touch, so the result is
                // ignored and the touch passes on.
                if (l->onTouchBegan && l->onTouchBegan(touch, event) && l->isRegistered()) {
                    l->claim(touch);
                    handled = true;
                }
            } else if (l->hasClaimed(touch)) {
                // The claimant hears the rest of its touch even if its node was hidden meanwhile.
                // One that may not hear it now (paused, disabled, off the scene) still learns
                // that the touch is over, as a cancel: it must not wait for an end it missed.
                const bool deliverable = isDeliverable(l, false);
                if (!deliverable && (code == Code::MOVED || !l->isRegistered())) continue;
                event->setCurrentTarget(l->getSceneGraphPriority());
                // A listener that merely gets the substitute cancel does not swallow. Example:
                // paused when its touch ends, it hears onTouchCancelled, and the touch still goes
                // on to the listeners behind it.
                handled = deliverable;
                if (code == Code::MOVED) {
                    if (l->onTouchMoved) l->onTouchMoved(touch, event);
                } else {
                    // Released before the handler runs, so a nested dispatch from inside it no
                    // longer finds the touch claimed.
                    l->unclaim(touch);
                    const auto& handler =
                        code == Code::ENDED && deliverable ? l->onTouchEnded : l->onTouchCancelled;
                    if (handler) handler(touch, event);
                }
            }
            // Stopping ends the whole event: listeners behind this one, the remaining touches and
            // the all-at-once listeners are all skipped.
            if (event->isStopped()) {
                stopped = true;
                break;
            }
            // Listeners behind a swallowing one never see the beginning of the touch, so they
            // cannot claim it or hear its later phases. Without swallowing, several listeners can
            // claim the same touch.
            if (handled && l->isSwallowTouches()) {
                swallowed = true;
                break;
            }
        }
        if (swallowed) std::erase(remaining, touch);
    }

    if (!stopped && !remaining.empty()) {
        for (EventListener* base : allAtOnce) {
            // No claims exist for these listeners, so visibility is tested in each phase, not just
            // at the beginning.
            if (!isDeliverable(base, true)) continue;
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            event->setCurrentTarget(l->getSceneGraphPriority());
            const EventListenerTouchAllAtOnce::Handler* handler = nullptr;
            switch (code) {
                case Code::BEGAN:
                    handler = &l->onTouchesBegan;
                    break;
                case Code::MOVED:
                    handler = &l->onTouchesMoved;
                    break;
                case Code::ENDED:
                    handler = &l->onTouchesEnded;
                    break;
                case Code::CANCELLED:
                    handler = &l->onTouchesCancelled;
                    break;
            }
            if (*handler) (*handler)(remaining, event);
            if (event->isStopped()) break;
        }
    }

    // Runs even after a stop. If the first of two claimants stops an ENDED event, the second is
    // never called and would otherwise keep its claim, and with it a reference to the touch.
    if (code == Code::ENDED || code == Code::CANCELLED) {
        // A finished touch belongs to nobody, whoever missed its end.
        for (auto* list : {&m_listeners, &m_toAdd}) {
            for (auto& l : *list) {
                if (l->getType() != EventListener::Type::TouchOneByOne) continue;
                for (Touch* touch : event->getTouches())
                    static_cast<EventListenerTouchOneByOne*>(l.get())->unclaim(touch);
            }
        }
    }
}

}  // namespace eng
