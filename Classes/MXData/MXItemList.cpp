#include "MXData/MXItemList.h"

#include "MXAssert.h"

bool MXItemList::Initialize() {
    items_.Build([](int slot) { return MXItemInfo::Create(slot + 1); });
    return true;
}

void MXItemList::Reset() {
    items_.ForEach([](MXItemInfo& item) { item.Reset(); });
}

MXItemInfo* MXItemList::item(EGameItemType t) const {
    if (!MX_ASSERT_LOG(items_.InRange(t))) return nullptr;
    return items_.At(t);
}

void MXItemList::Clear() { items_.Clear(); }
