// NotificationCenter: observers by name; post with an optional object.
//
// Observers are keyed by (target, name); removing during a post is safe.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    // `sender` filters: when not null, only posts with that object reach the observer.
    void addObserver(const void* target, const std::string& name, Callback cb, Ref* sender = nullptr);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    int observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback cb;
        Ref* sender;
        bool dead = false;
    };
    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace engine
