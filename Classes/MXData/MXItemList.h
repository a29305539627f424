// The 63 tools' runtime states; slot t holds the item of class id t + 1 (EGameItemType t).
#pragma once

#include "MXData/MXDataEnums.h"
#include "MXData/MXItemInfo.h"
#include "MXData/MXStateSlots.h"

class MXItemList : private MXStateSlots<MXItemInfo, ITEM_COUNT> {
public:
    // Class ids 1 to 63 into slots 0 to 62; a class missing from the table leaves its slot empty.
    bool Initialize() {
        BuildById();
        return true;
    }
    // Nothing to check yet; kept as the step MXUserInfo runs after Initialize.
    void Check() {}
    // Reset() on every item (when play restarts).
    void Reset() { ResetAll(); }
    // Null (with an assertion line) outside 0..62, null for an empty slot.
    MXItemInfo* item(EGameItemType t) const;
    using MXStateSlots::Clear;
};
