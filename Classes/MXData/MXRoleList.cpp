/*
 * Checks the range before At, so an invalid type never reaches the slots.
 */
#include "MXData/MXRoleList.h"

#include "MXAssert.h"

MXRoleInfo* MXRoleList::role(EGameRoleType t) const {
    if (!MX_ASSERT_LOG(InRange(t))) return nullptr;
    return At(t);
}
