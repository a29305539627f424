#include "MXData/MXRoleList.h"

#include "MXAssert.h"

bool MXRoleList::Initialize() {
    roles_.Build([](int slot) { return MXRoleInfo::Create(slot + 1); });
    return true;
}

void MXRoleList::Check() {
    roles_.ForEach([](MXRoleInfo& role) { role.Reset(); });
}

MXRoleInfo* MXRoleList::role(EGameRoleType t) const {
    if (!MX_ASSERT_LOG(roles_.InRange(t))) return nullptr;
    return roles_.At(t);
}

void MXRoleList::Clear() { roles_.Clear(); }
