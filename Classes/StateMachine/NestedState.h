// A state that owns child states by id and runs one of them, the current child.
//
// Switching is a request: set_current_state_id only records the new id; on the next Tick this
// state first runs its own leaf tick, then exits the old child's deepest current leaf, marks the
// new child not running (so it enters again) and ticks it. Only the current chain is ticked and
// receives events.
#pragma once

#include <map>

#include "StateMachine/NativeState.h"

class NestedState : public NativeState {
public:
    static NestedState* Create(int state_id);
    ~NestedState() override;

    // Null, the state itself or one of its ancestors is ignored; a child with the same id is
    // replaced.
    void AddState(NativeState* state);
    NativeState* AddNativeState(int state_id);
    NestedState* AddNestedState(int state_id);
    bool RemoveState(int state_id);

    NativeState* GetState(int state_id) const;
    NativeState* GetCurrentState() const { return GetState(current_state_id_); }
    // Depth first, children in ascending id order, a nested child's subtree before the next child.
    NativeState* FindNativeState(int state_id) const;
    NestedState* FindNestedState(int state_id) const;

    int current_state_id() const { return current_state_id_; }
    int previous_state_id() const { return previous_state_id_; }
    void set_current_state_id(int state_id);

    // Exits the deepest state down `state`'s current chain (only that one gets exit callbacks).
    void ExitState(NativeState* state);

    bool Tick(float dt) override;
    // Own callbacks (when active and running), then the current child whatever this state's flags.
    void HandleEvent(int event) override;

    const std::map<int, NativeState*>& states() const { return states_; }

protected:
    explicit NestedState(int state_id) : NativeState(state_id) {}

private:
    bool Contains(const NativeState* state) const;

    std::map<int, NativeState*> states_;  // retained
    int current_state_id_ = -1;
    int ticked_state_id_ = -1;
    int previous_state_id_ = -1;
};
