#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class Touch;

// A scene-graph node: transform, children, colour, enter/exit, actions and
// scheduled callbacks. A parent retains its children.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Identity
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    [[nodiscard]] void* getUserData() const { return m_userData; }
    void setUserObject(Ref* object) { m_userObject = object; }
    [[nodiscard]] Ref* getUserObject() const { return m_userObject.get(); }

    // Geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    [[nodiscard]] const Vec2& getPosition() const { return m_position; }
    [[nodiscard]] float getPositionX() const { return m_position.x; }
    [[nodiscard]] float getPositionY() const { return m_position.y; }
    // Normalised: (0,0) bottom-left of the content, (1,1) top-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    [[nodiscard]] const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    [[nodiscard]] const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    virtual void setContentSize(const Size& size);
    [[nodiscard]] const Size& getContentSize() const { return m_contentSize; }
    // When set, the node's origin (not its anchor) sits at its position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale; callers of a uniform scale read this.
    [[nodiscard]] float getScale() const { return m_scaleX; }
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise on screen.
    void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return m_rotation; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    // Hooks for the flip actions; nodes that can mirror themselves override them.
    virtual void setFlippedX(bool) {}
    virtual void setFlippedY(bool) {}

    // Hierarchy
    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return m_localZOrder; }
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // In drawing order: local z-order, then order of addition.
    [[nodiscard]] const std::vector<Node*>& getChildren() const;
    [[nodiscard]] size_t getChildrenCount() const { return m_children.size(); }
    [[nodiscard]] Node* getParent() const { return m_parent; }
    [[nodiscard]] Node* getChildByTag(int tag) const;
    // A name beginning "//" searches every descendant, depth first in drawing order.
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    // Calls `callback` for each child with the name (descendants too with "//");
    // the callback returns true to stop. Returns true when stopped.
    bool enumerateChildren(const std::string& name, const std::function<bool(Node*)>& callback) const;

    // Colour and opacity; the displayed values include the cascade from ancestors.
    virtual void setColor(const Color3B& color);
    [[nodiscard]] const Color3B& getColor() const { return m_color; }
    [[nodiscard]] const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    [[nodiscard]] uint8_t getOpacity() const { return m_opacity; }
    [[nodiscard]] uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    void setCascadeColorEnabled(bool enabled);
    [[nodiscard]] bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeOpacityEnabled(bool enabled);
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void updateDisplayedColor(const Color3B& parentColor);
    void updateDisplayedOpacity(uint8_t parentOpacity);

    // Transforms and conversions
    [[nodiscard]] const AffineTransform& getNodeToParentTransform() const;
    [[nodiscard]] const AffineTransform& getParentToNodeTransform() const;
    [[nodiscard]] AffineTransform getNodeToWorldTransform() const;
    [[nodiscard]] AffineTransform getWorldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the node's origin.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    [[nodiscard]] Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    [[nodiscard]] Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space.
    [[nodiscard]] Rect getBoundingBox() const;

    // Life cycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return m_running; }
    // Stops actions and scheduled callbacks of this node and all descendants.
    virtual void cleanup();

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;

    // Scheduling
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every frame.
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Runs repeat + 1 times (REPEAT_FOREVER: until unscheduled), the first after `delay`.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses/resumes this node's callbacks, actions and event listeners.
    virtual void pause();
    virtual void resume();

    // A node may carry its own dispatcher; otherwise the director's is used.
    void setEventDispatcher(EventDispatcher* dispatcher);
    [[nodiscard]] EventDispatcher* getEventDispatcher() const;
    [[nodiscard]] Scheduler* getScheduler() const { return m_scheduler; }
    [[nodiscard]] ActionManager* getActionManager() const { return m_actionManager; }

    // Drawing: children with z < 0, then this node, then the rest. Invisible
    // nodes are skipped with their subtree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // The world transform computed by the last visit.
    [[nodiscard]] const AffineTransform& getVisitedWorldTransform() const { return m_worldTransform; }

protected:
    // init() of the full-screen nodes (scenes, layers): placed by their origin, as large
    // as the visible area.
    bool initFullScreen();
    friend class Factory;
    Node();
    // Called when the displayed colour or opacity changed (sprites refresh their tint).
    virtual void updateColor() {}
    // Marks the node's transform as changed (subclasses with extra geometry call it).
    void markTransformDirty();
    void sortAllChildren() const;
    void detachChild(Node* child, size_t index, bool cleanup);

private:
    void insertChild(Node* child, int localZOrder);
    Node* findDescendantByName(const std::string& name) const;
    bool enumerateDescendants(const std::string& name, const std::function<bool(Node*)>& callback) const;

    // Hot fields first: a frame's traversal reads these and little else.
    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    Size m_contentSize;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_visible = true;

    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;
    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_reorderChildDirty = false;

    Color3B m_color = Color3B::WHITE;
    Color3B m_displayedColor = Color3B::WHITE;
    uint8_t m_opacity = 255;
    uint8_t m_displayedOpacity = 255;
    bool m_cascadeColor = false;
    bool m_cascadeOpacity = false;

    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;
    mutable bool m_inverseDirty = true;
    bool m_transformUpdated = true;
    AffineTransform m_worldTransform;
    AffineTransform m_visitedParentTransform;
    mutable AffineTransform m_inverse;

    // Rarely touched per frame: kept after the geometry the traversal reads.
    int m_tag = INVALID_TAG;
    std::string m_name;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

    bool m_running = false;
    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    RefPtr<EventDispatcher> m_eventDispatcher;
};

}  // namespace eng
