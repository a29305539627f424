// ActionManager: runs the actions of every node, once per frame.
//
// A node with running actions is kept alive (retained) until its actions finish or are
// removed. Adding and removing actions from inside an action's callback is safe.
//
// Targets run in the order they first got an action, a target's actions in the order they
// were added. Every call costs what it touches: a target is found through an index, and
// removing a target outside the update drops it at once, leaving a hole in the run order
// that is squeezed out once holes are half the list. During the update removals are only
// marked; the targets they touched are tidied once, when the update ends.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;  // retained while the entry lives
        std::vector<RefPtr<Action>> actions;
        size_t slot = 0;  // where it is in list_
        bool paused = false;
        bool dead = false;   // all its actions were removed during the update
        bool dirty = false;  // in dirty_: has removed actions to drop after the update
    };
    Entry* find(const Node* target) const;
    // Stops one action; drops it now, or after the update when one runs.
    void drop(Entry* e, Action* a);
    void markDirty(Entry* e);
    // Takes the entry out of the run order and the index (which frees it); the caller releases
    // the target it returns (last, since the node may die then).
    Node* unlink(Entry* e);
    // After an update: drops removed actions and dead entries of the targets touched.
    void tidy();
    void squeeze();

    std::unordered_map<const Node*, Entry> entries_;  // the entries themselves (their addresses stay put)
    std::vector<Entry*> list_;  // run order; null where an entry was dropped
    std::vector<Entry*> dirty_;
    size_t holes_ = 0;
    bool updating_ = false;
};

}  // namespace engine
