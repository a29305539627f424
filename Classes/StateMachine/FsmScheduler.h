// Owns every state machine and ticks them all, in creation order, once per frame
// (from the game's global frame tick).
//
// Machines may be added or removed from inside their own callbacks: a machine added during a
// tick is first ticked on the next one; a machine removed during a tick is not ticked again (the
// one running finishes its tick). A machine the scheduler lets go is dismantled: every callback
// list of its tree is emptied, which releases the targets and breaks the cycles that conditions
// naming their own machine would form.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "StateMachine/Fsm.h"

class FsmScheduler {
public:
    static FsmScheduler& SharedFsmScheduler();

    FsmScheduler(const FsmScheduler&) = delete;
    FsmScheduler& operator=(const FsmScheduler&) = delete;

    // A new active machine, retained by the scheduler; the caller adds states and callbacks.
    Fsm* AddFsm();
    bool RemoveFsm(Fsm* fsm);
    bool ExistFsm(const Fsm* fsm) const;
    void Tick(float dt);
    // Lets every machine go (tear-down). Clear listeners run first, so whoever keeps plain
    // pointers to machines can drop them before the machines die.
    void Clear();

    // Returns a token for RemoveClearListener.
    int AddClearListener(std::function<void()> listener);
    void RemoveClearListener(int token);

private:
    FsmScheduler() = default;
    // At process exit the listeners' owners may be gone already: machines go without telling.
    ~FsmScheduler();

    void Compact();

    std::vector<Fsm*> fsms_;  // retained; slots become null while a tick runs
    bool ticking_ = false;
    std::map<int, std::function<void()>> clear_listeners_;
    int next_listener_token_ = 1;
};
