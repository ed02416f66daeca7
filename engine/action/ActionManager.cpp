/*
 * Keeps a list of running actions per node and steps them once per frame. addAction files an
 * action under its target and starts it; update steps it, then stops and drops it once it is done.
 * While update runs, a removal only empties the slot and parks the action, and compact later
 * erases the empty slots and releases what was parked. Outside a pass the manager's reference is
 * released at once. m_entries owns the records, and m_index points into them for lookup by node.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logError("ActionManager::addAction: needs an action and a target");
        return;
    }
    Entry* entry = findEntry(target);
    // An action dropped earlier in this pass left a null slot, so it isn't found and may be added
    // again; its parked reference is separate from the new one.
    if (entry && std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) {
        logError("ActionManager::addAction: the action is already running");
        return;
    }
    if (entry && entry->removed) {
        // Emptied earlier and not swept yet (or a new node at a freed address): start afresh.
        entry->removed = false;
        entry->paused = paused;
        --m_removedEntries;
    }
    if (!entry) {
        // Entries live on the heap because m_index and the loop in update hold raw pointers to
        // them, which must survive growth of the vector.
        m_entries.push_back(std::make_unique<Entry>(Entry{target, {}, paused, false}));
        entry = m_entries.back().get();
        m_index[target] = entry;
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::dropAction(Entry& entry, size_t index) {
    Action* action = entry.actions[index];
    // Already dropped: returning here keeps one release for each retain.
    if (!action) return;
    if (m_updating) {
        // It may be the action stepping right now: keep it alive until the pass ends.
        entry.actions[index] = nullptr;
        m_graveyard.push_back(action);
        m_dirty = true;
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
        action->release();
        if (entry.actions.empty()) markRemoved(entry);
    }
}

void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    ++m_removedEntries;
    m_dirty = true;
}

void ActionManager::removeAllActions() {
    for (auto& entry : m_entries) {
        // Backwards, because outside a pass dropAction erases the slot and shifts those behind it.
        for (size_t i = entry->actions.size(); i-- > 0;) dropAction(*entry, i);
        markRemoved(*entry);
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = entry->actions.size(); i-- > 0;) dropAction(*entry, i);
    // During a pass the slots are only nulled, so this flag is what tells update to leave the
    // entry.
    markRemoved(*entry);
    // Sweeps only past half: with 10 entries the fifth removal waits (10 > 10 is false) and the
    // sixth sweeps. During a pass compact returns at once.
    if (m_removedEntries * 2 > m_entries.size()) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = findEntry(action->getOriginalTarget());
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) dropAction(*entry, static_cast<size_t>(it - entry->actions.begin()));
    if (m_removedEntries * 2 > m_entries.size()) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            dropAction(*entry, i);
            break;
        }
    }
    if (m_removedEntries * 2 > m_entries.size()) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = entry->actions.size(); i-- > 0;) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) dropAction(*entry, i);
    }
    if (m_removedEntries * 2 > m_entries.size()) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& entry : m_entries) count += getNumberOfRunningActionsInTarget(entry->target);
    return count;
}

// Nothing is remembered for a node without an entry; a later addAction brings its own paused
// value.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry && !entry->removed && entry->paused;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Index loops: steps may add targets and actions (those added run this pass too).
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry* entry = m_entries[i].get();
        if (entry->paused || entry->removed) continue;
        Node* target = entry->target;
        // A step may remove the target from the scene; it stays alive until its actions are done.
        target->retain();
        for (size_t j = 0; j < entry->actions.size() && !entry->removed; ++j) {
            Action* action = entry->actions[j];
            if (!action) continue;
            action->step(dt);
            // The step may have removed its own action. The slot is then null, which prevents a
            // stop and a second drop; the parked reference keeps the object alive.
            if (entry->actions.size() > j && entry->actions[j] == action && action->isDone()) {
                action->stop();
                dropAction(*entry, j);
            }
            // Pausing from a step takes effect within the frame: if the first of three actions
            // pauses the target, the other two are not stepped.
            if (entry->paused) break;
        }
        target->release();
    }
    m_updating = false;
    compact();
}

void ActionManager::compact() {
    if (m_updating || !m_dirty) return;
    m_dirty = false;
    // Every flagged entry is erased below, so the count starts again from zero.
    m_removedEntries = 0;
    for (auto& entry : m_entries) {
        std::erase(entry->actions, nullptr);
        // Entries emptied action by action during a pass hold only nulls and haven't been flagged
        // yet.
        if (entry->actions.empty()) entry->removed = true;
    }
    std::erase_if(m_entries, [this](const std::unique_ptr<Entry>& entry) {
        if (!entry->removed) return false;
        auto it = m_index.find(entry->target);
        // The node may be gone by now, so its address serves only as a key and is not followed.
        if (it != m_index.end() && it->second == entry.get()) m_index.erase(it);
        return true;
    });
    // Released last: an action's destructor may release nodes that touch this manager.
    std::vector<Action*> graveyard;
    // The swap empties the member first, so a nested compact can't release the same actions twice.
    graveyard.swap(m_graveyard);
    for (Action* action : graveyard) action->release();
}

}  // namespace eng
