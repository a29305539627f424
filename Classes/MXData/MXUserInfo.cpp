#include "MXData/MXUserInfo.h"

#include "MXData/MXConfigManager.h"
#include "MXData/MXRuntimeInfo.h"
#include "engine/base/Log.h"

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
    lock_record_ = ReadLockRecord();
    ReadUserRateInfo();
    return true;
}

void MXUserInfo::Clear() {
    role_list_.Clear();
    item_list_.Clear();
    monster_list_.Clear();
    unlock_list_.Clear();
    // The records too: the rating is read with the value in memory as its default, so one left
    // over would stand in for a store that has none.
    lock_record_ = LOCK_RECORD_START;
    is_rate_ = false;
}

ELockRecord MXUserInfo::ReadLockRecord() {
    return static_cast<ELockRecord>(
        MXSaveManage::sharedInstance().getIntForKey(MXSaveKey::RECORD, MXSaveDefault::RECORD));
}

void MXUserInfo::UpdateLockRecord(ELockRecord record) {
    MXSaveManage::sharedInstance().setIntForKey(MXSaveKey::RECORD, record);
    lock_record_ = ReadLockRecord();
}

void MXUserInfo::ReadUserRateInfo() {
    is_rate_ = MXSaveManage::sharedInstance().getBoolForKey(MXSaveKey::IS_RATE, is_rate_);
}

void MXUserInfo::SaveUserRateInfo() { MXSaveManage::sharedInstance().setBoolForKey(MXSaveKey::IS_RATE, is_rate_); }

void MXUserInfo::UserRate() {
    if (is_rate_) return;
    is_rate_ = true;
    SaveUserRateInfo();
}
