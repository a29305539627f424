// Scheduler: time-driven callbacks on targets.
//
// Update selectors run every frame in priority order (lower first, then in the order they were
// scheduled); timers run at an interval (0 = every frame) after an optional delay, `repeat`
// extra times after the first run (or for ever), in the order they were first scheduled.
// Everything can be (un)scheduled from inside a callback; what is scheduled during a frame
// first runs on the next one. Callables queued with performFunctionInMainThread run at the
// start of the next update; that queue is the one thread-safe entry point, for callbacks that
// arrive from a host thread.
//
// Timers and update selectors are indexed by target and key, so scheduling, look-ups and
// unscheduling cost the same however many timers exist; unscheduled entries are only marked
// and leave the run lists once, at the end of the next update.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Repeat.h"

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();

    void schedule(Callback cb, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback cb, const void* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(Callback cb, const void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void scheduleUpdate(const void* target, int priority, bool paused, Callback cb);
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void performFunctionInMainThread(std::function<void()> fn);

    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct Target;
    struct Timer {
        Callback cb;
        Callback replacement;  // scheduled again from inside its own callback
        Target* owner;         // valid while the timer is not dead
        std::string key;
        float interval;
        unsigned repeat;  // extra runs after the first
        float delay;
        double elapsed = 0;
        unsigned timesRun = 0;
        bool useDelay;
        bool dead = false;
        bool running = false;
        bool replaced = false;
    };
    struct Update {
        Callback cb;
        Callback replacement;
        Target* owner;
        int priority;
        bool dead = false;
        bool running = false;
        bool replaced = false;
    };
    // Everything the scheduler keeps about one target. Records never move (node-based map),
    // so timers point at theirs; a record goes away only with all its timers and its update.
    struct Target {
        std::unordered_map<std::string, Timer*> timers;  // live timers by key
        Update* update = nullptr;
        bool paused = false;
    };
    // The target's record; made when missing; `paused` pauses it (false leaves it as it is).
    Target& record(const void* target, bool paused);
    Target* findRecord(const void* target) const;
    void kill(Timer& t);
    void kill(Update& u);
    void runTimer(Timer& t, float dt);
    void sweep();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Update>> updates_;
    std::unordered_map<const void*, Target> targets_;
    size_t deadTimers_ = 0, deadUpdates_ = 0;
    bool updatesDirty_ = false;
    int updating_ = 0;
    float timeScale_ = 1.0f;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> mainQueue_;
};

}  // namespace engine
