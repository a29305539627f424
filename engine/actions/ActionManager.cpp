#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (Entry* e : list_) delete e;  // process exit: the nodes go with the process
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() || it->second->dead ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        auto it = entries_.find(target);
        if (it != entries_.end()) {
            e = it->second;  // marked dead during this update; bring it back
            e->dead = false;
        } else {
            e = new Entry();
            e->target = target;
            target->retain();
            entries_[target] = e;
            list_.push_back(e);
        }
        e->paused = paused;
    }
    action->removed_ = false;
    e->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::stopAndDrop(Entry* e, size_t index) {
    RefPtr<Action> a = e->actions[index];
    if (a->removed_) return;
    a->removed_ = true;
    a->stop();
    needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getOriginalTarget()) return;
    Entry* e = find(action->getOriginalTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i].get() == action) {
            stopAndDrop(e, i);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    bool wasUpdating = updating_;
    updating_ = true;  // compact once, after every stop() ran
    for (size_t i = 0; i < e->actions.size(); ++i) stopAndDrop(e, i);
    updating_ = wasUpdating;
    e->dead = true;
    needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (!e->actions[i]->removed_ && e->actions[i]->getTag() == tag) {
            stopAndDrop(e, i);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    bool wasUpdating = updating_;
    updating_ = true;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i]->getTag() == tag) stopAndDrop(e, i);
    updating_ = wasUpdating;
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (Entry* e : list_)
        if (!e->dead) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (!a->removed_ && !a->isDone() && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    size_t n = 0;
    for (auto& a : e->actions)
        if (!a->removed_ && !a->isDone()) ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (Entry* e : list_)
        if (!e->dead) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    size_t n = list_.size();  // targets that get their first action now start next frame
    for (size_t i = 0; i < n; ++i) {
        Entry* e = list_[i];
        if (e->dead || e->paused) continue;
        size_t count = e->actions.size();
        for (size_t k = 0; k < count && !e->dead && !e->paused; ++k) {
            Action* a = e->actions[k].get();
            if (a->removed_) continue;
            if (!a->isDone()) a->advance(dt);
            if (a->isDone() && !a->removed_) stopAndDrop(e, k);
        }
    }
    updating_ = false;
    if (needsCompact_) compact();
}

void ActionManager::compact() {
    needsCompact_ = false;
    std::vector<Node*> toRelease;
    std::erase_if(list_, [&](Entry* e) {
        std::erase_if(e->actions, [](const RefPtr<Action>& a) { return a->removed_; });
        if (e->actions.empty()) e->dead = true;
        if (!e->dead) return false;
        // Actions re-added to a dead entry during the update revived it above.
        entries_.erase(e->target);
        toRelease.push_back(e->target);
        for (auto& a : e->actions) a->stop();
        delete e;
        return true;
    });
    // Released last: a node that dies here removes its own (already gone) entry.
    for (Node* t : toRelease) t->release();
}

}  // namespace engine
