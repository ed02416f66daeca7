/*
 * Implements the scene tree: nodes retain their children, place them, pass colour and opacity
 * down, and forward entering, leaving and drawing. Geometry setters change local state and raise
 * flags; the local transform is rebuilt when next asked for, the world transform during visit, and
 * the child order before drawing. insertChild and detachChild link and unlink a child, keeping the
 * retain count, parent pointer and running state in step. onEnter and onExit resume and pause what
 * the node has with the scheduler, action manager and event dispatcher, while cleanup drops
 * actions and callbacks for the whole subtree.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <numbers>

namespace eng {

namespace {
// Ties in z-order keep the order in which children were added.
unsigned g_orderOfArrival = 0;
}  // namespace

// Both are raw pointers fetched once from the director and not retained here; the event dispatcher
// is looked up at each use instead.
Node::Node()
    : m_scheduler(Director::getInstance().getScheduler()),
      m_actionManager(Director::getInstance().getActionManager()) {}

Node::~Node() {
    // Nothing may reach a dead node: drop its callbacks, actions and listeners.
    m_actionManager->removeAllActionsFromTarget(this);
    m_scheduler->unscheduleAllForTarget(this);
    Director::getInstance().getEventDispatcher()->removeEventListenersForTarget(this);
    if (m_eventDispatcher) m_eventDispatcher->removeEventListenersForTarget(this);
    for (Node* child : m_children) {
        // A child retained elsewhere outlives this node, so its parent pointer must be cleared,
        // and before release, which may destroy the child.
        child->m_parent = nullptr;
        child->release();
    }
}

Node* Node::create() {
    return eng::create<Node>();
}

bool Node::init() {
    return true;
}

// ---- geometry --------------------------------------------------------------

void Node::markTransformDirty() {
    // Three flags because three readers clear them separately: getNodeToParentTransform,
    // getParentToNodeTransform and visit. With a single flag, a getter called between frames would
    // hide the move from visit.
    m_transformDirty = true;
    m_inverseDirty = true;
    m_transformUpdated = true;
}

void Node::setPosition(const Vec2& position) {
    if (m_position == position) return;
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (m_anchorPoint == anchor) return;
    m_anchorPoint = anchor;
    // Derived from both anchor and content size, so setContentSize recomputes it too: a 200x100
    // node with anchor (0.5, 0.5) gets (100, 50).
    m_anchorPointInPoints = {m_contentSize.width * anchor.x, m_contentSize.height * anchor.y};
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (m_contentSize == size) return;
    m_contentSize = size;
    m_anchorPointInPoints = {size.width * m_anchorPoint.x, size.height * m_anchorPoint.y};
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (m_ignoreAnchorPointForPosition == ignore) return;
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    if (m_scaleX == scaleX && m_scaleY == scaleY) return;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, m_scaleY);
}

void Node::setScaleY(float scaleY) {
    setScale(m_scaleX, scaleY);
}

void Node::setRotation(float degrees) {
    if (m_rotation == degrees) return;
    m_rotation = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (m_transformDirty) {
        float cs = 1.f, sn = 0.f;
        if (m_rotation != 0.f) {
            const float rad = m_rotation * std::numbers::pi_v<float> / 180.f;
            cs = std::cos(rad);
            sn = std::sin(rad);
        }
        // Scale, then rotate clockwise, about the anchor, which lands on the position.
        AffineTransform& t = m_transform;
        t.a = cs * m_scaleX;
        // The minus sign makes positive angles clockwise with y pointing up: at 90 degrees the
        // point (1, 0) goes to (0, -1).
        t.b = -sn * m_scaleX;
        t.c = sn * m_scaleY;
        t.d = cs * m_scaleY;
        // With the flag set, scale and rotation pivot on the node's origin, and the origin lands
        // on the position.
        const Vec2 anchor = m_ignoreAnchorPointForPosition ? Vec2::ZERO : m_anchorPointInPoints;
        // Chosen so that the anchor maps onto the position. With position (300, 200), anchor (100,
        // 50), scale 2 and no rotation, the offset is (100, 100), and the anchor's x comes back as
        // 2 * 100 + 100 = 300.
        t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
        m_transformDirty = false;
    }
    return m_transform;
}

const AffineTransform& Node::getParentToNodeTransform() const {
    if (m_inverseDirty) {
        m_inverse = getNodeToParentTransform().invert();
        m_inverseDirty = false;
    }
    return m_inverse;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Applies the node's own transform first, then each ancestor's up to the root. It reads local
    // transforms, not m_worldTransform, so the result is current even before the next visit.
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    // Inverted afresh on each call: an ancestor's move raises no flag in its descendants, so a
    // cached inverse could go stale unnoticed.
    return getNodeToWorldTransform().invert();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().applyToPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().applyToPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // In the 200x100 example, node-space point (120, 60) becomes (20, 10). The anchor is
    // subtracted even when it is ignored for positioning.
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    // Covers this node's own content size; children reaching beyond it do not count.
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, m_contentSize));
}

// ---- hierarchy -------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (m_localZOrder == z) return;
    m_localZOrder = z;
    // Only marks the parent's list; the sort waits for sortAllChildren, so many changes in a row
    // cost one sort.
    if (m_parent) m_parent->m_reorderChildDirty = true;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        logError("Node::addChild: null child");
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        logError("Node::addChild: null child");
        return;
    }
    // Set before insertion, so an onEnter started by insertChild already sees the tag.
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        logError("Node::addChild: null child");
        return;
    }
    child->m_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (child->m_parent) {
        logError("Node::addChild: child already has a parent");
        return;
    }
    // Starts at this node, so adding a node to itself is refused as well. A cycle would keep the
    // walks along m_parent from ending.
    for (const Node* p = this; p; p = p->m_parent) {
        if (p == child) {
            logError("Node::addChild: a node cannot become its own descendant");
            return;
        }
    }
    // This is the parent's hold on the child; detachChild or the destructor gives it back.
    child->retain();
    m_children.push_back(child);
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    // A child removed and added again gets a new number and so draws after siblings of equal
    // z-order.
    child->m_orderOfArrival = ++g_orderOfArrival;
    child->markTransformDirty();
    m_reorderChildDirty = true;
    // Brings the displayed values up to date before onEnter can read them.
    if (m_cascadeColor) child->updateDisplayedColor(m_displayedColor);
    if (m_cascadeOpacity) child->updateDisplayedOpacity(m_displayedOpacity);
    // A running parent brings the child in at once; otherwise the child waits for the parent's own
    // onEnter.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Leaving comes before unlinking, so onExit and cleanup overrides can still reach the parent.
    if (child->m_running) child->onExit();
    // Without cleanup, actions and callbacks stay registered, paused by onExit, and go on when the
    // node enters again.
    if (cleanup) child->cleanup();
    // Find it again: onExit/cleanup may have changed the list.
    if (index >= m_children.size() || m_children[index] != child) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        // A nested call has already unlinked the child and released it; a second release would
        // drop a count this parent no longer holds.
        if (it == m_children.end()) return;
        index = static_cast<size_t>(it - m_children.begin());
    }
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->m_parent = nullptr;
    // White and 255 are the neutral inputs: they take the parent's share out and leave the child's
    // own values.
    if (m_cascadeColor) child->updateDisplayedColor(Color3B::WHITE);
    if (m_cascadeOpacity) child->updateDisplayedOpacity(255);
    // Comes last because it may destroy the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, static_cast<size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        logWarning("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        // A "//" name can find a deeper descendant, so the removal goes through that node's real
        // parent.
        if (child->m_parent) child->m_parent->removeChild(child, cleanup);
    } else {
        logWarning("Node::removeChildByName: no child named '%s'", name.c_str());
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// Works from the back, so erasing shifts no other child. It runs until the list is empty, which
// also takes out children added meanwhile by onExit or cleanup.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.back(), m_children.size() - 1, cleanup);
}

void Node::sortAllChildren() const {
    // Const callers can sort because m_children and this flag are mutable; an unchanged list costs
    // just this test.
    if (!m_reorderChildDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* l, const Node* r) {
        if (l->m_localZOrder != r->m_localZOrder) return l->m_localZOrder < r->m_localZOrder;
        return l->m_orderOfArrival < r->m_orderOfArrival;
    });
    m_reorderChildDirty = false;
}

// Returns the live list, not a copy: adding or removing children while iterating over it
// invalidates the iterators.
const std::vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return m_children;
}

Node* Node::getChildByTag(int tag) const {
    // Untagged children carry INVALID_TAG by default, so a search for it would return an arbitrary
    // one of them.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // rfind with position 0 is a prefix test: "//hero" looks for "hero" in the whole subtree.
    // Plain names are compared with direct children.
    if (name.rfind("//", 0) == 0) return findDescendantByName(name.substr(2));
    if (name.empty()) return nullptr;
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : getChildren()) {
        // The child is tested before its own subtree, so a match here wins over one deeper in the
        // same branch.
        if (child->m_name == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

bool Node::enumerateChildren(const std::string& name, const std::function<bool(Node*)>& callback) const {
    if (!callback) return false;
    if (name.rfind("//", 0) == 0) return enumerateDescendants(name.substr(2), callback);
    const std::vector<Node*> children = getChildren();  // the callback may change the list
    for (Node* child : children) {
        if (child->m_name == name && callback(child)) return true;
    }
    return false;
}

bool Node::enumerateDescendants(const std::string& name, const std::function<bool(Node*)>& callback) const {
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->m_name == name && callback(child)) return true;
        // A true result passes up through each level, ending the whole search and not just this
        // branch.
        if (child->enumerateDescendants(name, callback)) return true;
    }
    return false;
}

// ---- colour ----------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    m_color = color;
    // Inherits from a parent that cascades; otherwise white leaves the node's own colour as it is.
    const bool inherit = m_parent && m_parent->m_cascadeColor;
    updateDisplayedColor(inherit ? m_parent->m_displayedColor : Color3B::WHITE);
}

void Node::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    const bool inherit = m_parent && m_parent->m_cascadeOpacity;
    updateDisplayedOpacity(inherit ? m_parent->m_displayedOpacity : 255);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Integer division rounds down: 200 under a parent's 128 gives 25600 / 255 = 100. The products
    // are computed as int, so they do not overflow eight bits.
    m_displayedColor = {static_cast<uint8_t>(m_color.r * parentColor.r / 255),
                        static_cast<uint8_t>(m_color.g * parentColor.g / 255),
                        static_cast<uint8_t>(m_color.b * parentColor.b / 255)};
    updateColor();
    // The cascade stops at a node with the flag off; its children keep what they display.
    if (m_cascadeColor) {
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
    }
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Levels multiply: opacity 128 under a displayed 128 gives 64.
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    updateColor();
    if (m_cascadeOpacity) {
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColor == enabled) return;
    m_cascadeColor = enabled;
    // Switching the cascade off passes white, which returns the children to their own colours.
    const Color3B passed = enabled ? m_displayedColor : Color3B::WHITE;
    for (Node* child : m_children) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacity == enabled) return;
    m_cascadeOpacity = enabled;
    const uint8_t passed = enabled ? m_displayedOpacity : 255;
    for (Node* child : m_children) child->updateDisplayedOpacity(passed);
}

// ---- life cycle ------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a node added by a child's onEnter is entered by
    // insertChild although the copy below lacks it.
    m_running = true;
    resume();
    const std::vector<Node*> children = m_children;  // a child's onEnter may add or remove siblings
    for (Node* child : children) {
        // The m_running test keeps a sibling that was taken out and added back during this loop
        // from entering twice.
        if (child->m_parent == this && !child->m_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a node added from a child's onExit does not enter a
    // parent that is leaving.
    m_running = false;
    const std::vector<Node*> children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this && child->m_running) child->onExit();
    }
}

void Node::cleanup() {
    // Event listeners are not dropped here: onExit pauses them and the destructor removes them.
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<Node*> children = m_children;
    for (Node* child : children) child->cleanup();
}

void Node::pause() {
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- actions ---------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logError("Node::runAction: null action");
        return nullptr;
    }
    // Passes !m_running as the paused state, so an action given to a node that has not entered
    // waits for onEnter to resume it.
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    m_actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    m_actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    m_actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    m_actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return m_actionManager->getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling ------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Paused on the same rule as in runAction, as are the callbacks given to schedule.
    m_scheduler->scheduleUpdate(this, priority, !m_running);
}

void Node::unscheduleUpdate() {
    m_scheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.f, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    m_scheduler->schedule(std::move(callback), this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat of 0 means one run, since the callback runs repeat + 1 times.
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    m_scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return m_scheduler->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    m_scheduler->unscheduleAllForTarget(this);
}

// ---- events ----------------------------------------------------------------

void Node::setEventDispatcher(EventDispatcher* dispatcher) {
    if (dispatcher == m_eventDispatcher.get()) return;
    // Listeners registered with the old dispatcher would outlive the link to this node.
    getEventDispatcher()->removeEventListenersForTarget(this);
    // Null is accepted and puts the node back on the director's dispatcher.
    m_eventDispatcher = dispatcher;
}

EventDispatcher* Node::getEventDispatcher() const {
    return m_eventDispatcher ? m_eventDispatcher.get() : Director::getInstance().getEventDispatcher();
}

// ---- drawing ---------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!m_visible) {
        // Remember a parent's move for when this node shows again.
        if (parentDirty) m_transformUpdated = true;
        return;
    }
    // A node drawn under another parent transform (a render texture) recomputes too.
    const bool dirty = parentDirty || m_transformUpdated || !(parentToWorld == m_visitedParentTransform);
    // The flag is handed down to the children, so moving one node recomputes its visible subtree
    // and leaves its siblings' world transforms alone.
    if (dirty) {
        m_visitedParentTransform = parentToWorld;
        m_worldTransform = getNodeToParentTransform().concat(parentToWorld);
        m_transformUpdated = false;
    }
    // The split below relies on ascending z-order: with children at -1, 0 and 2, the first is
    // visited, then this node draws, then the other two follow.
    sortAllChildren();
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
        m_children[i]->visit(renderer, m_worldTransform, dirty);
    }
    draw(renderer, m_worldTransform);
    // Carries on from the same index. Indexing with a fresh size check stays valid if the vector
    // reallocates during a visit, where iterators would not.
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, m_worldTransform, dirty);
}

void Node::draw(Renderer&, const AffineTransform&) {}

bool Node::initFullScreen() {
    // The qualified call matters: a virtual init() would land in Layer::init, which calls this
    // method again, without end.
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    // Has no effect on placement while the anchor is ignored, but the AR conversions still measure
    // from the centre.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace eng
