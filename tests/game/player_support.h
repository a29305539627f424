// Shared set-up of the player-state tests: the services started as at launch over a private
// store (ServiceFixture), the player fixture tables, and a user info, runtime info and
// scheduler that start (and end) empty.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXUserInfo.h"
#include "StateMachine/FsmScheduler.h"
#include "service_fixture.h"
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

class PlayerFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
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
        ServiceFixture::TearDown();
    }

    // The full fixture, with `overlay` (an absolute directory) searched first when given; the
    // test's temp directory is searched too.
    void UseTables(const std::string& overlay = {}) {
        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(kFull);
        std::vector<std::string> paths;
        if (!overlay.empty()) paths.push_back(overlay);
        paths.push_back(dir());
        files.setSearchPaths(paths);
    }

    // The start-up phase, then the loading screen's first step.
    bool Start() {
        if (!MXConfigManager::SharedConfigManager().LoadConfig()) return false;
        return User().Initialize();
    }

    // A new process on the same installation: memory gone, only flushed values kept.
    bool Restart() {
        Forget();
        ServiceFixture::Restart();
        return Start();
    }

    // Everything a process would build, dropped (the store stays).
    static void Forget() {
        Runtime().set_current_role(nullptr);
        Runtime().stop_acc();
        User().Clear();
        FsmScheduler::SharedFsmScheduler().Clear();
        tables_test::ResetAllTables();
    }

    static MXUserInfo& User() { return MXUserInfo::SharedUserInfo(); }
    static MXRuntimeInfo& Runtime() { return MXRuntimeInfo::SharedRuntimeInfo(); }
};

}  // namespace player_test
