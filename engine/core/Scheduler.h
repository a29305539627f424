// Scheduler: time-driven callbacks on targets.
//
// Update selectors run every frame in priority order (lower first); timers run at an interval
// (0 = every frame) after an optional delay, `repeat` extra times after the first run (or for
// ever). Everything can be (un)scheduled from inside a callback. Callables queued with
// performFunctionInMainThread run at the start of the next update; that queue is the one
// thread-safe entry point, for callbacks that arrive from a host thread.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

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
    struct Timer {
        Callback cb;
        const void* target;
        std::string key;
        float interval;
        unsigned repeat;  // extra runs after the first
        float delay;
        double elapsed = 0;
        unsigned timesRun = 0;
        bool useDelay;
        bool dead = false;
    };
    struct Update {
        Callback cb;
        const void* target;
        int priority;
        bool dead = false;
    };
    void runTimer(Timer& t, float dt);
    // Removes the spent entries (see the .cpp for the order).
    void sweep();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Update>> updates_;
    std::unordered_map<const void*, bool> paused_;
    bool updatesDirty_ = false;
    int updating_ = 0;
    float timeScale_ = 1.0f;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> mainQueue_;
};

}  // namespace engine
