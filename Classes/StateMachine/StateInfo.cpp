/*
 * Keeps the callback lists of one state and runs them in the order of registration. Records come
 * in through append(), which retains the objects they name, and go out through clear(), which
 * releases them. Callbacks may alter the lists while dispatch() is walking them.
 */
#include "StateMachine/StateInfo.h"

#include "StateMachine/NestedState.h"

namespace {

using engine::RefPtr;
using engine::Ref;

// Conditions also hold the nested state they switch; the other records hold only their target.
Ref* heldNested(const StateConditionCallback& info) { return info.nested_state; }
// Overload resolution prefers the plain function above for a condition record, so this template
// serves the other record types.
template <class Record>
Ref* heldNested(const Record&) { return nullptr; }

template <class Record>
void append(std::vector<Record>& list, const Record& info) {
    // An incomplete record is dropped silently. This is also why clear() can release the target
    // without a null check.
    if (!info.Ready()) return;
    // One retain per record, so a target registered twice is held twice and clear() releases it
    // twice.
    info.target->retain();
    if (Ref* nested = heldNested(info)) nested->retain();
    list.push_back(info);
}

template <class Record>
void clear(std::vector<Record>& list) {
    // Empty the list before releasing: a release may destroy an object whose destructor
    // reaches back into this list.
    std::vector<Record> dropped;
    dropped.swap(list);
    for (const Record& info : dropped) {
        if (Ref* nested = heldNested(info)) nested->release();
        info.target->release();
    }
}

// Runs `call` on every record present when dispatch began, keeping each record's objects alive
// for the length of its call; the list may change underneath.
template <class Record, class Call>
void dispatch(const std::vector<Record>& list, Call call) {
    const size_t count = list.size();
    // Both bounds matter. Records appended by a callback lie past count and wait for the next
    // dispatch; if the first of three callbacks empties the list, i is 1 and the size 0, so the
    // loop ends.
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        // A copy, because a callback that adds a record may make the vector reallocate and leave a
        // reference dangling.
        const Record info = list[i];
        if (!info.Ready()) continue;
        RefPtr<Ref> target(info.target);
        RefPtr<Ref> nested(heldNested(info));
        call(info);
    }
}

}  // namespace

StateInfo::~StateInfo() { ClearAll(); }

void StateInfo::AddOnEnterInfo(const StateActiveCallback& info) { append(on_enter_infos_, info); }
void StateInfo::AddOnExitInfo(const StateActiveCallback& info) { append(on_exit_infos_, info); }
void StateInfo::AddUpdateInfo(const StateUpdateCallback& info) { append(on_update_infos_, info); }
void StateInfo::AddConditionInfo(const StateConditionCallback& info) { append(turn_infos_, info); }
void StateInfo::AddEventInfo(const StateEventCallback& info) { append(on_event_infos_, info); }

void StateInfo::ClearOnEnterInfos() { clear(on_enter_infos_); }
void StateInfo::ClearOnExitInfos() { clear(on_exit_infos_); }
void StateInfo::ClearOnUpdateInfos() { clear(on_update_infos_); }
void StateInfo::ClearConditoinInfo() { clear(turn_infos_); }
void StateInfo::ClearEventInfos() { clear(on_event_infos_); }

void StateInfo::ClearAll() {
    ClearOnEnterInfos();
    ClearOnExitInfos();
    ClearOnUpdateInfos();
    ClearConditoinInfo();
    ClearEventInfos();
}

void StateInfo::OnEnterCallback(BaseState* state) {
    dispatch(on_enter_infos_, [state](const StateActiveCallback& info) { (info.target->*info.selector)(state); });
}

void StateInfo::OnExitCallback(BaseState* state) {
    dispatch(on_exit_infos_, [state](const StateActiveCallback& info) { (info.target->*info.selector)(state); });
}

void StateInfo::OnUpdateCallback(float dt, BaseState* state) {
    dispatch(on_update_infos_,
             [dt, state](const StateUpdateCallback& info) { (info.target->*info.selector)(dt, state); });
}

void StateInfo::OnConditionCallback(float dt, BaseState* state) {
    // A condition that answers true does not stop the later ones, so if several switch the same
    // nested state, the last true one decides.
    dispatch(turn_infos_, [dt, state](const StateConditionCallback& info) {
        if (!(info.target->*info.selector)(dt, state)) return;
        // set_current_state_id() also moves the current id into the previous one. With current 3
        // and previous 1, asking for 3 again would turn previous into 3 and lose the 1.
        if (info.nested_state->current_state_id() != info.target_state_id) {
            info.nested_state->set_current_state_id(info.target_state_id);
        }
    });
}

void StateInfo::OnEventCallback(int event) {
    dispatch(on_event_infos_, [event](const StateEventCallback& info) {
        if (info.event_id == event) (info.target->*info.selector)(event);
    });
}
