/*
 * Keeps one maker function per layout id in a map created on first use, which Register fills and
 * Create calls to build a screen's logic object.
 */
#include "MXScene/MXLayoutLogicFactory.h"

#include <map>

namespace {
// Function-local: registrations run from static initialisers of other files.
std::map<int, MXLayoutLogicFactory::Maker>& Makers() {
    static std::map<int, MXLayoutLogicFactory::Maker> makers;
    return makers;
}
}  // namespace

MXLayoutLogicFactory::Maker MXLayoutLogicFactory::Register(ELayoutId id, Maker maker) {
    Maker& slot = Makers()[id];
    Maker old = std::move(slot);
    slot = std::move(maker);
    // An empty maker removes the entry, so restoring an empty earlier maker leaves the id
    // unregistered.
    if (!slot) Makers().erase(id);
    return old;
}

void MXLayoutLogicFactory::Unregister(ELayoutId id) { Makers().erase(id); }

bool MXLayoutLogicFactory::IsRegistered(ELayoutId id) { return Makers().count(id) != 0; }

MXLayoutLogic* MXLayoutLogicFactory::Create(ELayoutId id) {
    auto it = Makers().find(id);
    return it == Makers().end() ? nullptr : it->second(id);
}
