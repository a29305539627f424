/*
 * Binds a tool's state to its static record, from which Init takes the starting variant and Reset
 * the lock flag.
 */
#include "MXData/MXItemInfo.h"

#include "MXData/MXStateSlots.h"
#include "MXData/MXStaticItemTbl.h"
#include "engine/base/Log.h"

MXItemInfo* MXItemInfo::Create(int cls_id) { return MXCreateStateInfo<MXItemInfo>(cls_id); }

bool MXItemInfo::Init(int cls_id) {
    static_item_ = MXStaticItemTbl::SharedStaticItemTbl().static_item(cls_id);
    if (!static_item_) {
        engine::Log::error("MXItemInfo: the item table has no class id %d", cls_id);
        return false;
    }
    // Set here because Reset leaves the variant alone, so a restart keeps the one chosen.
    icon_index_ = static_item_->default_icon_index();
    Reset();
    return true;
}

void MXItemInfo::Reset() {
    if (static_item_) is_lock_ = static_item_->is_lock();
    reset_used();
}
