/*
 * Checks a monster type's range before reading its slot.
 */
#include "MXData/MXMonsterList.h"

#include "MXAssert.h"

MXMonsterInfo* MXMonsterList::monster(EGameMonsterType t) const {
    if (!MX_ASSERT_LOG(InRange(t))) return nullptr;
    return At(t);
}
