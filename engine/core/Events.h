// Input and custom events, and the listeners that receive them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

// A finger on the screen, in design coordinates (origin bottom left).
class Touch {
public:
    // All three positions start equal, so the delta is zero when a touch begins.
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Shifts the current position into the previous one; the start stays. From (10,10), moves to
    // (14,10) and (15,12) leave previous at (14,10) and a delta of (1,2). Moving to the same point
    // gives a zero delta, as when all touches are cancelled.
    void moveTo(Vec2 p) { previous_ = location_; location_ = p; }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

enum class KeyCode {
    Unknown,
    Back,  // the phone's back key; Escape and Backspace on desktop
    Menu,
    Enter,
    Space,
    S,
    F12,
};

struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

// The dispatcher builds a new event for each listener it calls, so a change made to the event by
// one listener is not seen by the next.
class Event {
public:
    enum class Type { Touch, Keyboard, Acceleration, Custom };
    explicit Event(Type t) : type_(t) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // Only sets a flag. The dispatch loop reads it after the callback returns, so the current
    // listener finishes and those after it are not called.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* n) { currentTarget_ = n; }

private:
    Type type_;
    bool stopped_ = false;
    // Stays null for a fixed-priority listener, which has no node, and for custom events, where
    // the dispatcher sets no target.
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };
    explicit EventTouch(EventCode c) : Event(Type::Touch), code_(c) {}
    EventCode getEventCode() const { return code_; }

private:
    EventCode code_;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode k, bool pressed) : Event(Type::Keyboard), key_(k), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& a) : Event(Type::Acceleration), acc_(a) {}
    const Acceleration& getAcceleration() const { return acc_; }

private:
    // Held by value, apart from the Acceleration the callback receives, so changing that one
    // leaves the event as it was.
    Acceleration acc_;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* data = nullptr) : Event(Type::Custom), name_(std::move(name)), data_(data) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return data_; }

private:
    std::string name_;
    // Borrowed from the caller of dispatchCustomEvent() and never freed here; sender and listener
    // must agree on its type.
    void* data_;
};

// Base of the listeners. The type is fixed at construction, and the dispatcher relies on it to
// cast to the matching subclass. The other private state, apart from the enabled flag, is written
// by the dispatcher as a friend.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Acceleration, Custom };
    Type getType() const { return type_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Type t) : type_(t) {}

private:
    friend class EventDispatcher;
    Type type_;
    // The user's own switch. It is kept apart from paused_, which follows the node, so resuming a
    // node does not turn on a listener that was disabled by hand.
    bool enabled_ = true;
    bool paused_ = false;
    // True from adding to removal. It blocks a second add, makes a second removal harmless and
    // tells a touch in progress that its claimer has gone.
    bool registered_ = false;
    // Not an owning pointer; null for fixed priority and again after removal.
    Node* node_ = nullptr;
    // Zero goes with a node listener; below zero is asked before the scene graph, above zero
    // after.
    int fixedPriority_ = 0;
    // Index into the dispatcher's list, meaningful only while registered; compact() changes it.
    size_t slot_ = 0;  // where the dispatcher keeps it
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    // Return true to take the touch: its moved, ended and cancelled then come to this listener.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    // Any callback may be left empty and is then skipped. Without onTouchBegan, though, the
    // listener can claim no touch, so the other three are never reached.
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A swallowing listener that takes a touch hides it from the listeners behind it.
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    // Off by default, so listeners further back are still offered a touch this one has claimed.
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    // One of the two may be left empty; the dispatcher picks by the key's state and skips a
    // listener with no callback for it.
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventListenerAcceleration : public EventListener {
public:
    static EventListenerAcceleration* create(std::function<void(Acceleration*, Event*)> cb);
    // Takes the callback by value and moves it in, so a caller that passes a temporary pays for no
    // copy.
    bool init(std::function<void(Acceleration*, Event*)> cb) { onAcceleration = std::move(cb); return true; }
    std::function<void(Acceleration*, Event*)> onAcceleration;
    EventListenerAcceleration() : EventListener(Type::Acceleration) {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> cb);
    bool init(const std::string& name, std::function<void(EventCustom*)> cb) {
        eventName = name;
        onEvent = std::move(cb);
        return true;
    }
    // Compared at each dispatch and in removeCustomEventListeners(), not indexed, so a new name
    // takes effect with the next event.
    std::string eventName;
    std::function<void(EventCustom*)> onEvent;
    EventListenerCustom() : EventListener(Type::Custom) {}
};

}  // namespace engine
