#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"

#include <cstdint>
#include <map>
#include <vector>

namespace eng {

class ActionManager;
class EventDispatcher;
class Event;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// A finger as the host reports it: screen pixels, origin top-left.
struct TouchPoint {
    int id = 0;
    Vec2 screenPoint;
};

// Runs the scenes and the frame.
class Director {
public:
    static Director& getInstance();

    // The first scene starts at once.
    void runWithScene(Scene* scene);
    // No transition: the new scene takes over within the current frame, after
    // the scheduler and actions have run (so a callback of the old scene may
    // replace it safely), or at once when no scene is running.
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const { return m_runningScene.get(); }
    // A node drawn over the running scene and kept across scene switches (the engine's
    // dialogs). It hears input first, through its own event dispatcher: an event that one of
    // its listeners stops never reaches the scene.
    void setNotificationNode(Node* node);
    [[nodiscard]] Node* getNotificationNode() const { return m_notificationNode.get(); }
    // More nodes kept across scene switches, drawn over the running scene and under the
    // notification node (the platform's advertising). Like it, each hears input through its
    // own dispatcher, after the notification node and before the scene, front-most first.
    void addOverlayNode(Node* node);
    void removeOverlayNode(Node* node);
    [[nodiscard]] const std::vector<RefPtr<Node>>& getOverlayNodes() const { return m_overlays; }

    void setOpenGLView(GLView* view);
    [[nodiscard]] GLView* getOpenGLView() const { return m_view.get(); }
    // Shorthands for the view (created on demand); the policy is FixedWidth.
    void setFrameSize(float width, float height);
    void setDesignResolutionSize(float width, float height);
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    [[nodiscard]] Size getWinSize() const;
    [[nodiscard]] Size getFrameSize() const;
    void setContentScaleFactor(float factor) { m_contentScaleFactor = factor; }
    [[nodiscard]] float getContentScaleFactor() const { return m_contentScaleFactor; }

    void setAnimationInterval(double seconds);
    [[nodiscard]] double getAnimationInterval() const { return m_animationInterval; }
    // While stopped, frames only drain main-thread tasks and the pool.
    void startAnimation() { m_animating = true; }
    void stopAnimation() { m_animating = false; }
    [[nodiscard]] bool isAnimating() const { return m_animating; }
    // Ends the run: the running scene exits and is released with the next frame.
    void end();
    [[nodiscard]] bool isEnded() const { return m_ended; }

    [[nodiscard]] Scheduler* getScheduler() const { return m_scheduler; }
    [[nodiscard]] ActionManager* getActionManager() const { return m_actionManager; }
    [[nodiscard]] EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    [[nodiscard]] Renderer* getRenderer() const { return m_renderer; }
    void setClearColor(const Color4B& color) { m_clearColor = color; }
    [[nodiscard]] const Color4B& getClearColor() const { return m_clearColor; }

    // One frame: main-thread tasks, queued input, scheduler, actions, scene
    // switch, draw, autorelease pool.
    void mainLoop(float dt);
    // Input from the host, dispatched at the start of the next frame.
    void queueTouches(EventTouch::EventCode code, std::vector<TouchPoint> points);
    void queueKey(EventKeyboard::KeyCode key, bool pressed);
    // Dispatches queued input now (mainLoop does this itself).
    void dispatchQueuedInput();

    [[nodiscard]] uint64_t getTotalFrames() const { return m_totalFrames; }
    [[nodiscard]] float getDeltaTime() const { return m_deltaTime; }

    // For tests: drops the scenes, input, listeners, callbacks and actions.
    void reset();

private:
    struct QueuedInput {
        bool isKey;
        EventTouch::EventCode code;
        std::vector<TouchPoint> points;
        EventKeyboard::KeyCode key;
        bool pressed;
    };

    Director();
    void setNextScene();
    void purge();
    void dispatchTouches(EventTouch::EventCode code, const std::vector<TouchPoint>& points);
    void deliverTouches(EventTouch::EventCode code, std::vector<Touch*> touches);
    // True when the notification node or an overlay took the event.
    bool offerToNotificationNode(Event* event);
    static bool offerTo(Node* node, EventDispatcher* global, Event* event);

    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    RefPtr<Node> m_notificationNode;
    std::vector<RefPtr<Node>> m_overlays;  // in drawing order
    RefPtr<GLView> m_view;
    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    EventDispatcher* m_eventDispatcher;
    Renderer* m_renderer = nullptr;
    Color4B m_clearColor = Color4B::BLACK;
    float m_contentScaleFactor = 1.f;
    double m_animationInterval = 1.0 / 60.0;
    bool m_animating = true;
    bool m_ended = false;
    bool m_purged = false;
    uint64_t m_totalFrames = 0;
    float m_deltaTime = 0.f;
    std::vector<QueuedInput> m_input;
    std::map<int, RefPtr<Touch>> m_touches;
};

}  // namespace eng
