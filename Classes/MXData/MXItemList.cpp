/*
 * Checks the range before At, so an invalid type never reaches the slots.
 */
#include "MXData/MXItemList.h"

#include "MXAssert.h"

MXItemInfo* MXItemList::item(EGameItemType t) const {
    if (!MX_ASSERT_LOG(InRange(t))) return nullptr;
    return At(t);
}
