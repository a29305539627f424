/*
 * Drives the state machine classes with recording probes and compares the exact order of the
 * callbacks. Probes are registered in a state's callback lists, a tick or an event runs through
 * the machine, and each callback appends a line to one shared trace that the test then takes and
 * checks. The tests move from single records and leaf states to nested machines and finally to the
 * scheduler that owns and ticks them. Lifetime is checked as well: after each test the scheduler
 * is cleared, the probes are dropped and the pool is drained, and no probe may be left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "StateMachine/FsmScheduler.h"
#include "engine/base/Log.h"

using engine::AutoreleasePool;
using engine::LogCapture;
using engine::RefPtr;
using Trace = std::vector<std::string>;

namespace {

// Writes every callback it gets into the shared trace ("update 3", or "A update 3" when named).
class Probe : public engine::Ref {
public:
    // Counts probes across all tests, so a probe still held by a forgotten list or a reference
    // cycle shows up as a number above zero at tear-down.
    static int alive;
    Probe(std::string name, Trace* trace) : label_(name.empty() ? "" : name + " "), trace_(trace) {
        ++alive;
    }
    ~Probe() override { --alive; }

    void Enter(BaseState* s) { Note("enter", s); }
    void Exit(BaseState* s) { Note("exit", s); }
    void Update(float, BaseState* s) {
        // The line is written before the hook runs, so the trace shows the call even when the hook
        // removes the state or its machine.
        Note("update", s);
        if (on_update) on_update(s);
    }
    bool Condition(float, BaseState* s) {
        // The question is traced whatever the answer is, which lets tests see that a condition was
        // evaluated although it caused no switch.
        Note("cond", s);
        return answer;
    }
    void Event(int event) {
        // An event callback receives no state, so its line carries the event number where the
        // other lines carry the state id.
        trace_->push_back(label_ + "event " + std::to_string(event));
        if (on_event) on_event(event);
    }

    // Conditions say no unless a test changes this, so registering one does not cause a switch by
    // itself.
    bool answer = false;
    std::function<void(BaseState*)> on_update;
    std::function<void(int)> on_event;

private:
    void Note(const char* kind, BaseState* s) {
        trace_->push_back(label_ + kind + " " + std::to_string(s->state_id()));
    }

    std::string label_;
    // Not owned: the trace has to outlive each callback the probe can still receive.
    Trace* trace_;
};
int Probe::alive = 0;

// Registers members declared in its base class.
class NamedProbe : public Probe {
public:
    using Probe::Probe;
};

class StateMachineTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The order counts. Clearing the scheduler lets the machines go and breaks their cycles,
        // then the fixture drops its own references, and draining the pool releases what was only
        // autoreleased. Counting earlier would report probes that are merely waiting.
        FsmScheduler::SharedFsmScheduler().Clear();
        probes_.clear();
        AutoreleasePool::shared().drain();
        // Every target let go: no machine, list or cycle kept anything alive.
        EXPECT_EQ(Probe::alive, 0);
    }

    Probe* MakeProbe(std::string name = "") {
        // The vector holds the fixture's reference, so the returned raw pointer stays usable until
        // probes_ is cleared, even if no callback list retains it.
        probes_.push_back(RefPtr<Probe>::adopt(new Probe(std::move(name), &trace_)));
        return probes_.back().get();
    }

    // Enter, exit and update callbacks of `state` go to the trace.
    Probe* Watch(NativeState* state, Probe* probe = nullptr) {
        // One probe serves all three callbacks of a state. Passing a named one gives the lines a
        // label, which is needed where two watched states would otherwise be hard to tell apart.
        if (!probe) probe = MakeProbe();
        StateInfo& info = state->state_info();
        info.AddOnEnterInfo(probe, &Probe::Enter);
        info.AddOnExitInfo(probe, &Probe::Exit);
        info.AddUpdateInfo(probe, &Probe::Update);
        return probe;
    }

    // A machine with watched leaves and the given current child (the root itself is not watched).
    // The scheduler owns it so that tear-down breaks the cycles conditions form; tests tick it
    // themselves.
    RefPtr<Fsm> MakeMachine(std::vector<int> leaves, int current) {
        RefPtr<Fsm> fsm(FsmScheduler::SharedFsmScheduler().AddFsm());
        for (int id : leaves) Watch(fsm->AddNativeState(id));
        // The id is accepted whether or not a child with it exists, and some tests pass one that
        // they add afterwards.
        fsm->set_current_state_id(current);
        return fsm;
    }

    // Hands the lines over and leaves the trace empty, so each expectation covers just what
    // happened since the previous take.
    Trace TakeTrace() { return std::exchange(trace_, {}); }

    // Declared before probes_, so it is destroyed after them and their pointer to it stays valid
    // to the end.
    Trace trace_;
    std::vector<RefPtr<Probe>> probes_;
};

// ---- callback records and lists -------------------------------------------------------------

TEST_F(StateMachineTest, RecordsAreReadyOnlyWhenComplete) {
    Probe* p = MakeProbe();
    RefPtr<NestedState> nested(NestedState::Create(1));
    auto active = static_cast<StateActiveSelector>(&Probe::Enter);
    auto update = static_cast<StateUpdateSelector>(&Probe::Update);
    auto cond = static_cast<StateConditionSelector>(&Probe::Condition);
    auto event = static_cast<StateEventSelector>(&Probe::Event);
    // Each row leaves out one part of an otherwise complete record. State id 0 and event 0 are
    // valid numbers, while -1 stands for none and makes the record unusable.
    const struct { const char* what; bool ready; bool expected; } cases[] = {
        {"active", StateActiveCallback{p, active}.Ready(), true},
        {"active without target", StateActiveCallback{nullptr, active}.Ready(), false},
        {"active without selector", StateActiveCallback{p, nullptr}.Ready(), false},
        {"update", StateUpdateCallback{p, update}.Ready(), true},
        {"update without selector", StateUpdateCallback{p, nullptr}.Ready(), false},
        {"condition", StateConditionCallback{p, cond, nested.get(), 0}.Ready(), true},
        {"condition without nested state", StateConditionCallback{p, cond, nullptr, 2}.Ready(), false},
        {"condition to -1", StateConditionCallback{p, cond, nested.get(), -1}.Ready(), false},
        {"condition without target", StateConditionCallback{nullptr, cond, nested.get(), 2}.Ready(), false},
        {"event", StateEventCallback{0, p, event}.Ready(), true},
        {"event -1", StateEventCallback{-1, p, event}.Ready(), false},
        {"event without selector", StateEventCallback{4, p, nullptr}.Ready(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.ready, c.expected) << c.what;
}

TEST_F(StateMachineTest, IncompleteRegistrationsAreIgnoredAndRetainNothing) {
    using Register = std::function<void(StateInfo&, Probe*, NestedState*)>;
    // The null is given the type Probe* so that a call taking a member of Probe sees the matching
    // target class.
    Probe* const none = nullptr;
    const struct { const char* what; Register add; } cases[] = {
        {"enter, null target", [&](StateInfo& i, Probe*, NestedState*) { i.AddOnEnterInfo(none, &Probe::Enter); }},
        {"enter, null selector", [](StateInfo& i, Probe* p, NestedState*) { i.AddOnEnterInfo(p, nullptr); }},
        {"exit, null target", [](StateInfo& i, Probe*, NestedState*) { i.AddOnExitInfo(nullptr, nullptr); }},
        {"update, null selector", [](StateInfo& i, Probe* p, NestedState*) { i.AddUpdateInfo(p, nullptr); }},
        {"condition, null nested",
         [](StateInfo& i, Probe* p, NestedState*) { i.AddConditionInfo(p, &Probe::Condition, nullptr, 2); }},
        {"condition, target -1",
         [](StateInfo& i, Probe* p, NestedState* n) { i.AddConditionInfo(p, &Probe::Condition, n, -1); }},
        {"condition, null target",
         [&](StateInfo& i, Probe*, NestedState* n) { i.AddConditionInfo(none, &Probe::Condition, n, 2); }},
        {"event -1", [](StateInfo& i, Probe* p, NestedState*) { i.AddEventInfo(-1, p, &Probe::Event); }},
        {"event, null target", [&](StateInfo& i, Probe*, NestedState*) { i.AddEventInfo(3, none, &Probe::Event); }},
    };
    for (const auto& c : cases) {
        Probe* p = MakeProbe();
        // With a true answer, a condition that was wrongly accepted would move the machine away
        // from state 1 and be noticed below, not only in the trace.
        p->answer = true;
        RefPtr<Fsm> fsm(Fsm::Create(true));
        NativeState* leaf = fsm->AddNativeState(1);
        fsm->set_current_state_id(1);
        // Counts are taken after the set-up and compared straight after the registration, so a
        // refused record that still retained its target or nested state is caught.
        const unsigned probeRefs = p->referenceCount(), fsmRefs = fsm->referenceCount();
        c.add(leaf->state_info(), p, fsm.get());
        EXPECT_EQ(p->referenceCount(), probeRefs) << c.what;
        EXPECT_EQ(fsm->referenceCount(), fsmRefs) << c.what;
        fsm->Tick(0.1f);
        fsm->HandleEvent(3);
        // Event -1 is sent as well, because a record wrongly stored under -1 would stay silent for
        // event 3.
        fsm->HandleEvent(-1);
        EXPECT_EQ(TakeTrace(), Trace{}) << c.what;
        EXPECT_EQ(fsm->current_state_id(), 1) << c.what;
    }
}

TEST_F(StateMachineTest, ListsRetainUntilClearedOrDestroyed) {
    Probe* p = MakeProbe();
    RefPtr<NestedState> owner(NestedState::Create(9));
    RefPtr<NativeState> leaf(NativeState::Create(1));
    StateInfo& info = leaf->state_info();
    const unsigned base = p->referenceCount(), ownerBase = owner->referenceCount();
    info.AddOnEnterInfo(p, &Probe::Enter);
    info.AddOnExitInfo(p, &Probe::Exit);
    info.AddUpdateInfo(p, &Probe::Update);
    info.AddConditionInfo(p, &Probe::Condition, owner.get(), 2);
    info.AddEventInfo(4, p, &Probe::Event);
    // The same probe sits in five lists and is retained once by each. The nested state is retained
    // by the condition record alone.
    EXPECT_EQ(p->referenceCount(), base + 5);
    EXPECT_EQ(owner->referenceCount(), ownerBase + 1);

    info.ClearConditoinInfo();
    EXPECT_EQ(owner->referenceCount(), ownerBase);
    info.ClearOnEnterInfos();
    // Clearing the conditions and then the enter list gives up two of the five references, leaving
    // exit, update and event.
    EXPECT_EQ(p->referenceCount(), base + 3);

    // Clear() keeps the event list and drops both flags.
    leaf->Clear();
    EXPECT_EQ(p->referenceCount(), base + 1);
    EXPECT_EQ(info.on_event_infos().size(), 1u);
    EXPECT_FALSE(leaf->is_active());
    EXPECT_FALSE(leaf->IsRunning());

    // Create hands out an autoreleased object, so the leaf is destroyed, and its event list with
    // it, only once the pool is drained.
    leaf.reset();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(p->referenceCount(), base);
}

// ---- leaf states ----------------------------------------------------------------------------

TEST_F(StateMachineTest, LeafEntersOnceThenRunsConditionsBeforeUpdatesInRegistrationOrder) {
    RefPtr<NativeState> leaf(NativeState::Create(5));
    EXPECT_TRUE(leaf->is_active());
    EXPECT_FALSE(leaf->IsRunning());
    RefPtr<NestedState> parent(NestedState::Create(0));
    Probe* a = MakeProbe("A");
    Probe* b = MakeProbe("B");
    StateInfo& info = leaf->state_info();
    // The kinds are registered interleaved on purpose. Calls are grouped by kind first (enter,
    // condition, update) and follow registration order within a kind, so B leads the enters and
    // conditions while A leads the updates.
    info.AddUpdateInfo(a, &Probe::Update);
    info.AddConditionInfo(b, &Probe::Condition, parent.get(), 1);
    info.AddOnEnterInfo(b, &Probe::Enter);
    info.AddUpdateInfo(b, &Probe::Update);
    info.AddConditionInfo(a, &Probe::Condition, parent.get(), 1);
    info.AddOnEnterInfo(a, &Probe::Enter);

    EXPECT_TRUE(leaf->Tick(0.1f));
    EXPECT_TRUE(leaf->IsRunning());
    EXPECT_EQ(TakeTrace(), (Trace{"B enter 5", "A enter 5", "B cond 5", "A cond 5", "A update 5", "B update 5"}));
    EXPECT_TRUE(leaf->Tick(0.1f));
    // The second tick has no enter lines, because the leaf is already running and enters again
    // only after an exit.
    EXPECT_EQ(TakeTrace(), (Trace{"B cond 5", "A cond 5", "A update 5", "B update 5"}));
    leaf->OnExit();
    EXPECT_FALSE(leaf->IsRunning());
}

TEST_F(StateMachineTest, InactiveLeafDoesNothing) {
    RefPtr<NativeState> leaf(NativeState::Create(5));
    Watch(leaf.get());
    leaf->state_info().AddEventInfo(1, MakeProbe(), &Probe::Event);
    leaf->set_active(false);
    EXPECT_FALSE(leaf->Tick(0.1f));
    leaf->OnEnter();
    leaf->HandleEvent(1);
    EXPECT_FALSE(leaf->IsRunning());
    // The running flag is forced on by hand to show that OnExit is ignored while inactive.
    // Otherwise the flag would be false anyway and the check would prove nothing.
    leaf->set_is_running(true);
    leaf->OnExit();
    EXPECT_TRUE(leaf->IsRunning());
    EXPECT_EQ(TakeTrace(), Trace{});
}

TEST_F(StateMachineTest, EventsReachEveryMatchingCallbackOnlyWhileRunning) {
    RefPtr<NativeState> leaf(NativeState::Create(5));
    Probe* a = MakeProbe("A");
    auto b = RefPtr<NamedProbe>::adopt(new NamedProbe("B", &trace_));
    leaf->state_info().AddEventInfo(7, a, &Probe::Event);
    leaf->state_info().AddEventInfo(8, a, &Probe::Event);
    leaf->state_info().AddEventInfo(7, b.get(), &Probe::Event);

    leaf->HandleEvent(7);  // not running yet
    EXPECT_EQ(TakeTrace(), Trace{});
    // The first tick enters the leaf and thereby opens it for events; before it and after OnExit
    // the same event is dropped.
    leaf->Tick(0.1f);
    leaf->HandleEvent(7);
    leaf->HandleEvent(9);
    // Event 7 reaches both of its callbacks in registration order, while the callback for 8 stays
    // silent and event 9 matches nothing.
    EXPECT_EQ(TakeTrace(), (Trace{"A event 7", "B event 7"}));
    leaf->OnExit();
    leaf->HandleEvent(7);
    EXPECT_EQ(TakeTrace(), Trace{});
}

TEST_F(StateMachineTest, ConditionsSwitchTheirNestedStateAndTheLastTrueOneWins) {
    RefPtr<Fsm> fsm = MakeMachine({1, 2, 3}, 1);
    fsm->Tick(0.1f);
    Probe* yes2 = MakeProbe();
    Probe* no4 = MakeProbe();
    Probe* yes3 = MakeProbe();
    yes2->answer = yes3->answer = true;
    StateInfo& info = fsm->GetState(1)->state_info();
    info.AddConditionInfo(yes2, &Probe::Condition, fsm.get(), 2);
    info.AddConditionInfo(yes3, &Probe::Condition, fsm.get(), 3);
    info.AddConditionInfo(no4, &Probe::Condition, fsm.get(), 4);
    fsm->Tick(0.1f);
    // A true answer does not stop the remaining conditions. The current id goes from 1 to 2 and
    // then to 3, so the previous id is 2, not 1, and the false condition for 4 changes nothing.
    EXPECT_EQ(fsm->current_state_id(), 3);
    EXPECT_EQ(fsm->previous_state_id(), 2);

    // A true condition naming the id already current leaves the previous id alone.
    RefPtr<Fsm> other = MakeMachine({1, 2}, 2);
    // Moving from 2 to 1 gives the machine a previous id of 2. If naming the current id counted as
    // a switch, the tick would overwrite that with 1.
    other->set_current_state_id(1);
    Probe* stay = MakeProbe();
    stay->answer = true;
    other->GetState(1)->state_info().AddConditionInfo(stay, &Probe::Condition, other.get(), 1);
    other->Tick(0.1f);
    EXPECT_EQ(other->current_state_id(), 1);
    EXPECT_EQ(other->previous_state_id(), 2);
}

// ---- machines -------------------------------------------------------------------------------

TEST_F(StateMachineTest, GoStateExitsTheOldLeafThenRunsTheNewOne) {
    RefPtr<Fsm> fsm = MakeMachine({1, 2, 3}, 1);
    Probe* cond = MakeProbe();
    fsm->GetState(3)->state_info().AddConditionInfo(cond, &Probe::Condition, fsm.get(), 2);
    // State 1 must have entered, or the later switch would have no running leaf to exit.
    fsm->Tick(0.1f);
    EXPECT_EQ(TakeTrace(), (Trace{"enter 1", "update 1"}));
    fsm->GoState(Fsm::kRootStateId, 3);
    // Only a request; events already go to the new current child, which has not entered yet.
    fsm->GetState(1)->state_info().AddEventInfo(8, MakeProbe(), &Probe::Event);
    fsm->GetState(3)->state_info().AddEventInfo(8, MakeProbe(), &Probe::Event);
    fsm->HandleEvent(8);
    // Both leaves listen for event 8 and neither hears it: state 1 still runs but is no longer
    // current, and state 3 is current but not running.
    EXPECT_EQ(TakeTrace(), Trace{});
    fsm->Tick(0.1f);
    // The exit of the old leaf comes before the enter of the new one, and the new leaf runs its
    // conditions and updates within that same tick.
    EXPECT_EQ(TakeTrace(), (Trace{"exit 1", "enter 3", "cond 3", "update 3"}));
    EXPECT_EQ(fsm->previous_state_id(), 1);
    EXPECT_FALSE(fsm->GetState(1)->IsRunning());
}

// The tick looks at which child is current at that moment, so a detour through 2 exits nothing and
// enters nothing. The ids are still recorded at once, which is why the previous id is 2.
TEST_F(StateMachineTest, SwitchingBackAndForthBeforeTheTickChangesNothing) {
    RefPtr<Fsm> fsm = MakeMachine({1, 2}, 1);
    fsm->Tick(0.1f);
    TakeTrace();
    fsm->GoState(Fsm::kRootStateId, 2);
    fsm->GoState(Fsm::kRootStateId, 1);
    fsm->Tick(0.1f);
    EXPECT_EQ(TakeTrace(), (Trace{"update 1"}));
    EXPECT_EQ(fsm->previous_state_id(), 2);
}

// A machine runs its own conditions and updates before it deals with its current child, so a
// switch made there is seen in the same tick. A leaf's callbacks run after that point, so a switch
// made there waits for the next tick.
TEST_F(StateMachineTest, SwitchTakesEffectInTheSameTickOnlyWhenRequestedAboveTheChild) {
    enum Who { Caller, RootCondition, RootUpdate, ZeroDelay, LeafCondition, LeafUpdate };
    const struct { const char* what; Who who; int exitTick; } cases[] = {
        {"caller before the tick", Caller, 1},
        {"condition of the root", RootCondition, 1},
        {"update of the root", RootUpdate, 1},
        {"delayed transition of 0 s", ZeroDelay, 1},
        {"condition of the current leaf", LeafCondition, 2},
        {"update of the current leaf", LeafUpdate, 2},
    };
    for (const auto& c : cases) {
        RefPtr<Fsm> fsm = MakeMachine({1, 2}, 1);
        // State 1 is entered before the request, so the ticks counted below start with the request
        // itself.
        fsm->Tick(0.1f);
        Probe* p = MakeProbe();
        p->answer = true;
        Fsm* raw = fsm.get();
        // The hook repeats its request whenever it runs. That is harmless, as naming the current
        // state again is no switch.
        p->on_update = [raw](BaseState*) { raw->GoState(Fsm::kRootStateId, 2); };
        NativeState* requester = (c.who == LeafCondition || c.who == LeafUpdate) ? fsm->GetState(1) : fsm.get();
        switch (c.who) {
            case Caller: fsm->GoState(Fsm::kRootStateId, 2); break;
            case ZeroDelay: fsm->GoStateDelay(Fsm::kRootStateId, 2, 0); break;
            case RootCondition:
            case LeafCondition: requester->state_info().AddConditionInfo(p, &Probe::Condition, raw, 2); break;
            case RootUpdate:
            case LeafUpdate: requester->state_info().AddUpdateInfo(p, &Probe::Update); break;
        }
        int exitTick = 0;
        // Looks for the first tick that exits state 1. One tick more than the largest expected
        // value is allowed, so a late exit is reported as 3 and a missing one as 0.
        for (int tick = 1; tick <= 3 && exitTick == 0; ++tick) {
            TakeTrace();
            fsm->Tick(0.1f);
            for (const std::string& line : trace_)
                if (line == "exit 1") exitTick = tick;
        }
        EXPECT_EQ(exitTick, c.exitTick) << c.what;
        EXPECT_EQ(fsm->current_state_id(), 2) << c.what;
    }
}

TEST_F(StateMachineTest, LeafConditionSwitchLetsTheLeafFinishItsTick) {
    RefPtr<Fsm> fsm = MakeMachine({1, 2}, 1);
    Probe* p = MakeProbe();
    p->answer = true;
    fsm->GetState(1)->state_info().AddConditionInfo(p, &Probe::Condition, fsm.get(), 2);
    fsm->Tick(0.1f);
    // The condition has already made state 2 current, yet the update of state 1 still follows. A
    // leaf's update must therefore cope with no longer being the current state.
    EXPECT_EQ(TakeTrace(), (Trace{"enter 1", "cond 1", "update 1"}));
    fsm->Tick(0.1f);
    EXPECT_EQ(TakeTrace(), (Trace{"exit 1", "enter 2", "update 2"}));
}

TEST_F(StateMachineTest, DelayedTransitionsAndEventsFireOnTheFirstTickStartingPastTheDelay) {
    // The time elapsed before a tick is compared with the delay, and reaching it is enough. With a
    // delay of 0.5 and steps of 0.25 the ticks start at 0, 0.25 and 0.5, so the third one fires;
    // these steps are exact in binary, which makes the equality dependable.
    const struct { float delay; float dt; int fireTick; } cases[] = {
        {0.0f, 0.2f, 1},
        {0.5f, 0.2f, 4},  // elapsed 0, 0.2, 0.4, 0.6
        {0.5f, 0.25f, 3},
        {1.0f, 0.5f, 3},
    };
    for (bool event : {false, true}) {
        for (const auto& c : cases) {
            RefPtr<Fsm> fsm = MakeMachine({1, 4}, 1);
            fsm->GetState(1)->state_info().AddEventInfo(6, MakeProbe(), &Probe::Event);
            // This tick enters state 1, which is needed both for it to hear the event and for an
            // exit to be traced.
            fsm->Tick(c.dt);
            if (event) {
                fsm->HandleEventDelay(6, c.delay);
            } else {
                fsm->GoStateDelay(Fsm::kRootStateId, 4, c.delay);
            }
            const std::string mark = event ? "event 6" : "exit 1";
            // Six ticks go beyond the latest expected firing at tick 4, so a request that is not
            // discarded after use would be counted twice.
            int fired = 0, times = 0;
            for (int tick = 1; tick <= 6; ++tick) {
                TakeTrace();
                fsm->Tick(c.dt);
                for (const std::string& line : trace_) {
                    if (line != mark) continue;
                    if (!fired) fired = tick;
                    ++times;
                }
            }
            EXPECT_EQ(fired, c.fireTick) << (event ? "event" : "transition") << " delay " << c.delay << " dt " << c.dt;
            EXPECT_EQ(times, 1);
        }
    }
}

TEST_F(StateMachineTest, ANewDelayedRequestReplacesThePendingOne) {
    RefPtr<Fsm> fsm = MakeMachine({1, 2, 3}, 1);
    Probe* p = MakeProbe();
    fsm->state_info().AddEventInfo(7, p, &Probe::Event);
    fsm->state_info().AddEventInfo(8, p, &Probe::Event);
    fsm->GoStateDelay(Fsm::kRootStateId, 2, 0.1f);
    fsm->HandleEventDelay(7, 0.1f);
    // The first requests are still pending after this tick, because it starts with no time elapsed
    // against a delay of 0.1.
    fsm->Tick(0.1f);
    fsm->GoStateDelay(Fsm::kRootStateId, 3, 0.1f);
    fsm->HandleEventDelay(8, 0.1f);
    for (int i = 0; i < 4; ++i) fsm->Tick(0.1f);
    EXPECT_EQ(fsm->current_state_id(), 3);
    // A previous id of 1 shows that state 2 was never visited, and the event counts show the same
    // for event 7. Transition and event are held separately, as both final requests take effect.
    EXPECT_EQ(fsm->previous_state_id(), 1);
    EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "event 7"), 0);
    EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "event 8"), 1);
}

TEST_F(StateMachineTest, ADelayedEventMayScheduleTheNextOneFromItsCallback) {
    RefPtr<Fsm> fsm = MakeMachine({1}, 1);
    Probe* p = MakeProbe();
    Fsm* raw = fsm.get();
    p->on_event = [raw](int event) {
        // The next request is made while the current one is still being delivered. Emptying the
        // pending entry after the callback instead of before it would erase the new request and
        // end the chain at event 1.
        if (event < 3) raw->HandleEventDelay(event + 1, 0);
    };
    fsm->state_info().AddEventInfo(1, p, &Probe::Event);
    fsm->state_info().AddEventInfo(2, p, &Probe::Event);
    fsm->state_info().AddEventInfo(3, p, &Probe::Event);
    fsm->Tick(0.1f);
    fsm->HandleEventDelay(1, 0);
    for (int i = 0; i < 4; ++i) fsm->Tick(0.1f);
    Trace events;
    for (const std::string& line : trace_)
        if (line.starts_with("event")) events.push_back(line);
    // Update lines are filtered out, so this checks the order of the events without fixing the
    // tick in which each arrives.
    EXPECT_EQ(events, (Trace{"event 1", "event 2", "event 3"}));
}

TEST_F(StateMachineTest, InactiveMachineCountsDelaysDownButTicksNothing) {
    RefPtr<Fsm> fsm = MakeMachine({1, 2}, 1);
    Probe* root = Watch(fsm.get(), MakeProbe("root"));
    fsm->state_info().AddEventInfo(7, root, &Probe::Event);
    fsm->GetState(1)->state_info().AddEventInfo(7, MakeProbe("leaf"), &Probe::Event);
    fsm->Tick(0.1f);
    TakeTrace();

    // Switching off happens after the first tick, so both the root and state 1 are running when
    // the machine goes to sleep.
    fsm->set_active(false);
    fsm->GoStateDelay(Fsm::kRootStateId, 2, 0.1f);
    fsm->HandleEventDelay(7, 0);
    // The event has a delay of 0 and fires in this tick, while the transition with 0.1 needs the
    // next one. Delays are thus processed even though Tick returns false.
    EXPECT_FALSE(fsm->Tick(0.1f));
    // The root's own callbacks are skipped, the running child still hears the event.
    EXPECT_EQ(TakeTrace(), (Trace{"leaf event 7"}));
    EXPECT_EQ(fsm->current_state_id(), 1);
    EXPECT_FALSE(fsm->Tick(0.1f));
    // The transition fired too, but nothing exits while the machine sleeps.
    EXPECT_EQ(TakeTrace(), Trace{});
    EXPECT_EQ(fsm->current_state_id(), 2);
    // State 1 is still running although state 2 is current, so the exit is owed until the machine
    // is active again.
    EXPECT_TRUE(fsm->GetState(1)->IsRunning());

    fsm->set_active(true);
    fsm->Tick(0.1f);
    // The root does not enter a second time, because it never exited. It updates first, and then
    // the postponed exit and enter take place.
    EXPECT_EQ(TakeTrace(), (Trace{"root update -2", "exit 1", "enter 2", "update 2"}));
}

TEST_F(StateMachineTest, SettingNoCurrentStateExitsTheLeafAndTicksNothing) {
    RefPtr<Fsm> fsm = MakeMachine({1}, 1);
    fsm->Tick(0.1f);
    TakeTrace();
    // An id of -1 means no current child. The running leaf is still exited, once, and the second
    // tick finds nothing left to do.
    fsm->GoState(Fsm::kRootStateId, -1);
    EXPECT_FALSE(fsm->Tick(0.1f));
    EXPECT_FALSE(fsm->Tick(0.1f));
    EXPECT_EQ(TakeTrace(), (Trace{"exit 1"}));
}

TEST_F(StateMachineTest, OnlyTheCurrentChainIsTickedAndHearsEvents) {
    RefPtr<Fsm> fsm(Fsm::Create(true));
    NestedState* room = fsm->AddNestedState(10);
    Watch(room);
    Watch(room->AddNativeState(11));
    Watch(room->AddNativeState(12));
    Watch(fsm->AddNativeState(20));
    // The nested state has its own current child, independent of the machine's. State 11 is thus
    // reached through 10, while 12 and 20 stay outside the active chain.
    room->set_current_state_id(11);
    fsm->set_current_state_id(10);
    fsm->state_info().AddEventInfo(5, MakeProbe("root"), &Probe::Event);
    room->state_info().AddEventInfo(5, MakeProbe("room"), &Probe::Event);
    room->GetState(11)->state_info().AddEventInfo(5, MakeProbe("leaf11"), &Probe::Event);
    room->GetState(12)->state_info().AddEventInfo(5, MakeProbe("leaf12"), &Probe::Event);
    fsm->GetState(20)->state_info().AddEventInfo(5, MakeProbe("leaf20"), &Probe::Event);

    fsm->Tick(0.1f);
    EXPECT_EQ(TakeTrace(), (Trace{"enter 10", "update 10", "enter 11", "update 11"}));
    fsm->HandleEvent(5);
    // Delivery goes from the outside in, and the siblings off the current chain hear nothing
    // although they are registered for the same event.
    EXPECT_EQ(TakeTrace(), (Trace{"root event 5", "room event 5", "leaf11 event 5"}));

    // A switch inside the nested state, addressed through the machine.
    fsm->GoState(10, 12);
    fsm->Tick(0.1f);
    // Only the child changes, so state 10 neither exits nor enters and just has its usual update
    // before the leaves are swapped.
    EXPECT_EQ(TakeTrace(), (Trace{"update 10", "exit 11", "enter 12", "update 12"}));

    // Leaving the nested state exits only its current leaf; coming back enters both again.
    fsm->GoState(Fsm::kRootStateId, 20);
    fsm->Tick(0.1f);
    EXPECT_EQ(TakeTrace(), (Trace{"exit 12", "enter 20", "update 20"}));
    // The nested state keeps its running flag although it is no longer ticked. Code that needs to
    // know whether it is on the current chain cannot rely on IsRunning() alone.
    EXPECT_TRUE(room->IsRunning());
    fsm->GoState(Fsm::kRootStateId, 10);
    fsm->Tick(0.1f);
    // State 10 still had 12 as its current child, so coming back resumes there and not at the 11
    // it started with.
    EXPECT_EQ(TakeTrace(), (Trace{"exit 20", "enter 10", "update 10", "enter 12", "update 12"}));
}

TEST_F(StateMachineTest, NestedStateWithoutCurrentChildExitsItself) {
    // The machine points at 10 before that child exists; it is added in the next line and found
    // when the tick starts.
    RefPtr<Fsm> fsm = MakeMachine({1}, 10);
    Watch(fsm->AddNestedState(10));
    fsm->Tick(0.1f);
    fsm->GoState(Fsm::kRootStateId, 1);
    fsm->Tick(0.1f);
    // Having no current leaf to exit in its place, the nested state receives the exit itself. With
    // a current leaf, only the leaf would get it.
    EXPECT_EQ(TakeTrace(), (Trace{"enter 10", "update 10", "exit 10", "enter 1", "update 1"}));
}

TEST_F(StateMachineTest, FindSearchesDepthFirstButGoStateNeedsANestedState) {
    RefPtr<Fsm> fsm(Fsm::Create(true));
    NestedState* one = fsm->AddNestedState(1);
    // Id 5 is used twice, at different depths, since ids need to be unique among the children of
    // one state but not across the tree.
    NativeState* deep = one->AddNativeState(5);
    NestedState* inner = one->AddNestedState(6);
    NativeState* top = fsm->AddNativeState(5);
    fsm->AddNativeState(2);

    EXPECT_EQ(fsm->FindNativeState(5), deep);  // child 1's subtree comes before child 5
    EXPECT_NE(fsm->FindNativeState(5), top);
    EXPECT_EQ(fsm->FindNestedState(6), inner);
    EXPECT_EQ(fsm->FindNestedState(2), nullptr);
    EXPECT_EQ(fsm->FindNativeState(99), nullptr);
    EXPECT_EQ(fsm->GetState(6), nullptr);  // not a direct child

    fsm->set_current_state_id(1);
    // Both requests are dropped: the first names a leaf, which has no children to switch between,
    // and the second names no state at all.
    fsm->GoState(2, 7);   // a leaf
    fsm->GoState(99, 7);  // nothing
    EXPECT_EQ(fsm->current_state_id(), 1);
    // State 6 is found two levels down, and it accepts 7 although it has no such child. Its
    // previous id stays -1 because there was no current one before.
    fsm->GoState(6, 7);
    EXPECT_EQ(inner->current_state_id(), 7);
    EXPECT_EQ(inner->previous_state_id(), -1);
}

TEST_F(StateMachineTest, AddAndRemoveStates) {
    LogCapture log;
    RefPtr<Fsm> fsm = MakeMachine({1, 2}, 1);
    EXPECT_FALSE(fsm->RemoveState(9));
    EXPECT_EQ(fsm->GetCurrentState(), fsm->GetState(1));

    // Re-adding the same object keeps it alive, even when the machine is its only owner.
    NativeState* two = fsm->GetState(2);
    // Draining leaves the machine's reference as the only one. AddState must then take its new
    // reference before giving up the old, or the state would be destroyed while being added.
    AutoreleasePool::shared().drain();
    fsm->AddState(two);
    EXPECT_EQ(fsm->GetState(2), two);
    EXPECT_EQ(two->referenceCount(), 1u);

    // A new state with a taken id replaces the old child, which is released.
    RefPtr<NativeState> oldTwo(two);
    NativeState* newTwo = NativeState::Create(2);
    fsm->AddState(newTwo);
    EXPECT_EQ(fsm->GetState(2), newTwo);
    EXPECT_EQ(oldTwo->referenceCount(), 1u);

    EXPECT_TRUE(fsm->RemoveState(1));
    // Removing the current child also resets the current id, so the machine does not keep pointing
    // at a state that is gone.
    EXPECT_EQ(fsm->current_state_id(), -1);
    EXPECT_EQ(fsm->GetState(1), nullptr);
    EXPECT_EQ(fsm->GetCurrentState(), nullptr);

    // A state inside its own subtree is refused with an assertion line.
    NestedState* inner = fsm->AddNestedState(3);
    fsm->AddState(nullptr);
    // Checked before the refused calls: a null state is ignored quietly, whereas the two calls
    // below are logged.
    EXPECT_EQ(log.errorCount(), 0);
    // Adding the machine under its own grandchild position, or a state under itself, would make an
    // ownership loop and an endless walk for searches, so neither is stored.
    inner->AddState(fsm.get());
    inner->AddState(inner);
    EXPECT_EQ(inner->states().size(), 0u);
    EXPECT_EQ(log.count("Classes/StateMachine/NestedState function:AddState line:"), 2);
}

TEST_F(StateMachineTest, ALeafMayRemoveItselfWhileItRuns) {
    RefPtr<Fsm> fsm = MakeMachine({}, 1);
    NativeState* leaf = fsm->AddNativeState(1);
    Probe* p = MakeProbe("remover");
    Fsm* raw = fsm.get();
    p->on_update = [raw](BaseState* s) { raw->RemoveState(s->state_id()); };
    leaf->state_info().AddUpdateInfo(p, &Probe::Update);
    // Registered after the remover, so its update line shows that the list is still worked through
    // once the leaf has been removed.
    Watch(leaf);
    AutoreleasePool::shared().drain();  // the machine is the leaf's only owner now
    fsm->Tick(0.1f);
    // The leaf finishes the tick it was removed in, then is gone without an exit.
    EXPECT_EQ(fsm->GetState(1), nullptr);
    // With its current child gone the machine has nothing to tick and returns false, and the
    // missing exit line confirms that removal calls no exit.
    EXPECT_FALSE(fsm->Tick(0.1f));
    EXPECT_EQ(TakeTrace(), (Trace{"enter 1", "remover update 1", "update 1"}));
}

// ---- scheduler ------------------------------------------------------------------------------

class FsmSchedulerTest : public StateMachineTest {
protected:
    // A machine whose root update writes "<name> update -2".
    Fsm* AddNamed(const std::string& name) {
        // The scheduler owns the machine and the test keeps a plain pointer, which must not be
        // followed once the machine has been removed and released.
        Fsm* fsm = scheduler.AddFsm();
        fsm->state_info().AddUpdateInfo(MakeProbe(name), &Probe::Update);
        return fsm;
    }
    void OnUpdate(Fsm* fsm, std::function<void(BaseState*)> action) {
        // The action runs in a probe without a name, whose line reads just "update -2" and is
        // filtered out by TickAndTake.
        Probe* p = MakeProbe();
        p->on_update = std::move(action);
        fsm->state_info().AddUpdateInfo(p, &Probe::Update);
    }
    Trace TickAndTake() {
        // Old lines are thrown away first, so the result belongs to this one scheduler tick.
        TakeTrace();
        scheduler.Tick(0.1f);
        Trace out;
        for (const std::string& line : TakeTrace())
            if (line != "update -2") out.push_back(line);  // the unnamed action probes
        return out;
    }

    // This is the process-wide instance, so machines would carry over between tests if the
    // inherited tear-down did not clear it.
    FsmScheduler& scheduler = FsmScheduler::SharedFsmScheduler();
};

TEST_F(FsmSchedulerTest, TicksActiveMachinesInCreationOrderUntilRemoved) {
    Fsm* a = AddNamed("A");
    Fsm* b = AddNamed("B");
    Fsm* c = AddNamed("C");
    EXPECT_TRUE(a->is_active());
    EXPECT_EQ(a->state_id(), Fsm::kRootStateId);
    EXPECT_TRUE(scheduler.ExistFsm(b));
    EXPECT_EQ(TickAndTake(), (Trace{"A update -2", "B update -2", "C update -2"}));

    EXPECT_TRUE(scheduler.RemoveFsm(b));
    // The second removal and a null pointer both report false, so a caller may remove a machine
    // without checking for it first.
    EXPECT_FALSE(scheduler.RemoveFsm(b));
    EXPECT_FALSE(scheduler.RemoveFsm(nullptr));
    EXPECT_FALSE(scheduler.ExistFsm(b));
    // An inactive machine stays in the scheduler but its updates are skipped, which leaves A as
    // the only line.
    c->set_active(false);
    EXPECT_EQ(TickAndTake(), (Trace{"A update -2"}));
}

TEST_F(FsmSchedulerTest, MachinesAddedOrRemovedDuringATick) {
    Fsm* a = AddNamed("A");
    Fsm* b = AddNamed("B");
    Fsm* c = AddNamed("C");
    Fsm* added = nullptr;
    // A drops C and adds D: C is not ticked any more, D only from the next tick on.
    OnUpdate(a, [&](BaseState*) {
        // The action runs in each tick of A, and this check keeps the second tick from removing C
        // and adding D again.
        if (added) return;
        scheduler.RemoveFsm(c);
        added = AddNamed("D");
    });
    // B removes itself in its first callback: its later callbacks do not run.
    OnUpdate(b, [&](BaseState*) { scheduler.RemoveFsm(b); });
    // Must not show up in the trace. A leaf removed by its own callback finishes its tick, but a
    // machine removed from the scheduler stops at once.
    b->state_info().AddUpdateInfo(MakeProbe("B-late"), &Probe::Update);

    // C is missing although it was there when the tick began, and D is missing although it is
    // there when the tick ends, so the walk both honours removals and leaves additions for later.
    EXPECT_EQ(TickAndTake(), (Trace{"A update -2", "B update -2"}));
    EXPECT_FALSE(scheduler.ExistFsm(b));
    EXPECT_FALSE(scheduler.ExistFsm(c));
    EXPECT_TRUE(scheduler.ExistFsm(added));
    EXPECT_EQ(TickAndTake(), (Trace{"A update -2", "D update -2"}));
}

TEST_F(FsmSchedulerTest, ClearDuringATickStopsTheRestAndAcceptsNewMachines) {
    Fsm* a = AddNamed("A");
    AddNamed("B");
    OnUpdate(a, [&](BaseState*) {
        // Clears the scheduler while it is walking its machines. B must then be skipped, and C,
        // added right afterwards, must survive the end of the walk and get its first tick next
        // time.
        scheduler.Clear();
        AddNamed("C");
    });
    EXPECT_EQ(TickAndTake(), (Trace{"A update -2"}));
    EXPECT_EQ(TickAndTake(), (Trace{"C update -2"}));
}

TEST_F(FsmSchedulerTest, ClearTellsListenersFirstThenLetsEveryMachineGo) {
    Fsm* a = AddNamed("A");
    // A condition naming its own machine forms a cycle that letting go must break.
    Probe* p = MakeProbe();
    a->AddNativeState(1)->state_info().AddConditionInfo(p, &Probe::Condition, a, 1);
    // With the fixture's references gone the probes are held by the machine's lists alone, so a
    // count of zero later means that the cycle was really broken.
    probes_.clear();
    std::vector<bool> heard;
    // The listener records whether the machine still exists when it is called, which must be true
    // so that listeners can still work with it.
    const int token = scheduler.AddClearListener([&] { heard.push_back(scheduler.ExistFsm(a)); });
    scheduler.Clear();
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(scheduler.ExistFsm(a));
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Probe::alive, 0);

    scheduler.RemoveClearListener(token);
    scheduler.Clear();
    // The removed listener is not called by the second Clear, so the record still has its single
    // entry.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(FsmSchedulerTest, RemovedMachineReleasesItsTargetsEvenWithACycle) {
    Fsm* a = scheduler.AddFsm();
    NestedState* room = a->AddNestedState(3);
    // The machine owns the nested state and the condition in that state retains the machine. Plain
    // reference counting would never free this pair.
    room->state_info().AddConditionInfo(MakeProbe(), &Probe::Condition, a, 3);
    room->AddNativeState(1)->state_info().AddEventInfo(4, MakeProbe(), &Probe::Event);
    probes_.clear();
    // Two probes remain although the fixture let go of them, so the condition and event lists are
    // what keeps them alive before the removal.
    EXPECT_EQ(Probe::alive, 2);
    EXPECT_TRUE(scheduler.RemoveFsm(a));
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(FsmSchedulerTest, TickingFromInsideATickIsRefused) {
    LogCapture log;
    Fsm* a = AddNamed("A");
    // Without the refusal, each nested tick would run this action again and never return. Instead
    // the inner call logs one assertion line and the outer tick goes on, so A is updated once.
    OnUpdate(a, [&](BaseState*) { scheduler.Tick(0.1f); });
    EXPECT_EQ(TickAndTake(), (Trace{"A update -2"}));
    EXPECT_EQ(log.count("Classes/StateMachine/FsmScheduler function:Tick line:"), 1);
}

}  // namespace
