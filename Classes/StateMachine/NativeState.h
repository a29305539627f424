// A leaf state: enter on its first tick after becoming current, then conditions, then updates.
#pragma once

#include "StateMachine/BaseState.h"
#include "StateMachine/StateInfo.h"

class NativeState : public BaseState {
public:
    // Active and not running; autoreleased (the parent retains it).
    static NativeState* Create(int state_id);
    ~NativeState() override;

    bool IsRunning() const { return is_running_; }
    void set_is_running(bool running) { is_running_ = running; }
    StateInfo& state_info() { return state_info_; }
    const StateInfo& state_info() const { return state_info_; }

    // Returns false (and does nothing) when inactive.
    virtual bool Tick(float dt);
    // Dropped unless active and running.
    virtual void HandleEvent(int event);

    // Only when active: enter sets running before its callbacks, exit clears it after them.
    void OnEnter();
    void OnExit();

    // Empties the enter, exit, update and condition lists and drops both flags (the event list
    // stays until destruction).
    void Clear();

protected:
    explicit NativeState(int state_id) : BaseState(state_id) {}
    bool Init();

    // Runs Init() on a freshly constructed state and hands it out autoreleased, or deletes it.
    template <class T>
    static T* Autoreleased(T* state) {
        if (!state->Init()) {
            delete state;
            return nullptr;
        }
        state->autorelease();
        return state;
    }

private:
    bool is_running_ = false;
    StateInfo state_info_;
};
