#include "StateMachine/FsmScheduler.h"

#include <algorithm>

#include "MXAssert.h"

using engine::RefPtr;

namespace {

void dismantle(NativeState* state) {
    state->state_info().ClearAll();
    state->Clear();
    if (auto* nested = dynamic_cast<NestedState*>(state)) {
        // Copy: clearing may release objects whose destructors touch the tree.
        std::vector<RefPtr<NativeState>> children;
        for (const auto& [id, child] : nested->states()) children.emplace_back(child);
        for (auto& child : children) dismantle(child.get());
    }
}

void letGo(Fsm* fsm) {
    RefPtr<Fsm> keep = RefPtr<Fsm>::adopt(fsm);
    dismantle(fsm);
}

}  // namespace

FsmScheduler& FsmScheduler::SharedFsmScheduler() {
    static FsmScheduler scheduler;
    return scheduler;
}

FsmScheduler::~FsmScheduler() {
    clear_listeners_.clear();
    Clear();
}

Fsm* FsmScheduler::AddFsm() {
    Fsm* fsm = Fsm::Create(true);
    fsm->retain();
    fsms_.push_back(fsm);
    return fsm;
}

bool FsmScheduler::RemoveFsm(Fsm* fsm) {
    if (!fsm) return false;
    auto it = std::find(fsms_.begin(), fsms_.end(), fsm);
    if (it == fsms_.end()) return false;
    // Out of the list before it goes, so destructors running in letGo see it gone.
    if (ticking_) {
        *it = nullptr;
    } else {
        fsms_.erase(it);
    }
    letGo(fsm);
    return true;
}

bool FsmScheduler::ExistFsm(const Fsm* fsm) const {
    return fsm && std::find(fsms_.begin(), fsms_.end(), fsm) != fsms_.end();
}

void FsmScheduler::Tick(float dt) {
    // A machine callback ticking the scheduler again would tick every machine twice.
    if (!MX_ASSERT_LOG(!ticking_)) return;
    ticking_ = true;
    // Machines appended during this tick lie past `count` and wait for the next one.
    const size_t count = fsms_.size();
    for (size_t i = 0; i < count; ++i) {
        RefPtr<Fsm> fsm(fsms_[i]);
        if (fsm) fsm->Tick(dt);
    }
    ticking_ = false;
    Compact();
}

void FsmScheduler::Compact() { std::erase(fsms_, nullptr); }

void FsmScheduler::Clear() {
    auto listeners = clear_listeners_;
    for (auto& [token, listener] : listeners) listener();
    std::vector<Fsm*> dropped;
    if (ticking_) {
        dropped = fsms_;
        std::fill(fsms_.begin(), fsms_.end(), nullptr);
    } else {
        dropped.swap(fsms_);
    }
    for (Fsm* fsm : dropped) {
        if (fsm) letGo(fsm);
    }
}

int FsmScheduler::AddClearListener(std::function<void()> listener) {
    const int token = next_listener_token_++;
    clear_listeners_.emplace(token, std::move(listener));
    return token;
}

void FsmScheduler::RemoveClearListener(int token) { clear_listeners_.erase(token); }
