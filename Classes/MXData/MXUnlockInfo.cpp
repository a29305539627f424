/*
 * Derives the coin lock of one icon from its unlock id: Init finds the table record and Reset
 * locks the icon when that record's id is 2. An icon in the unlock record loads with id 1, so it
 * starts unlocked.
 */
#include "MXData/MXUnlockInfo.h"

#include "MXData/MXStateSlots.h"
#include "MXData/MXStaticUnlockTbl.h"
#include "engine/base/Log.h"

MXUnlockInfo* MXUnlockInfo::Create(int unlock_id) { return MXCreateStateInfo<MXUnlockInfo>(unlock_id); }

bool MXUnlockInfo::Init(int unlock_id) {
    static_unlock_ = MXStaticUnlockTbl::SharedStaticUnlockTbl().static_unlock(unlock_id);
    if (!static_unlock_)
        engine::Log::error("MXUnlockInfo: the unlock table has no id %d; the icon counts as free", unlock_id);
    Reset();
    return true;
}

void MXUnlockInfo::Reset() {
    if (static_unlock_ && static_unlock_->id() == MXStaticUnlock::UNLOCK_COINS) coin_lock_ = true;
}

bool MXUnlockInfo::UnlockForever() {
    coin_lock_ = false;
    return true;
}
