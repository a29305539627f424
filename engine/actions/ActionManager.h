// ActionManager: runs the actions of every node, once per frame.
//
// A node with running actions is kept alive (retained) until its actions finish or are
// removed. Adding and removing actions from inside an action's callback is safe.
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
        bool paused = false;
        bool dead = false;
    };
    Entry* find(const Node* target) const;
    void stopAndDrop(Entry* e, size_t index);
    void compact();

    std::unordered_map<const Node*, Entry*> entries_;
    std::vector<Entry*> list_;  // targets in the order they first got an action
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
