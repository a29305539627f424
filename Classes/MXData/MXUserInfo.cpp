#include "MXData/MXUserInfo.h"

#include <algorithm>

#include "MXData/MXConfigManager.h"
#include "MXData/MXRuntimeInfo.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
const char* const kLockRecordKey = "record";
const char* const kRateKey = "is_rate";
}  // namespace

MXUserInfo& MXUserInfo::SharedUserInfo() {
    static MXUserInfo info;
    return info;
}

bool MXUserInfo::Initialize() {
    const bool tables_loaded = MXConfigManager::SharedConfigManager().LoadGame();
    // The back key, the menu frame and room select read the game machine even when the
    // tables are broken, so the machines come first.
    MXRuntimeInfo::SharedRuntimeInfo().Initialize();
    if (!tables_loaded) {
        engine::Log::error("MXUserInfo: the game tables did not load; the player state stays empty");
        return false;
    }
    role_list_.Initialize();
    role_list_.Check();
    item_list_.Initialize();
    item_list_.Check();
    monster_list_.Initialize();
    unlock_list_.Initialize();
    lock_record_ = CheckedLockRecord(engine::UserDefault::shared().getIntegerForKey(kLockRecordKey, LOCK_RECORD_START),
                                     "stored");
    ReadUserRateInfo();
    return true;
}

void MXUserInfo::Clear() {
    role_list_.Clear();
    item_list_.Clear();
    monster_list_.Clear();
    unlock_list_.Clear();
}

ELockRecord MXUserInfo::CheckedLockRecord(int value, const char* where) {
    const int kept = std::clamp(value, static_cast<int>(LOCK_RECORD_FIRST), static_cast<int>(LOCK_RECORD_LAST));
    if (kept != value)
        engine::Log::error("MXUserInfo: %s room progress %d is outside %d-%d; %d is used", where, value,
                           LOCK_RECORD_FIRST, LOCK_RECORD_LAST, kept);
    return static_cast<ELockRecord>(kept);
}

void MXUserInfo::UpdateLockRecord(ELockRecord record) {
    lock_record_ = CheckedLockRecord(record, "requested");
    auto& store = engine::UserDefault::shared();
    store.setIntegerForKey(kLockRecordKey, lock_record_);
    store.flush();
}

void MXUserInfo::ReadUserRateInfo() { is_rate_ = engine::UserDefault::shared().getBoolForKey(kRateKey, is_rate_); }

void MXUserInfo::SaveUserRateInfo() {
    auto& store = engine::UserDefault::shared();
    store.setBoolForKey(kRateKey, is_rate_);
    store.flush();
}

void MXUserInfo::UserRate() {
    if (is_rate_) return;
    is_rate_ = true;
    SaveUserRateInfo();
}
