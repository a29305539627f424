// The root of one machine. Its id is always -2, the id by which transitions name the root.
//
// Besides the nested-state behaviour it keeps one pending delayed transition and one pending
// delayed event. Both count down even while the machine is inactive. The elapsed time is
// compared before it grows, so a delay of 0 fires on the next tick and a delay d on the first
// tick that starts with at least d seconds waited.
#pragma once

#include "StateMachine/NestedState.h"

class Fsm : public NestedState {
public:
    static constexpr int kRootStateId = -2;

    static Fsm* Create(bool active);

    // `nested_id` -2 is this machine; otherwise a nested state found anywhere below it. An id that
    // names no state, or a leaf, does nothing.
    void GoState(int nested_id, int state_id);
    // Replaces any pending transition.
    void GoStateDelay(int nested_id, int state_id, float delay);
    // Replaces any pending event.
    void HandleEventDelay(int event, float delay);

    bool Tick(float dt) override;

private:
    Fsm() : NestedState(kRootStateId) {}

    float go_delay_ = 0;
    float go_elapsed_ = 0;
    int go_nested_id_ = -1;
    int go_state_id_ = -1;
    float event_delay_ = 0;
    float event_elapsed_ = 0;
    int event_id_ = -1;
};
