// What belongs to the player: the room-progress record, whether the game has been rated, and
// the state lists of roles, items, monsters and icon unlocks.
//
// Initialize is the second loading phase of the game (the loading screen's first step): it
// loads the remaining tables, creates the runtime machines and builds every list. Persisted
// here: "record" (room progress) and "is_rate"; both are written and flushed whenever they
// change.
#pragma once

#include "MXData/MXItemList.h"
#include "MXData/MXMonsterList.h"
#include "MXData/MXRoleList.h"
#include "MXData/MXSaveManage.h"
#include "MXData/MXUnlockList.h"

// Room progress, persisted under "record" within LOCK_RECORD_FIRST..LOCK_RECORD_LAST. Leaving
// the photograph room records LOCK_RECORD_PHOTOGRAPH_DONE.
enum ELockRecord : int {
    LOCK_RECORD_START = MXSaveDefault::RECORD,
    LOCK_RECORD_PHOTOGRAPH_DONE = MXSaveDefault::RECORD_MAX,
    LOCK_RECORD_FIRST = LOCK_RECORD_START,
    LOCK_RECORD_LAST = LOCK_RECORD_PHOTOGRAPH_DONE,
};

class MXUserInfo {
public:
    static MXUserInfo& SharedUserInfo();

    MXUserInfo(const MXUserInfo&) = delete;
    MXUserInfo& operator=(const MXUserInfo&) = delete;

    // Loads the game tables and builds all state. False when the tables fail: the runtime
    // machines exist all the same, the lists stay empty.
    bool Initialize();
    // Empties the four lists (application end).
    void Clear();

    MXRoleList& GetRoleList() { return role_list_; }
    MXItemList& GetItemList() { return item_list_; }
    MXMonsterList& GetMonsterList() { return monster_list_; }
    MXUnlockList& GetUnlockList() { return unlock_list_; }

    ELockRecord lock_record() const { return lock_record_; }
    // Stores and persists the progress; a value outside the range is clamped (one log line).
    void UpdateLockRecord(ELockRecord record);

    bool is_rate() const { return is_rate_; }
    void ReadUserRateInfo();
    void SaveUserRateInfo();
    // After the host's rating action: marks the game rated, once.
    void UserRate();

private:
    MXUserInfo() = default;
    // The stored progress, clamped into its range by the save store.
    static ELockRecord ReadLockRecord();

    ELockRecord lock_record_ = LOCK_RECORD_START;
    bool is_rate_ = false;
    MXRoleList role_list_;
    MXItemList item_list_;
    MXMonsterList monster_list_;
    MXUnlockList unlock_list_;
};
