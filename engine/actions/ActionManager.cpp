#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

// At process exit the nodes still held go with the process.
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() || it->second.dead ? nullptr : const_cast<Entry*>(&it->second);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        auto [it, added] = entries_.try_emplace(target);
        e = &it->second;
        if (added) {
            e->target = target;
            target->retain();
            e->slot = list_.size();
            list_.push_back(e);
        } else {
            e->dead = false;  // all its actions were removed during this update; bring it back
        }
        e->paused = paused;
    }
    // Removed earlier in this update and run again: it may still be listed here.
    bool listed = action->removed_ && std::any_of(e->actions.begin(), e->actions.end(),
                                                  [action](const RefPtr<Action>& a) { return a.get() == action; });
    action->removed_ = false;
    if (!listed) e->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::markDirty(Entry* e) {
    if (e->dirty) return;
    e->dirty = true;
    dirty_.push_back(e);
}

Node* ActionManager::unlink(Entry* e) {
    Node* target = e->target;
    list_[e->slot] = nullptr;
    ++holes_;
    entries_.erase(target);
    return target;
}

void ActionManager::drop(Entry* e, Action* a) {
    if (a->removed_) return;
    RefPtr<Action> keep(a);
    const Node* target = e->target;
    a->removed_ = true;
    a->stop();
    if (updating_) {
        markDirty(e);
        return;
    }
    // stop() may have changed the target's actions (or dropped the entry): look again.
    Entry* now = find(target);
    if (!now) return;
    std::erase_if(now->actions, [a](const RefPtr<Action>& p) { return p.get() == a; });  // `keep` holds it
    if (now->actions.empty()) unlink(now)->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getOriginalTarget()) return;
    Entry* e = find(action->getOriginalTarget());
    if (!e) return;
    for (auto& a : e->actions)
        if (a.get() == action) {
            drop(e, action);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    if (updating_) {
        // Index loop: a stop() may add actions (they die with the entry, after the update).
        for (size_t i = 0; i < e->actions.size(); ++i) drop(e, e->actions[i].get());
        e->dead = true;
        markDirty(e);
        return;
    }
    std::vector<RefPtr<Action>> actions = std::move(e->actions);
    Node* node = unlink(e);
    for (auto& a : actions) {
        if (a->removed_) continue;
        a->removed_ = true;
        a->stop();
    }
    // Released last: the node may die here, and its destructor finds no entry.
    node->release();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (!a->removed_ && a->getTag() == tag) {
            drop(e, a.get());
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    std::vector<RefPtr<Action>> doomed;
    for (auto& a : e->actions)
        if (!a->removed_ && a->getTag() == tag) doomed.push_back(a);
    // Each drop may take the entry away (its last action): look it up every time.
    for (auto& a : doomed)
        if (Entry* now = find(target)) drop(now, a.get());
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (Entry* e : list_)
        if (e && !e->dead) targets.push_back(e->target);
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
        if (e && !e->dead) n += getNumberOfRunningActionsInTarget(e->target);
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
        if (!e || e->dead || e->paused) continue;
        size_t count = e->actions.size();
        for (size_t k = 0; k < count && !e->dead && !e->paused; ++k) {
            Action* a = e->actions[k].get();
            // Skipped too: an action moved to another node during this update.
            if (a->removed_ || a->getOriginalTarget() != e->target) continue;
            if (!a->isDone()) a->advance(dt);
            if (a->isDone() && !a->removed_) drop(e, a);
        }
    }
    updating_ = false;
    tidy();
}

void ActionManager::tidy() {
    std::vector<Node*> toRelease;
    // Dropped actions are destroyed only once the lists are whole again: destroying one may
    // release the last reference to something whose clean-up stops actions.
    std::vector<RefPtr<Action>> spent;
    std::vector<Entry*> dirty;
    dirty.swap(dirty_);
    for (Entry* e : dirty) {
        e->dirty = false;
        size_t w = 0;
        for (size_t r = 0; r < e->actions.size(); ++r) {
            Action* a = e->actions[r].get();
            if (a->removed_ || a->getOriginalTarget() != e->target) spent.push_back(std::move(e->actions[r]));
            else if (w++ != r) e->actions[w - 1] = std::move(e->actions[r]);
        }
        e->actions.resize(w);
        if (e->actions.empty()) e->dead = true;
        if (!e->dead) continue;  // actions re-added during the update revived it
        // What a stop() added while the target's actions were being removed dies with them.
        for (auto& a : e->actions) {
            a->removed_ = true;
            a->stop();
            spent.push_back(std::move(a));
        }
        e->actions.clear();
        toRelease.push_back(unlink(e));
    }
    if (holes_) squeeze();
    spent.clear();
    // Released last: a node that dies here removes its own (already gone) entry.
    for (Node* t : toRelease) t->release();
}

void ActionManager::squeeze() {
    size_t w = 0;
    for (Entry* e : list_)
        if (e) {
            e->slot = w;
            list_[w++] = e;
        }
    list_.resize(w);
    holes_ = 0;
}

}  // namespace engine
