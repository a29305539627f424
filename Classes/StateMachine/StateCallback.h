// Callback records of the state machines: a target object plus a member function on it.
//
// Play logic never subclasses states; it registers its own member functions on them. The lists
// of StateInfo retain the target (and, for conditions, the nested state they switch). Register
// through the templated StateInfo forms, which take `&MyClass::OnSomething` directly:
//     state->state_info().AddOnEnterInfo(this, &GameItemWidget::OnIdleEnter);
#pragma once

#include "engine/base/Ref.h"

class BaseState;
class NestedState;

using StateActiveSelector = void (engine::Ref::*)(BaseState* state);
using StateUpdateSelector = void (engine::Ref::*)(float dt, BaseState* state);
using StateConditionSelector = bool (engine::Ref::*)(float dt, BaseState* state);
using StateEventSelector = void (engine::Ref::*)(int event_id);

// Enter and exit callbacks.
struct StateActiveCallback {
    engine::Ref* target = nullptr;
    StateActiveSelector selector = nullptr;

    bool Ready() const { return target && selector; }
};

struct StateUpdateCallback {
    engine::Ref* target = nullptr;
    StateUpdateSelector selector = nullptr;

    bool Ready() const { return target && selector; }
};

// When the selector answers true, `nested_state` is switched to `target_state_id`.
struct StateConditionCallback {
    engine::Ref* target = nullptr;
    StateConditionSelector selector = nullptr;
    NestedState* nested_state = nullptr;
    int target_state_id = -1;

    bool Ready() const { return target && selector && nested_state && target_state_id != -1; }
};

struct StateEventCallback {
    int event_id = -1;
    engine::Ref* target = nullptr;
    StateEventSelector selector = nullptr;

    bool Ready() const { return event_id != -1 && target && selector; }
};
