#include "MXScene/MXMsg/StoreWarning.h"

#include "MXData/GameStringTbl.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXScreenApi.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
struct State {
    int listener = 0;
    bool failed = false;   // a write failed in this run
    bool told = false;
};
State& TheState() {
    static State s;
    return s;
}
}  // namespace

void StoreWarning::Start() {
    State& s = TheState();
    if (s.listener) return;
    s = State{};
    auto heard = [](bool written) {
        if (written || TheState().failed) return;
        TheState().failed = true;
        engine::Log::error("StoreWarning: progress cannot be saved; the grown-up is told");
    };
    engine::UserDefault& store = engine::UserDefault::shared();
    s.listener = store.addWriteListener(heard);
    // A write of the launch, before the game's services started, may have failed already.
    if (store.unsaved()) heard(false);
}

void StoreWarning::Stop() {
    State& s = TheState();
    if (s.listener) engine::UserDefault::shared().removeWriteListener(s.listener);
    s = State{};
}

bool StoreWarning::due() { return TheState().failed && !TheState().told; }
bool StoreWarning::told() { return TheState().told; }

void StoreWarning::Tick() {
    if (!due()) return;
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_MESSAGE_BOX);
    if (!layout) return;  // not built yet: the loading screen is still on
    auto* box = layout->logic_cast<MXMessageBoxApi>();
    auto* ok = layout->logic_cast<MXMessageOkApi>();
    if (!box || !ok || box->IsShowMsg()) return;  // another dialog is up: after it
    // Shown again when a world switch hid it unanswered.
    ok->ShowMsgWithOk(GameStringTbl::SharedGameStringTbl().str(kStringId), [] { TheState().told = true; }, false,
                      false);
}
