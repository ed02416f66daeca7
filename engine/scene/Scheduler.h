#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Per-frame updates (by priority) and keyed timer callbacks (by target and key).
// Scheduling and unscheduling from inside a callback is safe: new entries start
// with the next frame, removed ones are never called again.
class Scheduler : public Ref {
public:
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler() override;

    // Lower priority runs first; equal priorities in order of scheduling.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    // interval 0 = every frame; `repeat` extra runs after the first (REPEAT_FOREVER
    // for no end); the first run comes after `delay`. Scheduling an existing key
    // of the same target replaces it.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    [[nodiscard]] bool isTargetPaused(void* target) const;
    [[nodiscard]] bool isScheduled(const std::string& key, void* target) const;
    [[nodiscard]] bool isUpdateScheduled(void* target) const;

    void setTimeScale(float scale) { m_timeScale = scale; }
    [[nodiscard]] float getTimeScale() const { return m_timeScale; }

    void update(float dt);

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        bool paused;
        bool removed;
    };
    struct Timer {
        Callback callback;
        std::string key;
        double interval;
        double delay;
        double elapsed;
        double sinceLastCall;
        unsigned repeat;
        unsigned timesExecuted;
        bool delayDone;
        bool removed;
    };
    struct TimerTarget {
        void* target;
        bool paused;
        std::vector<std::unique_ptr<Timer>> timers;
    };

    void insertUpdate(const UpdateEntry& entry);
    TimerTarget* findTimerTarget(void* target) const;
    Timer* findTimer(void* target, const std::string& key) const;
    // Fires the timer for this frame; true when it has run its course.
    bool tick(Timer& timer, float dt);
    void collectGarbage();

    std::vector<UpdateEntry> m_updates;
    std::vector<UpdateEntry> m_pendingUpdates;
    std::vector<std::unique_ptr<TimerTarget>> m_timerTargets;
    std::unordered_map<void*, TimerTarget*> m_timerIndex;
    float m_timeScale = 1.f;
    bool m_updating = false;
    bool m_dirty = false;
};

}  // namespace eng
