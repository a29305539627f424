// Runtime unlock state of one icon (one variant of a tool): whether it still has to be bought
// with coins. The unlock record of MXStaticResTbl is what persists.
#pragma once

#include "engine/base/Ref.h"

class MXStaticUnlock;

class MXUnlockInfo : public engine::Ref {
public:
    // Always succeeds: an unlock id missing from the unlock table gives a state without its
    // record, which counts as free.
    static MXUnlockInfo* Create(int unlock_id);
    bool Init(int unlock_id);

    // Coin-locked exactly when the record's id is 2 (bought with coins).
    void Reset();
    // Frees the icon for the running game; returns true.
    bool UnlockForever();

    bool coin_lock() const { return coin_lock_; }
    MXStaticUnlock* static_unlock() const { return static_unlock_; }

private:
    template <class T, class Id>
    friend T* MXCreateStateInfo(Id id);
    MXUnlockInfo() = default;

    bool coin_lock_ = false;
    MXStaticUnlock* static_unlock_ = nullptr;  // owned by the unlock table
};
