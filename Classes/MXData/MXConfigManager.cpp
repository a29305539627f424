/*
 * Reads the index, then hands each table the path the index gives for it, and stops at the first
 * failure. LoadConfig has to run before LoadGame, because both phases take their paths from the
 * one shared MXConfigTbl, which LoadConfig fills. The records stay in the table singletons; the
 * manager itself holds no state.
 */
#include "MXData/MXConfigManager.h"

#include "MXData/GameStringTbl.h"
#include "MXData/MXAniTbl.h"
#include "MXData/MXAudioTbl.h"
#include "MXData/MXConfigTbl.h"
#include "MXAssert.h"
#include "MXData/MXParticleTbl.h"
#include "MXData/MXStaticItemTbl.h"
#include "MXData/MXStaticMonsterTbl.h"
#include "MXData/MXStaticResTbl.h"
#include "MXData/MXStaticReward.h"
#include "MXData/MXStaticRoleTbl.h"
#include "MXData/MXStaticUIBackgroundTbl.h"
#include "MXData/MXStaticUITbl.h"
#include "MXData/MXStaticUnlockTbl.h"
#include "MXData/StaticEconomyTbl.h"
#include "MXData/StaticShopTbl.h"
#include "engine/base/Log.h"

namespace {
const char* const kConfigPath = "data/config.json";

// Loads one table by its index key; says where a phase stopped.
template <class Table>
bool LoadTable(Table& table, MXConfigTbl::Key key) {
    if (table.Load(MXConfigTbl::SharedConfigTbl().path(key))) return true;
    engine::Log::debug("MXConfigManager: loading stopped at table \"%s\"", MXConfigTbl::KeyName(key));
    return false;
}
}  // namespace

// No destructor work: the application's tear-down alone shuts the engine's managers down.
MXConfigManager& MXConfigManager::SharedConfigManager() {
    static MXConfigManager manager;
    return manager;
}

bool MXConfigManager::LoadConfig() {
    // A failed index ends the phase before any table is tried, since no table would have a path
    // yet.
    if (!MXConfigTbl::SharedConfigTbl().Load(kConfigPath)) return false;
    return LoadTable(MXStaticUITbl::SharedStaticUITbl(), MXConfigTbl::KEY_STATIC_UI) &&
           LoadTable(MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl(), MXConfigTbl::KEY_STATIC_UI_BACKGROUND);
}

bool MXConfigManager::LoadGame() {
    const MXConfigTbl& index = MXConfigTbl::SharedConfigTbl();
    // The index is loaded at start-up; without it every table below fails at its path.
    MX_ASSERT_LOG(index.HasJson());
    if (!LoadTable(MXAudioTbl::SharedAudioTbl(), MXConfigTbl::KEY_AUDIO)) return false;
    // This table reads two files in one call, so it can't go through LoadTable and writes its own
    // line, naming both keys because the result doesn't tell which one failed.
    if (!MXStaticResTbl::SharedStaticResTbl().Load(index.path(MXConfigTbl::KEY_STATIC_ICON_RES),
                                                   index.path(MXConfigTbl::KEY_STATIC_GAME_RES))) {
        engine::Log::debug("MXConfigManager: loading stopped at tables \"StaticIconRes\" / \"StaticGameRes\"");
        return false;
    }
    // && stops at the first false, so the order here is the load order. If "Ani" fails, the unlock
    // table stays loaded, the log names "Ani", and items and all that follow are not tried.
    return LoadTable(MXStaticUnlockTbl::SharedStaticUnlockTbl(), MXConfigTbl::KEY_UNLOCK) &&
           LoadTable(MXAniTbl::SharedAniTbl(), MXConfigTbl::KEY_ANI) &&
           LoadTable(MXStaticItemTbl::SharedStaticItemTbl(), MXConfigTbl::KEY_STATIC_ITEM) &&
           LoadTable(MXStaticMonsterTbl::SharedStaticMonsterTbl(), MXConfigTbl::KEY_STATIC_MONSTER) &&
           LoadTable(MXStaticRoleTbl::SharedStaticRoleTbl(), MXConfigTbl::KEY_STATIC_ROLE) &&
           LoadTable(MXParticleTbl::SharedParticalTbl(), MXConfigTbl::KEY_PARTICLE) &&
           LoadTable(GameStringTbl::SharedGameStringTbl(), MXConfigTbl::KEY_STRING) &&
           LoadTable(StaticEconomyTbl::SharedStaticEconomyTbl(), MXConfigTbl::KEY_ECONOMY) &&
           LoadTable(StaticShopTbl::SharedStaticShopTbl(), MXConfigTbl::KEY_SHOP) &&
           LoadTable(MXStaticReward::SharedStaticRewardTbl(), MXConfigTbl::KEY_REWARD_ITEM);
}
