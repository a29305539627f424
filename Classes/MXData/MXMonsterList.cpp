#include "MXData/MXMonsterList.h"

#include "MXAssert.h"

bool MXMonsterList::Initialize() {
    monsters_.Build([](int slot) { return MXMonsterInfo::Create(slot + 1); });
    return true;
}

void MXMonsterList::Reset() {
    monsters_.ForEach([](MXMonsterInfo& monster) { monster.Reset(); });
}

MXMonsterInfo* MXMonsterList::monster(EGameMonsterType t) const {
    if (!MX_ASSERT_LOG(monsters_.InRange(t))) return nullptr;
    return monsters_.At(t);
}

void MXMonsterList::Clear() { monsters_.Clear(); }
