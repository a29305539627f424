#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Target& Scheduler::record(const void* target, bool paused) {
    Target& r = targets_[target];
    if (paused) r.paused = true;
    return r;
}

Scheduler::Target* Scheduler::findRecord(const void* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : const_cast<Target*>(&it->second);
}

void Scheduler::kill(Timer& t) {
    if (t.dead) return;
    t.dead = true;
    ++deadTimers_;
    auto it = t.owner->timers.find(t.key);
    if (it != t.owner->timers.end() && it->second == &t) t.owner->timers.erase(it);
}

void Scheduler::kill(Update& u) {
    if (u.dead) return;
    u.dead = true;
    ++deadUpdates_;
    if (u.owner->update == &u) u.owner->update = nullptr;
}

void Scheduler::schedule(Callback cb, const void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (!cb) return;
    if (key.empty()) {
        Log::error("Scheduler::schedule: a callback needs a key");
        return;
    }
    // Scheduling the same key again only updates its timing, as callers expect.
    if (Target* r = findRecord(target)) {
        auto it = r->timers.find(key);
        if (it != r->timers.end()) {
            Timer& t = *it->second;
            if (t.running) {
                t.replacement = std::move(cb);  // the running callback must outlive its call
                t.replaced = true;
            } else {
                t.cb = std::move(cb);
            }
            t.interval = interval;
            t.repeat = repeat;
            t.delay = delay;
            t.useDelay = delay > 0;
            t.elapsed = 0;
            t.timesRun = 0;
            return;
        }
    }
    auto t = std::make_unique<Timer>();
    t->cb = std::move(cb);
    t->owner = &record(target, paused);
    t->key = key;
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->useDelay = delay > 0;
    t->owner->timers.emplace(key, t.get());
    timers_.push_back(std::move(t));
}

void Scheduler::schedule(Callback cb, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(cb), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::scheduleOnce(Callback cb, const void* target, float delay, const std::string& key) {
    schedule(std::move(cb), target, 0, 0, delay, isTargetPaused(target), key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Target* r = findRecord(target);
    if (!r) return;
    auto it = r->timers.find(key);
    if (it != r->timers.end()) kill(*it->second);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    Target* r = findRecord(target);
    return r && r->timers.count(key) != 0;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback cb) {
    if (Target* r = findRecord(target); r && r->update) {
        Update& u = *r->update;
        if (u.running) {
            u.replacement = std::move(cb);
            u.replaced = true;
        } else {
            u.cb = std::move(cb);
        }
        if (u.priority != priority) {
            u.priority = priority;
            updatesDirty_ = true;
        }
        return;
    }
    auto u = std::make_unique<Update>();
    u->cb = std::move(cb);
    u->owner = &record(target, paused);
    u->priority = priority;
    u->owner->update = u.get();
    updates_.push_back(std::move(u));
    updatesDirty_ = true;
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (Target* r = findRecord(target); r && r->update) kill(*r->update);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    Target& r = it->second;
    // Marked first, the index emptied after: kill() would erase under the loop.
    for (auto& [key, t] : r.timers) {
        t->dead = true;
        ++deadTimers_;
    }
    if (r.update) kill(*r.update);
    targets_.erase(it);  // the pause goes with it
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_)
        if (!t->dead) {
            t->dead = true;
            ++deadTimers_;
        }
    for (auto& u : updates_)
        if (!u->dead) {
            u->dead = true;
            ++deadUpdates_;
        }
    targets_.clear();
}

void Scheduler::pauseTarget(const void* target) { targets_[target].paused = true; }

void Scheduler::resumeTarget(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // A record with nothing scheduled only kept the pause: it can go.
    if (it->second.timers.empty() && !it->second.update) targets_.erase(it);
    else it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    Target* r = findRecord(target);
    return r && r->paused;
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
    // A timer on its last run is gone before its callback, which may schedule the key anew.
    if (t.repeat != kRepeatForever && t.timesRun > t.repeat) kill(t);
    t.running = true;
    t.cb(fired);
    t.running = false;
    if (t.replaced) {
        t.replaced = false;
        t.cb = std::move(t.replacement);
        t.replacement = nullptr;
    }
}

// Spent entries leave the lists first and are destroyed after, once the lists are whole again:
// destroying a callback may release the last reference to a node, and the node's clean-up
// unschedules (what it kills then is counted for the next sweep).
void Scheduler::sweep() {
    std::vector<std::unique_ptr<Timer>> spentTimers;
    std::vector<std::unique_ptr<Update>> spentUpdates;
    // The live ones move up in order; the dead ones move out.
    auto split = [](auto& list, auto& spent) {
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (list[r]->dead) spent.push_back(std::move(list[r]));
            else if (w++ != r) list[w - 1] = std::move(list[r]);
        }
        list.resize(w);
    };
    if (deadTimers_) {
        split(timers_, spentTimers);
        deadTimers_ = 0;
    }
    if (deadUpdates_) {
        split(updates_, spentUpdates);
        deadUpdates_ = 0;
    }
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
    // Index loops: callbacks may append entries; new ones wait for the next frame. Entries
    // stay in place until the sweep, so a callback never loses the object it runs from.
    size_t nu = updates_.size();
    for (size_t i = 0; i < nu; ++i) {
        Update* u = updates_[i].get();
        if (u->dead || u->owner->paused) continue;
        u->running = true;
        u->cb(dt);
        u->running = false;
        if (u->replaced) {
            u->replaced = false;
            u->cb = std::move(u->replacement);
            u->replacement = nullptr;
        }
    }
    size_t nt = timers_.size();
    for (size_t i = 0; i < nt; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->owner->paused) continue;
        runTimer(*t, dt);
    }
    --updating_;
    if (updating_ == 0) sweep();
}

}  // namespace engine
