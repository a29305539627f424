// State machine framework: small hierarchical machines ticked once per frame.
//
//   BaseState      id and active flag
//   NativeState    a leaf: running flag and the five callback lists (StateInfo)
//   NestedState    owns child states by id and has one current child
//   Fsm            the root of one machine (id -2), with a delayed transition and event
//   FsmScheduler   owns every machine and ticks them from the game's frame tick
//
// Transitions are requests: setting a current id does nothing at once; the parent exits the old
// leaf and enters the new child on its next tick. States carry no behaviour of their own.
#pragma once

#include "engine/base/Ref.h"

class BaseState : public engine::Ref {
public:
    ~BaseState() override = default;

    int state_id() const { return state_id_; }
    bool is_active() const { return active_; }
    void set_active(bool active) { active_ = active; }

protected:
    explicit BaseState(int state_id) : state_id_(state_id) {}

private:
    const int state_id_;
    bool active_ = false;
};
