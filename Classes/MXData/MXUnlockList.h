// One unlock state per icon resource: slot n - 1 belongs to icon n, for n from 1 to 169.
//
// Unlocking for good is always the pair UnlockForever(icon) and
// MXStaticResTbl::AddUnlockRecord(icon). Icons 98-107 are twinned with 160-169 in order (the
// same variant in two rooms): unlocking either frees both, and the twin is written to the
// unlock record here, so a paid pair stays free after a restart.
#pragma once

#include "MXData/MXDataEnums.h"
#include "MXData/MXStateSlots.h"
#include "MXData/MXUnlockInfo.h"

class MXUnlockList {
public:
    // The twin of an icon, or 0 when it has none.
    static int TwinIcon(int icon_id);

    // Every icon 1 to 169 from its icon resource's unlock id; an icon missing from the icon
    // table (asserted) leaves its slot empty.
    bool Initialize();
    // Null (with an assertion line) outside 1..169, null for an empty slot.
    MXUnlockInfo* unlock_info(int icon_id) const;
    // Frees the icon and its twin and records the twin; false (asserted) for an id outside 1..169.
    bool UnlockForever(int icon_id);
    void Clear();

private:
    MXStateSlots<MXUnlockInfo, kIconResCount> unlocks_;
};
