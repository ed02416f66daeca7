#pragma once

#include "engine/base/Ref.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Runs the actions of every target each frame. Actions may stop themselves,
// other actions or their target from inside a step; removals take effect at once
// (a removed action is never stepped again) and memory is reclaimed after the pass.
// Emptied targets are swept after a frame or once they outnumber the live ones, so
// stopping the actions of every node of a large scene stays linear.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target; `paused` applies when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target;
        std::vector<Action*> actions;  // null slots are removed actions awaiting compaction
        bool paused;
        bool removed;
    };

    Entry* findEntry(const Node* target) const;
    void dropAction(Entry& entry, size_t index);
    void markRemoved(Entry& entry);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_index;
    std::vector<Action*> m_graveyard;
    bool m_updating = false;
    bool m_dirty = false;  // null slots or emptied entries await compaction
    size_t m_removedEntries = 0;
};

}  // namespace eng
