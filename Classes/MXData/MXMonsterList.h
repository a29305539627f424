// The 101 targets' runtime states; slot t holds the monster of class id t + 1
// (EGameMonsterType t).
#pragma once

#include "MXData/MXDataEnums.h"
#include "MXData/MXMonsterInfo.h"
#include "MXData/MXStateSlots.h"

class MXMonsterList : private MXStateSlots<MXMonsterInfo, MONSTER_COUNT> {
public:
    // Class ids 1 to 101 into slots 0 to 100; a class missing from the table leaves its slot empty.
    bool Initialize() {
        BuildById();
        return true;
    }
    // Reset() on every monster (when play restarts).
    void Reset() { ResetAll(); }
    // Null (with an assertion line) outside 0..100, null for an empty slot.
    MXMonsterInfo* monster(EGameMonsterType t) const;
    using MXStateSlots::Clear;
};
