// Shared set-up of the player-state tests: a private store, the player fixture tables and a
// user info, runtime info and scheduler that start (and end) empty.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXUserInfo.h"
#include "StateMachine/FsmScheduler.h"
#include "tables_support.h"

namespace player_test {

inline const std::string kFixtures = VELMORA_FIXTURES;
// Every table the player state needs, complete and clean.
inline const std::string kFull = kFixtures + "/player";
// Searched before kFull: item 6, monster 50, role 3 and icon 20 missing, icon 4 with an
// unlock id the unlock table lacks.
inline const std::string kGaps = kFixtures + "/player_gaps";
// Searched before kFull: the first table of the game phase is not valid JSON.
inline const std::string kBroken = kFixtures + "/player_broken";

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        store_ = (std::filesystem::temp_directory_path() / ("velmora_player_" + name + ".json")).string();
        std::filesystem::remove(store_);
        engine::UserDefault::setStorePath(store_);
        Forget();
        // The rating flag is read with its current value as default: start it unrated.
        Store().setBoolForKey("is_rate", false);
        User().ReadUserRateInfo();
        Store().deleteValueForKey("is_rate");
        UseTables();
    }

    void TearDown() override {
        Forget();
        engine::FileUtils::destroy();
        engine::UserDefault::destroy();
        std::filesystem::remove(store_);
    }

    // The full fixture, with `overlay` (an absolute directory) searched first when given.
    void UseTables(const std::string& overlay = {}) {
        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(kFull);
        files.setSearchPaths(overlay.empty() ? std::vector<std::string>{} : std::vector<std::string>{overlay});
    }

    // The start-up phase, then the loading screen's first step.
    bool Start() {
        if (!MXConfigManager::SharedConfigManager().LoadConfig()) return false;
        return User().Initialize();
    }

    // A new process on the same installation: memory gone, the store file kept.
    bool Restart() {
        Forget();
        engine::UserDefault::destroy();
        return Start();
    }

    static MXUserInfo& User() { return MXUserInfo::SharedUserInfo(); }
    static MXRuntimeInfo& Runtime() { return MXRuntimeInfo::SharedRuntimeInfo(); }
    static engine::UserDefault& Store() { return engine::UserDefault::shared(); }

    std::string store_;

    // Everything a process would build, dropped (the store stays).
    static void Forget() {
        Runtime().set_current_role(nullptr);
        Runtime().stop_acc();
        User().Clear();
        FsmScheduler::SharedFsmScheduler().Clear();
        tables_test::ResetAllTables();
    }
};

}  // namespace player_test
