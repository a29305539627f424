// Actions that complete at once: calls, show/hide, place, remove-self.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Runs a callable that takes no arguments. An empty one is accepted by init() and makes execute()
// do nothing.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    // Taken by value and moved in, which saves a second copy of the captures.
    bool init(std::function<void()> fn) { fn_ = std::move(fn); return true; }
    // The clone copies the callable: values captured by copy are duplicated, while captured
    // pointers and references still lead to the same objects.
    CallFunc* clone() const override { return create(fn_); }

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

// Like CallFunc, with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn) { fn_ = std::move(fn); return true; }
    CallFuncN* clone() const override { return create(fn_); }

protected:
    void execute() override;

private:
    std::function<void(Node*)> fn_;
};

// Keeps no settings of its own, so a clone is simply a new instance.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }

protected:
    void execute() override;
};

// The outcome depends on the node's visibility at the time it runs, not when the action is
// created.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override { return create(); }

protected:
    void execute() override;
};

// Sets an absolute position in one step, whatever the node's position was before.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& p) { position_ = p; return true; }
    Place* clone() const override { return create(position_); }

protected:
    void execute() override;

private:
    Vec2 position_;
};

// Removes the node from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) { cleanup_ = cleanup; return true; }
    RemoveSelf* clone() const override { return create(cleanup_); }

protected:
    void execute() override;

private:
    // Handed on to removeFromParentAndCleanup(); init() replaces this default.
    bool cleanup_ = true;
};

}  // namespace engine
