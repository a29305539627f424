// The three princesses' runtime states; slot t holds role id t + 1 (EGameRoleType t).
#pragma once

#include "MXData/MXDataEnums.h"
#include "MXData/MXRoleInfo.h"
#include "MXData/MXStateSlots.h"

class MXRoleList : private MXStateSlots<MXRoleInfo, ROLE_COUNT> {
public:
    // Role ids 1 to 3 into slots 0 to 2; a role missing from the table leaves its slot empty.
    bool Initialize() {
        BuildById();
        return true;
    }
    // Every role's lock flag from the table (right after Initialize).
    void Check() { ResetAll(); }
    // Null (with an assertion line) outside 0..2, null for an empty slot.
    MXRoleInfo* role(EGameRoleType t) const;
    using MXStateSlots::Clear;
};
