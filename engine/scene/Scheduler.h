#pragma once

#include "engine/base/Ref.h"

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

// Per-frame updates (by priority) and keyed timer callbacks (by target and key).
// Scheduling and unscheduling from inside a callback is safe: new entries start
// with the next frame, removed ones are never called again. Every per-target
// operation is constant time; removed entries are swept at the end of a frame or
// once they outnumber the live ones, so building and tearing down a scene stays
// linear in its nodes.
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
    // Entries by value: the frame walks them in one sweep of memory.
    using UpdateList = std::vector<UpdateEntry>;
    struct UpdateSlot {
        UpdateList* list;
        size_t index;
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
        size_t liveTimers;
        std::vector<std::unique_ptr<Timer>> timers;
    };

    UpdateEntry* findUpdate(const void* target) const;
    void addUpdate(UpdateList& list, const UpdateEntry& entry);
    void removeUpdate(UpdateEntry& entry);
    TimerTarget* findTimerTarget(void* target) const;
    Timer* findTimer(void* target, const std::string& key) const;
    void removeTimer(TimerTarget& tt, Timer& timer);
    // Fires the timer for this frame; true when it has run its course.
    bool tick(Timer& timer, float dt);
    // Sweeps removed entries when they outnumber the live ones (amortised constant time).
    void sweepIfWorthIt();
    void collectGarbage();
    void sweepUpdates(UpdateList& list);

    // Buckets by priority, each in order of scheduling.
    std::map<int, UpdateList> m_updates;
    UpdateList m_pendingUpdates;
    std::unordered_map<const void*, UpdateSlot> m_updateIndex;  // live entries only
    std::vector<std::unique_ptr<TimerTarget>> m_timerTargets;
    std::unordered_map<void*, TimerTarget*> m_timerIndex;
    float m_timeScale = 1.f;
    bool m_updating = false;
    size_t m_updateGarbage = 0;  // removed entries not swept yet
    size_t m_timerGarbage = 0;
    size_t m_live = 0;  // live update entries and timers
};

}  // namespace eng
