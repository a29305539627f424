/*
 * Calls the observers registered under a name, in the order they were added. Removal only marks an
 * entry dead, and the dead ones are erased once no post is running, so the indexes a post walks
 * stay valid.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter nc;
    return nc;
}

// The sender is not part of the key: a second add with another sender is ignored and the first
// callback stays.
void NotificationCenter::addObserver(const void* target, const std::string& name, Callback cb, Ref* sender) {
    for (auto& o : observers_)
        if (!o.dead && o.target == target && o.name == name) return;  // once per target and name
    observers_.push_back({target, name, std::move(cb), sender});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observers_)
        if (o.target == target && o.name == name) o.dead = true;
    if (!posting_) std::erase_if(observers_, [](const Observer& o) { return o.dead; });
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (auto& o : observers_)
        if (o.target == target) o.dead = true;
    if (!posting_) std::erase_if(observers_, [](const Observer& o) { return o.dead; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A counter, not a flag, because callbacks may post again; only the outermost post erases.
    ++posting_;
    // Observers added by a callback wait for the next post.
    size_t n = observers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (observers_[i].dead || observers_[i].name != name) continue;
        if (observers_[i].sender && observers_[i].sender != object) continue;
        // Copied, since a callback that adds an observer may reallocate the vector under it.
        Callback cb = observers_[i].cb;
        cb(object);
    }
    --posting_;
    if (!posting_) std::erase_if(observers_, [](const Observer& o) { return o.dead; });
}

int NotificationCenter::observerCount(const std::string& name) const {
    int c = 0;
    for (auto& o : observers_)
        if (!o.dead && o.name == name) ++c;
    return c;
}

}  // namespace engine
