// The player's persisted values: typed access by save id and by key to the engine's key-value
// store, and the one list of every key the game keeps there.
//
// Every write is flushed at once, so a killed process never loses a change. Reads never write:
// a default passed to a read is returned, not stored. Integers with a known range (the coin
// balance, the room progress, the uncollected mini-game coins) are clamped into it when read
// or written, with one log line, so a damaged store cannot feed the game impossible values.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

template <class T>
class MXServiceLife;

// Ids of the values MXSaveManage reads and writes by number. 0 and 2 to 17 are reserved:
// nothing reads or writes them, but 2 to 17 keep their historical keys.
enum MX_SAVE_ID : int {
    SAVE_ID_RESERVED = 0,
    SAVE_ID_IS_SOUND_ON = 1,  // bool, default true: the sound switch (MXSoundManage)
    SAVE_ID_IS_FRIST_RUN = 2,
    SAVE_ID_WHICH_OF_HAIR = 3,
    SAVE_ID_WHICH_OF_EYE = 4,
    SAVE_ID_WHICH_OF_LINER = 5,
    SAVE_ID_WHICH_OF_SHADOW = 6,
    SAVE_ID_WHICH_OF_MASCARA = 7,
    SAVE_ID_WHICH_OF_LASH = 8,
    SAVE_ID_WHICH_OF_BLUSHER = 9,
    SAVE_ID_WHICH_OF_LIP1 = 10,
    SAVE_ID_WHICH_OF_LIP2 = 11,
    SAVE_ID_WHICH_OF_EARRING = 12,
    SAVE_ID_WHICH_OF_NECKLACE = 13,
    SAVE_ID_WHICH_OF_DRESS = 14,
    SAVE_ID_WHICH_OF_TIARA = 15,
    SAVE_ID_WHICH_OF_SHOES = 16,
    SAVE_ID_WHICH_OF_BAG = 17,
    SAVE_ID_GAME_COINS = 18,  // int, default 0, 0 to 999999: the coin balance (menu frame)
    SAVE_ID_COUNT = 19,
};

class MXSaveMapping {
public:
    // The key of a save id; "" for id 0 and for ids outside the table (with an assertion line).
    static std::string getSaveKey(int id);
};

// Every key kept in the store, with the default its readers use. Owners in brackets.
namespace MXSaveKey {
inline constexpr char IS_SOUND_ON[] = "IS_SOUND_ON";  // bool (sound manager)
inline constexpr char GAME_COINS[] = "GAME_COINS";    // int 0..999999 (menu frame)
inline constexpr char RECORD[] = "record";            // int 1..5, room progress (user info)
inline constexpr char IS_RATE[] = "is_rate";          // bool (user info)
inline constexpr char UNLOCK_ICON_RES_RECORD[] = "unlock_icon_res_record";  // string (resource table)
inline constexpr char ONLINE_REWARD_INFO[] = "ERecordId_OnlineRewardInfo";  // 13-digit stamp (host bridge)
inline constexpr char SIGN_DAY[] = "sign_day";                              // bool (launch, sign-in)
inline constexpr char LOGIN_DAY[] = "Enum_SaveID_LoginDay";                 // int (sign-in)
inline constexpr char LOGIN_DATE_TIME[] = "Enum_SaveID_LoginDateTime";      // 64-bit int (sign-in)
inline constexpr char REWARD_DATE_TIME[] = "Enum_SaveID_RewardDateTime";    // 64-bit int (shop via sign-in)
inline constexpr char SHOP_JILI_COUNT[] = "shop_jili_count";                // int, videos left today (shop)
inline constexpr char MINI_GAME_COIN[] = "mini_game_coin";                  // int >= 0 (mini games)
inline constexpr char HAS_RUN_MINIGAME[] = "HAS_RUN_MINIGAME";              // bool (mini game hub)
inline constexpr char INIT_TEXT[] = "init_text";                            // bool (menu frame)
inline constexpr char SHARE[] = "share";                                    // bool (snapshot screen)
}  // namespace MXSaveKey

namespace MXSaveDefault {
inline constexpr bool IS_SOUND_ON = true;
inline constexpr int GAME_COINS = 0;
inline constexpr int GAME_COINS_MAX = 999999;
inline constexpr int RECORD = 1;
inline constexpr int RECORD_MAX = 5;
inline constexpr bool IS_RATE = false;
inline constexpr char UNLOCK_ICON_RES_RECORD[] = "{}";
inline constexpr char ONLINE_REWARD_INFO[] = "";
inline constexpr bool SIGN_DAY = false;
inline constexpr int LOGIN_DAY = 0;
inline constexpr int LOGIN_DATE_TIME = 0;
inline constexpr int REWARD_DATE_TIME = 0;
inline constexpr int SHOP_JILI_COUNT = 10;
inline constexpr int MINI_GAME_COIN = 0;
inline constexpr bool HAS_RUN_MINIGAME = false;
inline constexpr bool INIT_TEXT = false;
inline constexpr bool SHARE = false;
}  // namespace MXSaveDefault

class MXSaveManage : public engine::Ref {
public:
    static void createInstance();
    // Created on first use; after deleteInstance() an inert stand-in (see MXServiceLife.h).
    static MXSaveManage& sharedInstance();
    static void deleteInstance();

    // By save id. An id without a key (0, out of range) logs an assertion line: reads return
    // the default, writes do nothing.
    int getIntSave(int id, int def) const;
    bool getBoolSave(int id, bool def) const;
    void setIntSave(int id, int value);
    void setBoolSave(int id, bool value);

    // By key, for the modules that own their keys. Every write is flushed.
    int getIntForKey(const std::string& key, int def) const;
    // Time stamps: 64-bit, so they go on after 2038; a 32-bit value stored earlier reads as it is.
    int64_t getInt64ForKey(const std::string& key, int64_t def) const;
    bool getBoolForKey(const std::string& key, bool def) const;
    std::string getStringForKey(const std::string& key, const std::string& def) const;
    void setIntForKey(const std::string& key, int value);
    void setInt64ForKey(const std::string& key, int64_t value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    // The allowed range of an integer key; false for keys without one.
    static bool IntRangeOfKey(const std::string& key, int& lo, int& hi);

private:
    template <class> friend class MXServiceLife;
    explicit MXSaveManage(bool live) {}
    static MXSaveManage* _currInstance;
};
