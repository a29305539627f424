#include "StateMachine/NestedState.h"

#include "MXAssert.h"

using engine::RefPtr;

NestedState* NestedState::Create(int state_id) { return Autoreleased(new NestedState(state_id)); }

NestedState::~NestedState() {
    std::map<int, NativeState*> children;
    children.swap(states_);
    for (auto& [id, child] : children) child->release();
}

bool NestedState::Contains(const NativeState* state) const {
    for (const auto& [id, child] : states_) {
        if (child == state) return true;
        auto* nested = dynamic_cast<const NestedState*>(child);
        if (nested && nested->Contains(state)) return true;
    }
    return false;
}

void NestedState::AddState(NativeState* state) {
    if (!state) return;
    // A state inside its own subtree would make every tick and search recurse forever.
    auto* nested = dynamic_cast<NestedState*>(state);
    if (!MX_ASSERT_LOG(state != this && !(nested && nested->Contains(this)))) return;
    // Retained before the old child goes: re-adding the same object must not destroy it.
    state->retain();
    RemoveState(state->state_id());
    states_[state->state_id()] = state;
}

NativeState* NestedState::AddNativeState(int state_id) {
    NativeState* state = NativeState::Create(state_id);
    AddState(state);
    return state;
}

NestedState* NestedState::AddNestedState(int state_id) {
    NestedState* state = NestedState::Create(state_id);
    AddState(state);
    return state;
}

bool NestedState::RemoveState(int state_id) {
    auto it = states_.find(state_id);
    if (it == states_.end()) return false;
    if (state_id == current_state_id_) current_state_id_ = -1;
    NativeState* child = it->second;
    states_.erase(it);
    child->release();
    return true;
}

NativeState* NestedState::GetState(int state_id) const {
    auto it = states_.find(state_id);
    return it == states_.end() ? nullptr : it->second;
}

NativeState* NestedState::FindNativeState(int state_id) const {
    for (const auto& [id, child] : states_) {
        if (id == state_id) return child;
        if (auto* nested = dynamic_cast<const NestedState*>(child)) {
            if (NativeState* found = nested->FindNativeState(state_id)) return found;
        }
    }
    return nullptr;
}

NestedState* NestedState::FindNestedState(int state_id) const {
    return dynamic_cast<NestedState*>(FindNativeState(state_id));
}

void NestedState::set_current_state_id(int state_id) {
    previous_state_id_ = current_state_id_;
    current_state_id_ = state_id;
}

void NestedState::ExitState(NativeState* state) {
    // A nested state without a current child is the deepest state of its chain and exits itself.
    while (auto* nested = dynamic_cast<NestedState*>(state)) {
        NativeState* current = nested->GetCurrentState();
        if (!current) break;
        state = current;
    }
    if (state) state->OnExit();
}

bool NestedState::Tick(float dt) {
    if (!NativeState::Tick(dt)) return false;
    if (ticked_state_id_ == -1) ticked_state_id_ = current_state_id_;
    if (current_state_id_ != ticked_state_id_) {
        if (NativeState* old = GetState(ticked_state_id_)) {
            RefPtr<NativeState> keep(old);
            ExitState(old);
        }
        // An exit callback may have asked for yet another switch; the newest request wins.
        ticked_state_id_ = current_state_id_;
        if (NativeState* current = GetCurrentState()) current->set_is_running(false);
    }
    // Held while it runs: its own callbacks may remove it from this state.
    RefPtr<NativeState> current(GetCurrentState());
    if (!current) return false;
    current->Tick(dt);
    return true;
}

void NestedState::HandleEvent(int event) {
    NativeState::HandleEvent(event);
    RefPtr<NativeState> current(GetCurrentState());
    if (current) current->HandleEvent(event);
}
