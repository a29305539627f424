/*
 * Puts a state's callback lists behind two flags: active decides whether it responds at all,
 * running whether it has been entered. Entry is lazy, made by the first tick that finds the state
 * not running.
 */
#include "StateMachine/NativeState.h"

NativeState* NativeState::Create(int state_id) { return Autoreleased(new NativeState(state_id)); }

NativeState::~NativeState() { Clear(); }

bool NativeState::Init() {
    set_active(true);
    is_running_ = false;
    return true;
}

void NativeState::OnEnter() {
    if (!is_active()) return;
    is_running_ = true;
    state_info_.OnEnterCallback(this);
}

void NativeState::OnExit() {
    if (!is_active()) return;
    state_info_.OnExitCallback(this);
    is_running_ = false;
}

bool NativeState::Tick(float dt) {
    if (!is_active()) return false;
    if (!is_running_) OnEnter();
    // A condition that requests a switch does not skip the updates below; the switch is made in
    // the nested state's own Tick().
    state_info_.OnConditionCallback(dt, this);
    state_info_.OnUpdateCallback(dt, this);
    return true;
}

void NativeState::HandleEvent(int event) {
    if (is_active() && is_running_) state_info_.OnEventCallback(event);
}

void NativeState::Clear() {
    state_info_.ClearOnUpdateInfos();
    state_info_.ClearOnEnterInfos();
    state_info_.ClearOnExitInfos();
    state_info_.ClearConditoinInfo();
    is_running_ = false;
    set_active(false);
}
