/*
 * Keeps the registered listeners in one list and decides which of them hear an event, and in what
 * order. Touch began, keys, acceleration and custom events ask orderedListeners() for a snapshot,
 * which walks the scene tree to number its nodes in drawing order and sorts by that. A touch keeps
 * state between calls: its began stores the listeners that claimed it in active_, and its later
 * events go to those alone. Removal empties a slot instead of shifting the list, so the slot
 * numbers of the others hold until compact() rewrites them.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createAutoreleased<EventListenerTouchOneByOne>(); }
EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }
EventListenerAcceleration* EventListenerAcceleration::create(std::function<void(Acceleration*, Event*)> cb) {
    return createAutoreleased<EventListenerAcceleration>(std::move(cb));
}
EventListenerCustom* EventListenerCustom::create(const std::string& name, std::function<void(EventCustom*)> cb) {
    return createAutoreleased<EventListenerCustom>(name, std::move(cb));
}

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addListener(EventListener* l) {
    // Compacting comes before the slot is assigned, since it changes the list's size. With 65
    // holes in 129 slots, 130 > 129 compacts; in 130 slots it does not.
    if (holes_ > 64 && holes_ * 2 > listeners_.size()) compact();
    l->registered_ = true;
    l->slot_ = listeners_.size();
    listeners_.emplace_back(l);
}

void EventDispatcher::compact() {
    if (!holes_) return;
    size_t w = 0;
    for (size_t r = 0; r < listeners_.size(); ++r) {
        if (!listeners_[r]) continue;
        // The slot is rewritten along with the move, because removeEventListener() finds the entry
        // by it. For [A, null, B], B goes from slot 2 to 1 and the list is cut to two.
        listeners_[r]->slot_ = w;
        if (w != r) listeners_[w] = std::move(listeners_[r]);
        ++w;
    }
    listeners_.resize(w);
    holes_ = 0;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        Log::error("EventDispatcher: listener or node is null");
        return;
    }
    if (listener->registered_) {
        Log::error("EventDispatcher: listener added twice");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener added before its node runs starts paused, and stays silent until
    // pauseEventListenersForTarget() clears the flag.
    listener->paused_ = !node->isRunning();
    byNode_[node].push_back(listener);
    // The count lives on the node so that walkForOrder() can tell without a map lookup whether the
    // node needs an order number.
    ++node->listenerCount_;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || priority == 0 || listener->registered_) {
        Log::error("EventDispatcher: fixed-priority listener rejected (null, priority 0 or added twice)");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> cb) {
    auto* l = EventListenerCustom::create(name, std::move(cb));
    // Priority 1 puts these listeners after the scene-graph ones.
    addEventListenerWithFixedPriority(l, 1);
    return l;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Cleared before anything else, so a repeated call for the same listener returns at the check
    // above, and dispatch loops already under way skip it.
    listener->registered_ = false;
    if (Node* n = listener->node_) {
        auto it = byNode_.find(n);
        if (it != byNode_.end()) {
            std::erase(it->second, listener);
            if (n->listenerCount_ > 0) --n->listenerCount_;
            // An empty list must not stay behind: hasListenersForTarget() only asks whether the
            // node has an entry.
            if (it->second.empty()) byNode_.erase(it);
        }
    }
    listener->node_ = nullptr;
    // Released last: the list may hold the only reference.
    size_t slot = listener->slot_;
    if (slot >= listeners_.size() || listeners_[slot].get() != listener) {
        Log::error("EventDispatcher: a listener lost its slot; looked up by value");
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it == listeners_.end()) return;
        slot = static_cast<size_t>(it - listeners_.begin());
    }
    // The slot is emptied and the hole counted before the reference drops at the end of the
    // function. Whatever the listener's destruction sets off then finds the list in order.
    RefPtr<EventListener> keep = std::move(listeners_[slot]);
    ++holes_;
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    // The node's list is taken out whole, because removeEventListener() would otherwise erase from
    // the very vector this loop walks.
    std::vector<EventListener*> list = std::move(it->second);
    byNode_.erase(it);
    node->listenerCount_ = 0;
    for (EventListener* l : list) {
        l->node_ = nullptr;  // already out of the node's list
        removeEventListener(l);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    // Matches are gathered first and removed after, so that no listener is released while the list
    // is being walked.
    std::vector<EventListener*> doomed;
    for (auto& l : listeners_)
        if (l && l->getType() == EventListener::Type::Custom && static_cast<EventListenerCustom*>(l.get())->eventName == name)
            doomed.push_back(l.get());
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    for (auto& l : listeners_)
        if (l) all.push_back(l.get());
    for (EventListener* l : all) removeEventListener(l);
    // Touches in progress are dropped without a cancelled callback; their claimers are
    // unregistered by now and finishTouch() would skip them anyway.
    active_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool paused) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    for (EventListener* l : it->second) l->paused_ = paused;
}

void EventDispatcher::setEnabled(bool on) {
    // Touches are cancelled on the change from on to off only, and before the flag falls, so the
    // callbacks still see the dispatcher enabled.
    if (enabled_ && !on) cancelAllTouches();
    enabled_ = on;
}

// Asked twice per event: when the snapshot is built, and again just before each callback, since an
// earlier listener may have removed, disabled or paused this one.
bool EventDispatcher::listenerCanHear(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_ || l->paused_) return false;
    if (l->node_ && !l->node_->isRunning()) return false;
    return true;
}

// Numbers the nodes in drawing order: children with negative z, the node itself, then the other
// children. A root with children at z -1 and 0 gives 1 to the first child, 2 to the root and 3 to
// the second, so the second is asked first. With visibleOnly, a hidden node takes its whole
// subtree out.
void EventDispatcher::walkForOrder(Node* n, bool visibleOnly, uint64_t& counter) {
    if (visibleOnly && !n->isVisible()) return;
    n->sortAllChildren();
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walkForOrder(kids[i], visibleOnly, counter);
    ++counter;
    if (n->listenerCount_) {
        // The stamp marks the order number as belonging to this walk. Nodes the walk did not reach
        // keep an older stamp, so nothing has to be reset between walks.
        n->eventStamp_ = walkStamp_;
        n->eventOrder_ = counter;
    }
    for (; i < kids.size(); ++i) walkForOrder(kids[i], visibleOnly, counter);
}

// Returns strong references, so a listener removed by a callback stays alive until the dispatch
// loop is done, and changes to listeners_ do not disturb that loop.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type, bool requireVisible) {
    std::vector<RefPtr<EventListener>> before, graph, after;
    bool walked = false;
    for (auto& l : listeners_) {
        if (!l || l->getType() != type || !listenerCanHear(l.get())) continue;
        if (l->node_) {
            // The tree is walked at most once per call, and not at all when no node listener of
            // this type can hear.
            if (!walked) {
                uint64_t counter = 0;
                ++walkStamp_;
                if (sceneRoot_) walkForOrder(sceneRoot_, requireVisible, counter);
                walked = true;
            }
            if (l->node_->eventStamp_ != walkStamp_) continue;  // hidden, or not in the running scene
            graph.push_back(l);
        } else if (l->fixedPriority_ < 0) {
            before.push_back(l);
        } else {
            after.push_back(l);
        }
    }
    // The sorts are stable, so equal priorities keep the order added. Priorities 10, -1, 1 and -5
    // give -5, -1, the node listeners, 1, 10.
    auto byFixed = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) { return a->fixedPriority_ < b->fixedPriority_; };
    std::stable_sort(before.begin(), before.end(), byFixed);
    std::stable_sort(after.begin(), after.end(), byFixed);
    // Front-most first; listeners of one node in the order they were added.
    std::stable_sort(graph.begin(), graph.end(), [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->node_->eventOrder_ > b->node_->eventOrder_;
    });
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    if (!enabled_) return;
    // A began for an id still in progress first ends the old touch as cancelled, so its claimers
    // are not left waiting.
    if (active_.count(id)) finishTouch(id, location, EventTouch::EventCode::Cancelled);
    // The entry is made before any callback runs, which lets hasActiveTouch() see the touch and
    // lets a callback cancel it. Callbacks get a local copy, since the entry may be erased under
    // them.
    auto& at = active_.emplace(id, ActiveTouch{Touch(id, location), {}}).first->second;
    Touch touch = at.touch;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    for (auto& l : orderedListeners(EventListener::Type::TouchOneByOne, true)) {
        if (!listenerCanHear(l.get())) continue;  // removed or disabled by an earlier listener
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!tl->onTouchBegan) continue;
        EventTouch ev(EventTouch::EventCode::Began);
        ev.setCurrentTarget(tl->getAssociatedNode());
        if (tl->onTouchBegan(&touch, &ev)) {
            claimers.emplace_back(tl);
            // A listener that claims without swallowing lets the search go on, so one touch can
            // have several claimers.
            if (tl->isSwallowTouches()) break;
        }
        if (ev.isStopped()) break;
    }
    auto it = active_.find(id);
    if (it == active_.end()) return;  // cancelled from inside a callback
    if (claimers.empty()) {
        active_.erase(it);
        return;
    }
    it->second.claimers = std::move(claimers);
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) {
    if (!enabled_) return;
    auto it = active_.find(id);
    if (it == active_.end()) return;
    it->second.touch.moveTo(location);
    Touch touch = it->second.touch;
    // Copied because a callback may end or cancel this touch, which erases the entry and its
    // claimers.
    auto claimers = it->second.claimers;
    for (auto& l : claimers) {
        if (!l->isRegistered() || !l->onTouchMoved) continue;
        EventTouch ev(EventTouch::EventCode::Moved);
        ev.setCurrentTarget(l->getAssociatedNode());
        l->onTouchMoved(&touch, &ev);
        if (ev.isStopped()) break;
    }
}

void EventDispatcher::finishTouch(int id, Vec2 location, EventTouch::EventCode code) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    it->second.touch.moveTo(location);
    Touch touch = it->second.touch;
    auto claimers = std::move(it->second.claimers);
    // Erased before the callbacks, so a callback that cancels all touches cannot finish this one
    // twice, and one that begins the same id gets a fresh entry.
    active_.erase(it);
    for (auto& l : claimers) {
        if (!l->isRegistered()) continue;
        auto& cb = code == EventTouch::EventCode::Ended ? l->onTouchEnded : l->onTouchCancelled;
        if (!cb) continue;
        EventTouch ev(code);
        ev.setCurrentTarget(l->getAssociatedNode());
        cb(&touch, &ev);
        if (ev.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) {
    if (!enabled_) return;
    finishTouch(id, location, EventTouch::EventCode::Ended);
}

// Works while disabled too, unlike the other touch entry points.
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) { finishTouch(id, location, EventTouch::EventCode::Cancelled); }

void EventDispatcher::cancelAllTouches() {
    // The ids are copied out because finishTouch() erases from active_. An id that a callback has
    // finished meanwhile is simply not found.
    std::vector<std::pair<int, Vec2>> ids;
    for (auto& [id, at] : active_) ids.emplace_back(id, at.touch.getLocation());
    for (auto& [id, loc] : ids) finishTouch(id, loc, EventTouch::EventCode::Cancelled);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    // Visibility is not required here, so a listener on a hidden but running node still hears
    // keys.
    for (auto& l : orderedListeners(EventListener::Type::Keyboard, false)) {
        if (!listenerCanHear(l.get())) continue;
        auto* kl = static_cast<EventListenerKeyboard*>(l.get());
        auto& cb = pressed ? kl->onKeyPressed : kl->onKeyReleased;
        if (!cb) continue;
        EventKeyboard ev(key, pressed);
        ev.setCurrentTarget(kl->getAssociatedNode());
        cb(key, &ev);
        if (ev.isStopped()) break;
    }
}

void EventDispatcher::dispatchAcceleration(const Acceleration& a) {
    for (auto& l : orderedListeners(EventListener::Type::Acceleration, false)) {
        if (!listenerCanHear(l.get())) continue;
        auto* al = static_cast<EventListenerAcceleration*>(l.get());
        if (!al->onAcceleration) continue;
        // The callback gets a changeable pointer, so each listener has its own copy and cannot
        // alter what the next one reads.
        Acceleration copy = a;
        EventAcceleration ev(a);
        ev.setCurrentTarget(al->getAssociatedNode());
        al->onAcceleration(&copy, &ev);
        if (ev.isStopped()) break;
    }
}

// Runs the callbacks before it returns, so data needs to live only as long as this call unless a
// listener keeps the pointer. Delivery does not depend on setEnabled().
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* data) {
    for (auto& l : orderedListeners(EventListener::Type::Custom, false)) {
        auto* cl = static_cast<EventListenerCustom*>(l.get());
        if (!listenerCanHear(cl) || cl->eventName != name || !cl->onEvent) continue;
        EventCustom ev(name, data);
        cl->onEvent(&ev);
        if (ev.isStopped()) break;
    }
}

}  // namespace engine
