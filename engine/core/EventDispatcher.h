// EventDispatcher: delivers touches, keys, acceleration and custom events to listeners.
//
// Listeners tied to a node (scene-graph priority) are asked front-most first: the node drawn
// last is asked first. Fixed-priority listeners below 0 come before them, above 0 after.
// A node's listeners hear nothing while the node is not running, paused, or invisible (itself
// or an ancestor). Adding and removing listeners while an event is being delivered is safe.
// While disabled (the director's scene transition), touches and keys are dropped and touches
// in progress are cancelled.
//
// Removing a listener costs what it touches: its slot in the list is emptied at once (the
// listener is let go then) and the holes are squeezed out by compact(), which the director
// calls once a frame, or when they are half the list.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Events.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> cb);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool paused);
    bool hasListenersForTarget(Node* node) const { return byNode_.count(node) != 0; }
    // Squeezes out the slots of removed listeners (keeps the order of the others).
    void compact();

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // Entry points used by the host (locations in design coordinates).
    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    void cancelAllTouches();
    bool hasActiveTouch(int id) const { return active_.count(id) != 0; }
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchAcceleration(const Acceleration& a);
    void dispatchCustomEvent(const std::string& name, void* data = nullptr);

    // The root whose tree decides scene-graph order (the running scene; the director sets it).
    void setSceneRoot(Node* root) { sceneRoot_ = root; }

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    };
    bool listenerCanHear(const EventListener* l) const;
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type, bool requireVisible);
    void finishTouch(int id, Vec2 location, EventTouch::EventCode code);
    void addListener(EventListener* l);

    std::vector<RefPtr<EventListener>> listeners_;  // in the order added; null where one was removed
    size_t holes_ = 0;
    std::unordered_map<Node*, std::vector<EventListener*>> byNode_;
    std::unordered_map<int, ActiveTouch> active_;
    Node* sceneRoot_ = nullptr;
    bool enabled_ = true;
    uint64_t walkStamp_ = 0;
    void walkForOrder(Node* n, bool visibleOnly, uint64_t& counter);
};

}  // namespace engine
