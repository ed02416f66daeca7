#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {
// Accumulated frame times land a hair short of round intervals.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// ---- per-frame updates -----------------------------------------------------

void Scheduler::insertUpdate(const UpdateEntry& entry) {
    auto it = std::upper_bound(m_updates.begin(), m_updates.end(), entry.priority,
                               [](int priority, const UpdateEntry& e) { return priority < e.priority; });
    m_updates.insert(it, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    UpdateEntry* existing = nullptr;
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target && !e.removed) existing = &e;
        }
    }
    if (existing) {
        if (existing->priority == priority) {
            existing->paused = paused;
            return;
        }
        existing->removed = true;
        m_dirty = true;
    }
    const UpdateEntry entry{target, priority, paused, false};
    if (m_updating) {
        m_pendingUpdates.push_back(entry);
    } else {
        collectGarbage();
        insertUpdate(entry);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target && !e.removed) {
                e.removed = true;
                m_dirty = true;
            }
        }
    }
}

bool Scheduler::isUpdateScheduled(void* target) const {
    for (const auto* list : {&m_updates, &m_pendingUpdates}) {
        for (const UpdateEntry& e : *list) {
            if (e.target == target && !e.removed) return true;
        }
    }
    return false;
}

// ---- timers ----------------------------------------------------------------

Scheduler::TimerTarget* Scheduler::findTimerTarget(void* target) const {
    auto it = m_timerIndex.find(target);
    return it == m_timerIndex.end() ? nullptr : it->second;
}

Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key) const {
    TimerTarget* tt = findTimerTarget(target);
    if (!tt) return nullptr;
    for (const auto& timer : tt->timers) {
        if (!timer->removed && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) {
        logError("Scheduler::schedule: '%s' needs a callback and a target", key.c_str());
        return;
    }
    if (key.empty()) {
        logError("Scheduler::schedule: a callback needs a key");
        return;
    }
    // A timer being replaced may be the one running right now: retire it rather
    // than overwrite the callback under its own feet.
    if (Timer* old = findTimer(target, key)) {
        old->removed = true;
        m_dirty = true;
    }
    TimerTarget* tt = findTimerTarget(target);
    if (!tt) {
        m_timerTargets.push_back(std::make_unique<TimerTarget>(TimerTarget{target, paused, {}}));
        tt = m_timerTargets.back().get();
        m_timerIndex[target] = tt;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->key = key;
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->elapsed = 0.0;
    timer->sinceLastCall = 0.0;
    timer->repeat = repeat;
    timer->timesExecuted = 0;
    timer->delayDone = timer->delay <= 0.0;
    timer->removed = false;
    tt->timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(target, key)) {
        timer->removed = true;
        m_dirty = true;
    }
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (TimerTarget* tt = findTimerTarget(target)) {
        for (auto& timer : tt->timers) timer->removed = true;
        m_dirty = true;
    }
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target && !e.removed) {
                e.removed = true;
                m_dirty = true;
            }
        }
    }
    if (!m_updating) collectGarbage();
}

void Scheduler::unscheduleAll() {
    for (auto& tt : m_timerTargets) {
        for (auto& timer : tt->timers) timer->removed = true;
    }
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& e : *list) e.removed = true;
    }
    m_dirty = true;
    if (!m_updating) collectGarbage();
}

void Scheduler::pauseTarget(void* target) {
    if (TimerTarget* tt = findTimerTarget(target)) tt->paused = true;
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target) e.paused = true;
        }
    }
}

void Scheduler::resumeTarget(void* target) {
    if (TimerTarget* tt = findTimerTarget(target)) tt->paused = false;
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target) e.paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(void* target) const {
    if (TimerTarget* tt = findTimerTarget(target)) return tt->paused;
    for (const auto* list : {&m_updates, &m_pendingUpdates}) {
        for (const UpdateEntry& e : *list) {
            if (e.target == target && !e.removed) return e.paused;
        }
    }
    return false;
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return findTimer(target, key) != nullptr;
}

bool Scheduler::tick(Timer& timer, float dt) {
    timer.elapsed += dt;
    timer.sinceLastCall += dt;
    if (!timer.delayDone) {
        if (timer.elapsed + kTimeEpsilon < timer.delay) return false;
        // The delay ends the wait for the first run; the overshoot counts towards the next.
        timer.elapsed -= timer.delay;
        timer.delayDone = true;
        if (timer.interval > 0.0) {
            const double since = timer.sinceLastCall;
            timer.sinceLastCall = timer.elapsed;
            ++timer.timesExecuted;
            timer.callback(static_cast<float>(since));
            return !timer.removed && timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
        }
    }
    if (timer.interval > 0.0) {
        if (timer.elapsed + kTimeEpsilon < timer.interval) return false;
        // Keep the remainder so the rhythm doesn't drift, but never fire twice a frame.
        timer.elapsed = std::min(timer.elapsed - timer.interval, timer.interval);
    } else {
        timer.elapsed = 0.0;
    }
    const double since = timer.sinceLastCall;
    timer.sinceLastCall = 0.0;
    ++timer.timesExecuted;
    timer.callback(static_cast<float>(since));
    return timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
}

// ---- the frame -------------------------------------------------------------

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    m_updating = true;

    // Entries added during this pass wait in m_pendingUpdates for the next frame.
    for (size_t i = 0; i < m_updates.size(); ++i) {
        const UpdateEntry& e = m_updates[i];
        if (!e.paused && !e.removed) e.target->update(dt);
    }

    // Targets and timers added during the pass start next frame.
    const size_t targetCount = m_timerTargets.size();
    for (size_t i = 0; i < targetCount; ++i) {
        TimerTarget* tt = m_timerTargets[i].get();
        const size_t timerCount = tt->timers.size();
        for (size_t j = 0; j < timerCount && !tt->paused; ++j) {
            Timer* timer = tt->timers[j].get();
            if (timer->removed) continue;
            if (tick(*timer, dt) && !timer->removed) {
                timer->removed = true;
                m_dirty = true;
            }
        }
    }

    m_updating = false;
    if (!m_pendingUpdates.empty()) {
        for (const UpdateEntry& e : m_pendingUpdates) {
            if (!e.removed) insertUpdate(e);
        }
        m_pendingUpdates.clear();
    }
    collectGarbage();
}

void Scheduler::collectGarbage() {
    if (!m_dirty) return;
    m_dirty = false;
    std::erase_if(m_updates, [](const UpdateEntry& e) { return e.removed; });
    std::erase_if(m_pendingUpdates, [](const UpdateEntry& e) { return e.removed; });
    for (auto& tt : m_timerTargets) {
        std::erase_if(tt->timers, [](const std::unique_ptr<Timer>& t) { return t->removed; });
    }
    std::erase_if(m_timerTargets, [this](const std::unique_ptr<TimerTarget>& tt) {
        if (!tt->timers.empty()) return false;
        m_timerIndex.erase(tt->target);
        return true;
    });
}

}  // namespace eng
