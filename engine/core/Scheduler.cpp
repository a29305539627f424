#include "engine/core/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback cb, const void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (!cb) return;
    if (key.empty()) {
        Log::error("Scheduler::schedule: a callback needs a key");
        return;
    }
    // Scheduling the same key again only updates its timing, as callers expect.
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            t->cb = std::move(cb);
            t->interval = interval;
            t->repeat = repeat;
            t->delay = delay;
            t->useDelay = delay > 0;
            t->elapsed = 0;
            t->timesRun = 0;
            return;
        }
    }
    auto t = std::make_unique<Timer>();
    t->cb = std::move(cb);
    t->target = target;
    t->key = key;
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->useDelay = delay > 0;
    timers_.push_back(std::move(t));
    if (paused) paused_[target] = true;
    else if (!paused_.count(target)) paused_[target] = false;
}

void Scheduler::schedule(Callback cb, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(cb), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::scheduleOnce(Callback cb, const void* target, float delay, const std::string& key) {
    schedule(std::move(cb), target, 0, 0, delay, isTargetPaused(target), key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& t : timers_)
        if (t->target == target && t->key == key) t->dead = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback cb) {
    for (auto& u : updates_)
        if (!u->dead && u->target == target) {
            u->cb = std::move(cb);
            if (u->priority != priority) { u->priority = priority; updatesDirty_ = true; }
            return;
        }
    auto u = std::make_unique<Update>();
    u->cb = std::move(cb);
    u->target = target;
    u->priority = priority;
    updates_.push_back(std::move(u));
    updatesDirty_ = true;
    if (paused) paused_[target] = true;
    else if (!paused_.count(target)) paused_[target] = false;
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& u : updates_)
        if (u->target == target) u->dead = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    unscheduleUpdate(target);
    paused_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->dead = true;
    for (auto& u : updates_) u->dead = true;
    paused_.clear();
}

void Scheduler::pauseTarget(const void* target) { paused_[target] = true; }
void Scheduler::resumeTarget(const void* target) { paused_[target] = false; }

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    mainQueue_.push_back(std::move(fn));
}

void Scheduler::runTimer(Timer& t, float dt) {
    t.elapsed += dt;
    float fired;
    if (t.useDelay) {
        if (t.elapsed + 1e-6 < t.delay) return;
        fired = static_cast<float>(t.elapsed);
        t.useDelay = false;
        t.elapsed = std::max(0.0, t.elapsed - t.delay);
    } else {
        if (t.interval > 0 && t.elapsed + 1e-6 < t.interval) return;
        fired = static_cast<float>(t.elapsed);
        // Keep the cadence of long timers without firing several times in one frame.
        t.elapsed = t.interval > 0 ? std::clamp(t.elapsed - t.interval, 0.0, static_cast<double>(t.interval)) : 0;
    }
    t.timesRun++;
    if (t.repeat != kRepeatForever && t.timesRun > t.repeat) t.dead = true;
    Callback cb = t.cb;  // the callback may reschedule its own key
    cb(fired);
}

void Scheduler::update(float dt) {
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue.swap(mainQueue_);
    }
    for (auto& fn : queue) fn();

    dt *= timeScale_;
    ++updating_;
    if (updatesDirty_) {
        std::stable_sort(updates_.begin(), updates_.end(), [](auto& a, auto& b) { return a->priority < b->priority; });
        updatesDirty_ = false;
    }
    // Index loops: callbacks may append entries; new ones wait for the next frame.
    size_t nu = updates_.size();
    for (size_t i = 0; i < nu; ++i) {
        Update* u = updates_[i].get();
        if (u->dead || isTargetPaused(u->target)) continue;
        Callback cb = u->cb;  // the entry may be rescheduled from inside
        cb(dt);
    }
    size_t nt = timers_.size();
    for (size_t i = 0; i < nt; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || isTargetPaused(t->target)) continue;
        runTimer(*t, dt);
    }
    --updating_;
    if (updating_ == 0) sweep();
}

// Spent entries leave the lists first and are destroyed after, once the lists are whole again:
// destroying a callback may release the last reference to a node, and the node's clean-up
// unschedules through these lists.
void Scheduler::sweep() {
    auto deadTimers = std::stable_partition(timers_.begin(), timers_.end(), [](auto& t) { return !t->dead; });
    std::vector<std::unique_ptr<Timer>> spentTimers(std::make_move_iterator(deadTimers), std::make_move_iterator(timers_.end()));
    timers_.erase(deadTimers, timers_.end());
    auto deadUpdates = std::stable_partition(updates_.begin(), updates_.end(), [](auto& u) { return !u->dead; });
    std::vector<std::unique_ptr<Update>> spentUpdates(std::make_move_iterator(deadUpdates), std::make_move_iterator(updates_.end()));
    updates_.erase(deadUpdates, updates_.end());
}

}  // namespace engine
