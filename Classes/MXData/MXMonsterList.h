// The 101 targets' runtime states; slot t holds the monster of class id t + 1
// (EGameMonsterType t).
#pragma once

#include "MXData/MXDataEnums.h"
#include "MXData/MXMonsterInfo.h"
#include "MXData/MXStateSlots.h"

class MXMonsterList {
public:
    // Class ids 1 to 101 into slots 0 to 100; a class missing from the table leaves its slot empty.
    bool Initialize();
    // Reset() on every monster (when play restarts).
    void Reset();
    // Null (with an assertion line) outside 0..100, null for an empty slot.
    MXMonsterInfo* monster(EGameMonsterType t) const;
    void Clear();

private:
    MXStateSlots<MXMonsterInfo, MONSTER_COUNT> monsters_;
};
