/*
 * Runs the frame: update() calls the scheduled nodes bucket by bucket, then advances the keyed
 * timers. Two hash indexes lead from a target to its update entry and to its group of timers.
 * Removal only flags an entry and adjusts the counts; collectGarbage() drops it later. Nothing is
 * swept while m_updating is set, so the pointers and indexes held by the running pass stay good.
 * Targets are raw pointers not owned here, so a node has to be unscheduled before it is destroyed.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

namespace {
// Accumulated frame times land a hair short of round intervals.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// ---- per-frame updates -----------------------------------------------------

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    // The slot holds an index rather than a pointer to the entry, because the vector moves its
    // entries as it grows. The pointer returned here is good only until the list next grows or is
    // swept.
    auto it = m_updateIndex.find(target);
    return it == m_updateIndex.end() ? nullptr : &(*it->second.list)[it->second.index];
}

// Leaves m_live alone: update() also uses this to move a waiting entry into its bucket, and that
// entry was counted when it was scheduled.
void Scheduler::addUpdate(UpdateList& list, const UpdateEntry& entry) {
    m_updateIndex[entry.target] = {&list, list.size()};
    list.push_back(entry);
}

void Scheduler::removeUpdate(UpdateEntry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    // Leaves the index at once, so the target can be scheduled again while its old entry still
    // waits for the sweep.
    m_updateIndex.erase(entry.target);
    --m_live;
    ++m_updateGarbage;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    if (UpdateEntry* existing = findUpdate(target)) {
        // With the same priority the entry keeps its place in the order; another priority retires
        // it and appends a new entry to the other bucket.
        if (existing->priority == priority) {
            existing->paused = paused;
            return;
        }
        removeUpdate(*existing);
    }
    ++m_live;
    // During a pass the entry has to wait, since adding to a bucket could reallocate the vector
    // that update() is walking.
    addUpdate(m_updating ? m_pendingUpdates : m_updates[priority], {target, priority, paused, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* entry = findUpdate(target)) removeUpdate(*entry);
    sweepIfWorthIt();
}

bool Scheduler::isUpdateScheduled(void* target) const {
    return findUpdate(target) != nullptr;
}

// ---- timers ----------------------------------------------------------------

Scheduler::TimerTarget* Scheduler::findTimerTarget(void* target) const {
    auto it = m_timerIndex.find(target);
    return it == m_timerIndex.end() ? nullptr : it->second;
}

Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key) const {
    TimerTarget* tt = findTimerTarget(target);
    if (!tt || tt->liveTimers == 0) return nullptr;
    for (const auto& timer : tt->timers) {
        // A replaced timer may still sit here under the same key, so the key alone is not enough.
        if (!timer->removed && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::removeTimer(TimerTarget& tt, Timer& timer) {
    // A callback may unschedule its own timer during its last run, and update() then retires it
    // again; the counts must drop only once.
    if (timer.removed) return;
    timer.removed = true;
    --tt.liveTimers;
    --m_live;
    ++m_timerGarbage;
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
    TimerTarget* tt = findTimerTarget(target);
    if (Timer* old = findTimer(target, key)) removeTimer(*tt, *old);
    // A target with live timers keeps its own paused state and the argument is ignored. Replacing
    // its only timer brings liveTimers to 0 first, so in that case the argument counts.
    if (!tt) {
        // Allocated one by one, so m_timerIndex and a running update() keep valid pointers when
        // the vector grows.
        m_timerTargets.push_back(std::make_unique<TimerTarget>(TimerTarget{target, paused, 0, {}}));
        tt = m_timerTargets.back().get();
        m_timerIndex[target] = tt;
    } else if (tt->liveTimers == 0) {
        // Emptied but not swept yet: it starts afresh, as a new target would.
        tt->paused = paused;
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
    // Without a delay, a timer with an interval first runs after one full interval; with a delay
    // it first runs when the delay ends.
    timer->delayDone = timer->delay <= 0.0;
    timer->removed = false;
    tt->timers.push_back(std::move(timer));
    ++tt->liveTimers;
    ++m_live;
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(target, key)) removeTimer(*findTimerTarget(target), *timer);
    sweepIfWorthIt();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (TimerTarget* tt = findTimerTarget(target)) {
        for (auto& timer : tt->timers) removeTimer(*tt, *timer);
    }
    if (UpdateEntry* entry = findUpdate(target)) removeUpdate(*entry);
    sweepIfWorthIt();
}

void Scheduler::unscheduleAll() {
    for (auto& tt : m_timerTargets) {
        for (auto& timer : tt->timers) removeTimer(*tt, *timer);
    }
    for (auto& [priority, list] : m_updates) {
        for (UpdateEntry& e : list) removeUpdate(e);
    }
    for (UpdateEntry& e : m_pendingUpdates) removeUpdate(e);
    // Called from inside a callback, this only flags the entries, and the end of update() sweeps
    // them.
    if (!m_updating) collectGarbage();
}

void Scheduler::pauseTarget(void* target) {
    if (TimerTarget* tt = findTimerTarget(target)) tt->paused = true;
    if (UpdateEntry* entry = findUpdate(target)) entry->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (TimerTarget* tt = findTimerTarget(target)) tt->paused = false;
    if (UpdateEntry* entry = findUpdate(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    // Live timers answer first and the update entry only when there are none; an unknown target
    // counts as not paused.
    if (TimerTarget* tt = findTimerTarget(target); tt && tt->liveTimers > 0) return tt->paused;
    if (UpdateEntry* entry = findUpdate(target)) return entry->paused;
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
        // Without an interval, control falls through to the every-frame branch below, which fires
        // in this same frame.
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
    // With a repeat of 2, timesExecuted first exceeds it at 3, so the timer runs three times in
    // all.
    return timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
}

// ---- the frame -------------------------------------------------------------

void Scheduler::update(float dt) {
    // Scales nodes and timers alike. At 0, unpaused nodes and every-frame timers past their delay
    // are still called, with no time passed.
    dt *= m_timeScale;
    m_updating = true;

    // Entries added during this pass wait in m_pendingUpdates for the next frame.
    for (auto& [priority, list] : m_updates) {
        for (size_t i = 0; i < list.size(); ++i) {
            const UpdateEntry& e = list[i];
            if (!e.paused && !e.removed) e.target->update(dt);
        }
    }

    // Targets and timers added during the pass start next frame.
    const size_t targetCount = m_timerTargets.size();
    for (size_t i = 0; i < targetCount; ++i) {
        TimerTarget* tt = m_timerTargets[i].get();
        const size_t timerCount = tt->timers.size();
        // The paused flag is read again before each timer, so a callback that pauses its own
        // target holds back that target's remaining timers in this frame.
        for (size_t j = 0; j < timerCount && !tt->paused; ++j) {
            Timer* timer = tt->timers[j].get();
            if (timer->removed) continue;
            if (tick(*timer, dt)) removeTimer(*tt, *timer);
        }
    }

    m_updating = false;
    // addUpdate() points the index at the entry's new place in its bucket. This has to come before
    // the clear, or the slots would refer to entries that are gone.
    for (const UpdateEntry& e : m_pendingUpdates) {
        if (!e.removed) addUpdate(m_updates[e.priority], e);
    }
    m_pendingUpdates.clear();
    collectGarbage();
}

void Scheduler::sweepIfWorthIt() {
    // Tearing down 20 entries one at a time sweeps at the 11th removal, when 11 removed entries
    // outnumber 9 live ones.
    if (!m_updating && m_updateGarbage + m_timerGarbage > m_live) collectGarbage();
}

// Packs the live entries to the front without changing their order. In a list of A, a removed
// entry and C, C moves from index 2 to 1 and its slot is rewritten to match.
void Scheduler::sweepUpdates(UpdateList& list) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].removed) continue;
        if (kept != i) {
            list[kept] = list[i];
            m_updateIndex[list[kept].target] = {&list, kept};
        }
        ++kept;
    }
    list.resize(kept);
}

void Scheduler::collectGarbage() {
    if (m_updateGarbage > 0) {
        m_updateGarbage = 0;
        for (auto& [priority, list] : m_updates) sweepUpdates(list);
        // Erasing a map node leaves the others where they are, so the list pointers in the index
        // stay valid.
        std::erase_if(m_updates, [](const auto& bucket) { return bucket.second.empty(); });
        sweepUpdates(m_pendingUpdates);
    }
    if (m_timerGarbage > 0) {
        m_timerGarbage = 0;
        for (auto& tt : m_timerTargets) {
            std::erase_if(tt->timers, [](const std::unique_ptr<Timer>& t) { return t->removed; });
        }
        std::erase_if(m_timerTargets, [this](const std::unique_ptr<TimerTarget>& tt) {
            if (!tt->timers.empty()) return false;
            // The index entry goes together with the target, or it would point to freed memory.
            m_timerIndex.erase(tt->target);
            return true;
        });
    }
}

}  // namespace eng
