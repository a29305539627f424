/*
 * Builds one unlock state per icon from the loaded icon table and frees icons together with their
 * twins. The icon table must be loaded before Initialize, which reads each unlock id from it.
 */
#include "MXData/MXUnlockList.h"

#include "MXAssert.h"
#include "MXData/MXStaticResTbl.h"

namespace {
constexpr int kTwinFirst = 98;
constexpr int kTwinLast = 107;
// The distance is 160 - 98 = 62, so 98 pairs with 160 and 107 with 169.
constexpr int kTwinOffset = 160 - kTwinFirst;
}  // namespace

int MXUnlockList::TwinIcon(int icon_id) {
    if (icon_id >= kTwinFirst && icon_id <= kTwinLast) return icon_id + kTwinOffset;
    // The way back: 167 lies within 160 to 169 and gives 167 - 62 = 105.
    if (icon_id >= kTwinFirst + kTwinOffset && icon_id <= kTwinLast + kTwinOffset) return icon_id - kTwinOffset;
    return 0;
}

bool MXUnlockList::Initialize() {
    const MXStaticResTbl& res = MXStaticResTbl::SharedStaticResTbl();
    for (int icon_id = 1; icon_id <= kIconResCount; ++icon_id) {
        const StaticRes* icon = res.static_icon_res(icon_id);
        unlocks_.Set(icon_id - 1, MX_ASSERT_LOG(icon) ? MXUnlockInfo::Create(icon->unlock_id()) : nullptr);
    }
    return true;
}

MXUnlockInfo* MXUnlockList::unlock_info(int icon_id) const {
    if (!MX_ASSERT_LOG(unlocks_.InRange(icon_id - 1))) return nullptr;
    return unlocks_.At(icon_id - 1);
}

bool MXUnlockList::UnlockForever(int icon_id) {
    if (!MX_ASSERT_LOG(unlocks_.InRange(icon_id - 1))) return false;
    if (MXUnlockInfo* info = unlocks_.At(icon_id - 1)) info->UnlockForever();
    // TwinIcon returns 0 for an icon without a twin, which skips this block.
    if (const int twin = TwinIcon(icon_id)) {
        if (MXUnlockInfo* info = unlock_info(twin)) info->UnlockForever();
        // The caller records the icon it was given; the twin was paid for too.
        MXStaticResTbl::SharedStaticResTbl().AddUnlockRecord(twin);
    }
    return true;
}

void MXUnlockList::Clear() { unlocks_.Clear(); }
