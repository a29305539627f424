/*
 * Answers which state a play machine is in through replaceable functions, so whoever asks need not
 * know where the machines live. An empty probe gives nullopt instead of being called.
 */
#include "AutomationProbes.h"

#include "MXData/MXRuntimeInfo.h"
#include "StateMachine/Fsm.h"

namespace automation {

AutomationProbes& AutomationProbes::shared() {
    static AutomationProbes probes;
    return probes;
}

std::optional<int> AutomationProbes::state(Machine m) const {
    const StateProbe& probe = m == Machine::Game ? gameState : itemState;
    if (!probe) return std::nullopt;
    return probe();
}

const char* machineName(Machine m) { return m == Machine::Game ? "game" : "item"; }

void installRuntimeInfoProbes(AutomationProbes& probes) {
    auto currentOf = [](Fsm* fsm) -> std::optional<int> {
        if (!fsm) return std::nullopt;
        return fsm->current_state_id();
    };
    // Looks the machine up at each call, so no pointer outlives a cleared machine.
    probes.gameState = [currentOf] { return currentOf(MXRuntimeInfo::SharedRuntimeInfo().game_fsm()); };
    probes.itemState = [currentOf] { return currentOf(MXRuntimeInfo::SharedRuntimeInfo().item_fsm()); };
}

}  // namespace automation
