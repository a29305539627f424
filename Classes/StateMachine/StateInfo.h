// The five callback lists of a state (enter, exit, update, turn conditions, events).
//
// Lists keep insertion order and dispatch in it. Records that are not ready are ignored at
// registration. Every list retains its targets (conditions also their nested state) until it is
// cleared or the StateInfo dies. A callback may register, clear or drop its own state while it
// runs: dispatch holds the record's objects for the length of the call and never runs records
// added during the same dispatch.
#pragma once

#include <concepts>
#include <vector>

#include "StateMachine/StateCallback.h"

class StateInfo {
public:
    StateInfo() = default;
    StateInfo(const StateInfo&) = delete;
    StateInfo& operator=(const StateInfo&) = delete;
    ~StateInfo();

    void AddOnEnterInfo(const StateActiveCallback& info);
    void AddOnEnterInfo(engine::Ref* target, StateActiveSelector selector) { AddOnEnterInfo({target, selector}); }
    void AddOnExitInfo(const StateActiveCallback& info);
    void AddOnExitInfo(engine::Ref* target, StateActiveSelector selector) { AddOnExitInfo({target, selector}); }
    void AddUpdateInfo(const StateUpdateCallback& info);
    void AddUpdateInfo(engine::Ref* target, StateUpdateSelector selector) { AddUpdateInfo({target, selector}); }
    void AddConditionInfo(const StateConditionCallback& info);
    void AddConditionInfo(engine::Ref* target, StateConditionSelector selector, NestedState* nested_state,
                          int target_state_id) {
        AddConditionInfo({target, selector, nested_state, target_state_id});
    }
    void AddEventInfo(const StateEventCallback& info);
    void AddEventInfo(int event_id, engine::Ref* target, StateEventSelector selector) {
        AddEventInfo({event_id, target, selector});
    }

    // The same forms for a member function of the target's class or of one of its bases.
    template <class T, class C>
        requires std::derived_from<T, C>
    void AddOnEnterInfo(T* target, void (C::*selector)(BaseState*)) {
        AddOnEnterInfo(StateActiveCallback{target, static_cast<StateActiveSelector>(selector)});
    }
    template <class T, class C>
        requires std::derived_from<T, C>
    void AddOnExitInfo(T* target, void (C::*selector)(BaseState*)) {
        AddOnExitInfo(StateActiveCallback{target, static_cast<StateActiveSelector>(selector)});
    }
    template <class T, class C>
        requires std::derived_from<T, C>
    void AddUpdateInfo(T* target, void (C::*selector)(float, BaseState*)) {
        AddUpdateInfo(StateUpdateCallback{target, static_cast<StateUpdateSelector>(selector)});
    }
    template <class T, class C>
        requires std::derived_from<T, C>
    void AddConditionInfo(T* target, bool (C::*selector)(float, BaseState*), NestedState* nested_state,
                          int target_state_id) {
        AddConditionInfo(StateConditionCallback{target, static_cast<StateConditionSelector>(selector), nested_state,
                                                target_state_id});
    }
    template <class T, class C>
        requires std::derived_from<T, C>
    void AddEventInfo(int event_id, T* target, void (C::*selector)(int)) {
        AddEventInfo(StateEventCallback{event_id, target, static_cast<StateEventSelector>(selector)});
    }

    // Each releases what its list retained and empties it.
    void ClearOnEnterInfos();
    void ClearOnExitInfos();
    void ClearOnUpdateInfos();
    void ClearConditoinInfo();
    void ClearEventInfos();
    void ClearAll();

    void OnEnterCallback(BaseState* state);
    void OnExitCallback(BaseState* state);
    void OnUpdateCallback(float dt, BaseState* state);
    // Every condition is asked; each true one switches its nested state unless it is already
    // there, so when several are true the last one in the list decides.
    void OnConditionCallback(float dt, BaseState* state);
    // Calls every callback registered for `event`, in registration order.
    void OnEventCallback(int event);

    const std::vector<StateActiveCallback>& on_enter_infos() const { return on_enter_infos_; }
    const std::vector<StateActiveCallback>& on_exit_infos() const { return on_exit_infos_; }
    const std::vector<StateUpdateCallback>& on_update_infos() const { return on_update_infos_; }
    const std::vector<StateConditionCallback>& turn_infos() const { return turn_infos_; }
    const std::vector<StateEventCallback>& on_event_infos() const { return on_event_infos_; }

private:
    std::vector<StateActiveCallback> on_enter_infos_;
    std::vector<StateActiveCallback> on_exit_infos_;
    std::vector<StateUpdateCallback> on_update_infos_;
    std::vector<StateConditionCallback> turn_infos_;
    std::vector<StateEventCallback> on_event_infos_;
};
