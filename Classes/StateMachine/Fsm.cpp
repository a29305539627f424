/*
 * Adds one delayed transition and one delayed event to a nested state. Tick() serves both before
 * running the tree, so a root transition that falls due is carried out in that same tick.
 */
#include "StateMachine/Fsm.h"

Fsm* Fsm::Create(bool active) {
    Fsm* fsm = Autoreleased(new Fsm());
    if (fsm) fsm->set_active(active);
    return fsm;
}

void Fsm::GoState(int nested_id, int state_id) {
    // FindNestedState() searches only below this machine, so the root's own id needs its own case.
    NestedState* nested = nested_id == kRootStateId ? this : FindNestedState(nested_id);
    if (nested) nested->set_current_state_id(state_id);
}

void Fsm::GoStateDelay(int nested_id, int state_id, float delay) {
    go_nested_id_ = nested_id;
    go_state_id_ = state_id;
    go_delay_ = delay;
    go_elapsed_ = 0;
}

void Fsm::HandleEventDelay(int event, float delay) {
    event_id_ = event;
    event_delay_ = delay;
    event_elapsed_ = 0;
}

bool Fsm::Tick(float dt) {
    if (go_nested_id_ != -1 && go_state_id_ != -1) {
        // With a delay of 0.5 and ticks of 0.2, three ticks bring the wait to 0.6 and the fourth
        // fires.
        if (go_elapsed_ >= go_delay_) {
            const int nested_id = go_nested_id_;
            const int state_id = go_state_id_;
            go_nested_id_ = go_state_id_ = -1;
            GoState(nested_id, state_id);
        } else {
            go_elapsed_ += dt;
        }
    }
    if (event_id_ != -1) {
        if (event_elapsed_ >= event_delay_) {
            // Taken before dispatch, so a callback may schedule the next delayed event.
            const int event = event_id_;
            event_id_ = -1;
            HandleEvent(event);
        } else {
            event_elapsed_ += dt;
        }
    }
    return NestedState::Tick(dt);
}
