/*
 * Binds a target's state to its static record and counts down the hits it still takes, starting
 * from the table's trigger number.
 */
#include "MXData/MXMonsterInfo.h"

#include "MXData/MXStateSlots.h"
#include "MXData/MXStaticMonsterTbl.h"
#include "engine/base/Log.h"

MXMonsterInfo* MXMonsterInfo::Create(int cls_id) { return MXCreateStateInfo<MXMonsterInfo>(cls_id); }

bool MXMonsterInfo::Init(int cls_id) {
    static_monster_ = MXStaticMonsterTbl::SharedStaticMonsterTbl().static_monster(cls_id);
    if (!static_monster_) {
        engine::Log::error("MXMonsterInfo: the monster table has no class id %d", cls_id);
        return false;
    }
    Reset();
    return true;
}

// A count of 3 goes 2, 1, 0. Anything at or below 1 becomes 0, the exact value IsTriggerDone tests
// for.
void MXMonsterInfo::TriggerOnce() { trigger_count_ = trigger_count_ > 1 ? trigger_count_ - 1 : 0; }

void MXMonsterInfo::Reset() {
    if (static_monster_) trigger_count_ = static_monster_->trigger_num();
}
