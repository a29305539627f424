// What a script can ask the game beyond the scene graph: the current state ids of the two play
// machines (expect-state game|item N). Each probe is set by whoever owns the answer; an unset
// probe, or one that answers nothing, reads as "unavailable".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Script.h"

namespace automation {

struct AutomationProbes {
    using StateProbe = std::function<std::optional<int>()>;
    StateProbe gameState;  // the game flow's current state id
    StateProbe itemState;  // the item machine's current state id

    static AutomationProbes& shared();

    std::optional<int> state(Machine m) const;
};

const char* machineName(Machine m);

// Probes over the game's runtime info (MXRuntimeInfo): unavailable while its machine does not
// exist (before the loading screen made it, or after the state machines were cleared).
void installRuntimeInfoProbes(AutomationProbes& probes);

}  // namespace automation
