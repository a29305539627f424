// Shared set-up of the table tests: a resource root, a private key-value store and tables
// that start (and end) empty.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MXData/GameStringTbl.h"
#include "MXData/MXAniTbl.h"
#include "MXData/MXAudioTbl.h"
#include "MXData/MXConfigManager.h"
#include "MXData/MXConfigTbl.h"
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
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/test_folder.h"

namespace tables_test {

// Gives each table test a clean start, since the tables are singletons and would carry one test's
// records into the next. The fixture empties the tables before and after each test, and points the
// file lookup and the key-value store at places of the test's own. A test may then call UseRoot to
// choose other files, and must do so before it loads.
template <class Table>
void Reset(Table& table) {
    table.Clear();
    // Clearing the records is not enough: a table that still holds its document refuses the next
    // Load. The result is ignored, as it is false for a table that holds none.
    table.DestroyJson();
}

// Every table back to its state before the first load.
inline void ResetAllTables() {
    Reset(MXConfigTbl::SharedConfigTbl());
    Reset(MXStaticUITbl::SharedStaticUITbl());
    Reset(MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl());
    Reset(MXAudioTbl::SharedAudioTbl());
    Reset(MXStaticResTbl::SharedStaticResTbl());
    Reset(MXStaticUnlockTbl::SharedStaticUnlockTbl());
    Reset(MXAniTbl::SharedAniTbl());
    Reset(MXStaticItemTbl::SharedStaticItemTbl());
    Reset(MXStaticMonsterTbl::SharedStaticMonsterTbl());
    Reset(MXStaticRoleTbl::SharedStaticRoleTbl());
    Reset(MXParticleTbl::SharedParticalTbl());
    Reset(GameStringTbl::SharedGameStringTbl());
    Reset(StaticEconomyTbl::SharedStaticEconomyTbl());
    Reset(StaticShopTbl::SharedStaticShopTbl());
    Reset(MXStaticReward::SharedStaticRewardTbl());
    // Comes last, so that what earlier loads left in the pool is released here and not during a
    // later test.
    engine::AutoreleasePool::shared().drain();
}

inline const std::string kTables = std::string(VELMORA_FIXTURES) + "/tables";

// Resource root and search paths of the test, an empty store of its own, empty tables.
class TablesFixture : public ::testing::Test {
protected:
    // Replaces both settings; leaving out the second argument drops any search paths set before.
    void UseRoot(const std::string& root, const std::vector<std::string>& search_paths = {}) {
        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(root);
        files.setSearchPaths(search_paths);
    }

    void SetUp() override {
        store_ = folder_.file("store.json");
        // Set before any table loads, because loading reads the unlock record from the store.
        engine::UserDefault::setStorePath(store_);
        ResetAllTables();
        UseRoot(kTables + "/good");
    }

    void TearDown() override {
        // Tables are emptied while the engine singletons still exist; those go afterwards.
        ResetAllTables();
        engine::Director::resetInstance();
        engine::FileUtils::destroy();
        engine::UserDefault::destroy();
    }

    velmora_test::TestFolder folder_;
    std::string store_;
};

}  // namespace tables_test
