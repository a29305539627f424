#include "MXData/MXRoleInfo.h"

#include "MXData/MXStateSlots.h"
#include "MXData/MXStaticRoleTbl.h"
#include "engine/base/Log.h"

MXRoleInfo* MXRoleInfo::Create(int role_id) { return MXCreateStateInfo<MXRoleInfo>(role_id); }

bool MXRoleInfo::Init(int role_id) {
    static_role_ = MXStaticRoleTbl::SharedStaticRoleTbl().static_role(role_id);
    if (!static_role_) {
        engine::Log::error("MXRoleInfo: the role table has no role %d", role_id);
        return false;
    }
    // The lock flag is taken from the table by MXRoleList::Check, not here.
    return true;
}

void MXRoleInfo::Reset() {
    if (static_role_) is_lock_ = static_role_->is_lock();
}
