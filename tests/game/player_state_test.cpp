// MXUserInfo and MXRuntimeInfo: the second loading phase, the persisted progress and rating,
// the two play machines, the current princess and shake detection.
#include "player_support.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "StateMachine/Fsm.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"

using namespace player_test;

namespace {
// Checks a machine fresh from set-up: registered with the scheduler, in state 0 and holding
// exactly the ids 0 to states - 1. The count together with the loop rules out both gaps and extra
// states. A failed ASSERT here leaves only this helper, so the calling test goes on.
void ExpectMachine(Fsm* fsm, int states, bool active) {
    ASSERT_NE(fsm, nullptr);
    EXPECT_TRUE(FsmScheduler::SharedFsmScheduler().ExistFsm(fsm));
    EXPECT_EQ(fsm->is_active(), active);
    EXPECT_EQ(fsm->current_state_id(), 0);
    ASSERT_EQ(static_cast<int>(fsm->states().size()), states);
    for (int id = 0; id < states; ++id) EXPECT_NE(fsm->FindNativeState(id), nullptr) << id;
}

// Fixes x and z so that samples differ only in y, the axis under test. The default timestamp suits
// calls where time plays no part.
engine::Acceleration Sample(double y, double timestamp = 1.0) { return {0.1, y, -9.8, timestamp}; }
}  // namespace

class PlayerState : public PlayerFixture {};

TEST_F(PlayerState, InitializeBuildsEveryListFromTheTablesAndReadsTheStore) {
    // The store must be filled before Start(), because the progress and the rating are read during
    // Initialize.
    Store().setIntegerForKey("record", 3);
    Store().setBoolForKey("is_rate", true);
    engine::LogCapture log;
    ASSERT_TRUE(Start());
    EXPECT_EQ(log.errorCount(), 0);

    EXPECT_EQ(User().lock_record(), 3);
    EXPECT_TRUE(User().is_rate());
    for (int t = 0; t < ROLE_COUNT; ++t) EXPECT_NE(User().GetRoleList().role(EGameRoleType(t)), nullptr) << t;
    for (int t = 0; t < ITEM_COUNT; ++t) EXPECT_NE(User().GetItemList().item(EGameItemType(t)), nullptr) << t;
    for (int t = 0; t < MONSTER_COUNT; ++t)
        EXPECT_NE(User().GetMonsterList().monster(EGameMonsterType(t)), nullptr) << t;
    // Icon ids run from 1 to kIconResCount inclusive, unlike the role, item and monster types
    // above, which count from 0.
    for (int icon = 1; icon <= kIconResCount; ++icon) EXPECT_NE(User().GetUnlockList().unlock_info(icon), nullptr) << icon;

    // Game flow: six states, waiting inactive for its callbacks; item operation: five, running.
    ExpectMachine(Runtime().game_fsm(), MXRuntimeInfo::kGameStateCount, false);
    ExpectMachine(Runtime().item_fsm(), MXRuntimeInfo::kItemStateCount, true);
}

TEST_F(PlayerState, FirstRunStartsAtTheFirstRoomUnrated) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(User().lock_record(), LOCK_RECORD_START);
    EXPECT_FALSE(User().is_rate());
    // Reading never writes.
    EXPECT_FALSE(Store().hasKey("record"));
    EXPECT_FALSE(Store().hasKey("is_rate"));
}

TEST_F(PlayerState, BrokenTablesStillGiveBothMachinesAndEmptyLists) {
    UseTables(kBroken);
    engine::LogCapture log;
    // The overlay breaks a table of the game phase, so LoadConfig passes and it is
    // User().Initialize() that fails. The checks below hold only if that failure does not cut
    // short the building of the machines.
    EXPECT_FALSE(Start());
    EXPECT_GE(log.errorCount(), 1);

    ExpectMachine(Runtime().game_fsm(), MXRuntimeInfo::kGameStateCount, false);
    ExpectMachine(Runtime().item_fsm(), MXRuntimeInfo::kItemStateCount, true);
    EXPECT_EQ(User().GetItemList().item(ITEM_SHAMPOO), nullptr);
    EXPECT_EQ(User().GetMonsterList().monster(MONSTER_DIRTY_HAIR), nullptr);
    EXPECT_EQ(User().GetUnlockList().unlock_info(1), nullptr);

    log.clear();
    // With an empty role list the lookup finds nothing: the current role becomes null and the
    // failure is logged, with no crash.
    Runtime().set_current_role(ROLE_PRINCESS_1);
    EXPECT_EQ(Runtime().current_role(), nullptr);
    EXPECT_TRUE(log.contains("Classes/MXData/MXRuntimeInfo function:set_current_role"));
}

TEST_F(PlayerState, StoredProgressOutsideItsRangeIsClamped) {
    struct Case {
        int stored;
        int read;
    };
    // The valid range is 1 to 5. Stored 0 and -7 read as 1, stored 6 and 1000 read as 5, and the
    // two ends pass unchanged. Only a corrected value logs an error, and exactly one.
    for (const Case& c : {Case{0, 1}, Case{-7, 1}, Case{6, 5}, Case{1000, 5}, Case{1, 1}, Case{5, 5}}) {
        // Each pass needs the tables dropped first, since Initialize returns false when they are
        // loaded already.
        Forget();
        Store().setIntegerForKey("record", c.stored);
        engine::LogCapture log;
        ASSERT_TRUE(Start());
        EXPECT_EQ(User().lock_record(), c.read) << c.stored;
        EXPECT_EQ(log.errorCount(), c.stored == c.read ? 0 : 1) << c.stored;
    }
    // A value of another type reads as the default.
    Forget();
    Store().setStringForKey("record", "5");
    ASSERT_TRUE(Start());
    EXPECT_EQ(User().lock_record(), LOCK_RECORD_START);
}

TEST_F(PlayerState, ProgressAndRatingSurviveARestart) {
    ASSERT_TRUE(Start());
    User().UpdateLockRecord(LOCK_RECORD_PHOTOGRAPH_DONE);
    User().UserRate();
    EXPECT_EQ(User().lock_record(), LOCK_RECORD_PHOTOGRAPH_DONE);

    // Restart() keeps only flushed values, so the progress comes back only if UpdateLockRecord
    // flushed it to the store.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(User().lock_record(), LOCK_RECORD_PHOTOGRAPH_DONE);
    EXPECT_TRUE(User().is_rate());

    // A request outside the range is kept inside it, and persisted so.
    engine::LogCapture log;
    User().UpdateLockRecord(ELockRecord(9));
    EXPECT_EQ(User().lock_record(), LOCK_RECORD_LAST);
    EXPECT_EQ(log.errorCount(), 1);
    ASSERT_TRUE(Restart());
    // Reads the store directly: 9 must have been clamped before it was written. Checking
    // lock_record() alone would not show this, as reading clamps too.
    EXPECT_EQ(Store().getIntegerForKey("record"), LOCK_RECORD_LAST);
}

TEST_F(PlayerState, UserRateWritesOnlyTheFirstTime) {
    ASSERT_TRUE(Start());
    User().UserRate();
    EXPECT_TRUE(User().is_rate());
    EXPECT_TRUE(Store().getBoolForKey("is_rate"));

    // Had the second call written, the key would be back.
    Store().deleteValueForKey("is_rate");
    // The flag in memory is still true, so this call must return without touching the store,
    // although the key is gone.
    User().UserRate();
    EXPECT_TRUE(User().is_rate());
    EXPECT_FALSE(Store().hasKey("is_rate"));
}

TEST_F(PlayerState, RateFlagIsReadWithTheCurrentValueAsDefault) {
    ASSERT_TRUE(Start());
    User().UserRate();
    Store().deleteValueForKey("is_rate");
    // With the key missing, the default is the flag already in memory, so true stays true. A
    // stored false, written next, overrides it.
    User().ReadUserRateInfo();
    EXPECT_TRUE(User().is_rate());
    Store().setBoolForKey("is_rate", false);
    User().ReadUserRateInfo();
    EXPECT_FALSE(User().is_rate());
}

TEST_F(PlayerState, ClearingTheSchedulerDropsTheMachinesAndOnlyThenInitializeMakesNewOnes) {
    ASSERT_TRUE(Start());
    // Both machines are moved off state 0 first, otherwise the resets below would have nothing to
    // show.
    Runtime().game_fsm()->set_current_state_id(4);
    Runtime().item_fsm()->set_current_state_id(3);
    Runtime().reset_game_fsm();
    Runtime().reset_item_fsm();
    EXPECT_EQ(Runtime().game_fsm()->current_state_id(), 0);
    EXPECT_EQ(Runtime().item_fsm()->current_state_id(), 0);

    FsmScheduler::SharedFsmScheduler().Clear();
    // The accessors must return null once the scheduler is emptied, not a pointer kept from
    // before. Callers therefore have to check for null after a Clear().
    EXPECT_EQ(Runtime().game_fsm(), nullptr);
    EXPECT_EQ(Runtime().item_fsm(), nullptr);
    // Readers without a machine do nothing.
    Runtime().reset_game_fsm();
    Runtime().reset_item_fsm();

    ASSERT_TRUE(Runtime().Initialize());
    ExpectMachine(Runtime().game_fsm(), MXRuntimeInfo::kGameStateCount, false);
    ExpectMachine(Runtime().item_fsm(), MXRuntimeInfo::kItemStateCount, true);

    // A second Initialize keeps the machines and what play registered on them.
    Fsm* game = Runtime().game_fsm();
    Fsm* item = Runtime().item_fsm();
    // Marks the game machine with values a new one would not have: new ones start inactive in
    // state 0, as checked above. Finding it active in state 2 afterwards proves it was kept, which
    // equal addresses alone would not.
    game->set_active(true);
    game->set_current_state_id(2);
    ASSERT_TRUE(Runtime().Initialize());
    EXPECT_EQ(Runtime().game_fsm(), game);
    EXPECT_EQ(Runtime().item_fsm(), item);
    EXPECT_TRUE(game->is_active());
    EXPECT_EQ(game->current_state_id(), 2);
    // The false result concerns the tables only; the machines and the lists built earlier must
    // survive the failed call.
    EXPECT_FALSE(User().Initialize());  // the tables are loaded already
    EXPECT_EQ(Runtime().game_fsm(), game);
    EXPECT_NE(User().GetItemList().item(ITEM_SHAMPOO), nullptr);
}

TEST_F(PlayerState, CurrentRoleComesFromTheRoleList) {
    ASSERT_TRUE(Start());
    // Loading picks no princess: the current role stays null until set_current_role is called.
    EXPECT_EQ(Runtime().current_role(), nullptr);
    Runtime().set_current_role(ROLE_PRINCESS_2);
    ASSERT_NE(Runtime().current_role(), nullptr);
    // Compares pointers, so the current role has to be the list's own object and not a copy that
    // could drift from it.
    EXPECT_EQ(Runtime().current_role(), User().GetRoleList().role(ROLE_PRINCESS_2));
    EXPECT_EQ(Runtime().current_role()->static_role()->id(), 2);

    // The current role outlives a cleared list.
    User().Clear();
    // The role stays usable after the list lets go of it, so the runtime info cannot depend on the
    // list to keep it alive.
    ASSERT_NE(Runtime().current_role(), nullptr);
    EXPECT_EQ(Runtime().current_role()->static_role()->id(), 2);

    engine::LogCapture log;
    // A type without a role clears the current one instead of leaving the previous princess in
    // place.
    Runtime().set_current_role(EGameRoleType(3));
    EXPECT_EQ(Runtime().current_role(), nullptr);
    EXPECT_GE(log.errorCount(), 1);
}

TEST_F(PlayerState, MissingRoleLeavesNoCurrentRole) {
    UseTables(kGaps);
    ASSERT_TRUE(Start());
    // A valid role is set first, so that the null below shows it was replaced. The log capture
    // starts after this call and counts only the failing one.
    Runtime().set_current_role(ROLE_PRINCESS_1);
    engine::LogCapture log;
    Runtime().set_current_role(ROLE_PRINCESS_3);
    EXPECT_EQ(Runtime().current_role(), nullptr);
    EXPECT_EQ(log.count("Classes/MXData/MXRuntimeInfo function:set_current_role"), 1);
}

TEST_F(PlayerState, ShakeIsAYDifferenceAboveNineTenthsFromTheFirstSample) {
    Runtime().stop_acc();
    // Without a reference the answer is false however large y is; 5.0 would be far over the limit.
    EXPECT_FALSE(Runtime().is_shake(Sample(5.0)));  // no reference yet

    // The first sample after a stop sets the reference, here y = 0, so each y in the table below
    // is also the difference.
    Runtime().use_acc(Sample(0.0, 10.0));
    struct Case {
        double y;
        bool shake;
    };
    // The sign does not matter and the limit itself does not count. The limit is a float: 0.9f
    // widened to double is about 0.89999998, so the double 0.9 lies just above it and is a shake,
    // while 0.9f itself is not.
    for (const Case& c : {Case{0.95, true}, Case{0.85, false}, Case{-0.95, true}, Case{-0.85, false},
                          Case{0.9, true}, Case{static_cast<double>(0.9f), false}, Case{0.0, false}})
        EXPECT_EQ(Runtime().is_shake(Sample(c.y)), c.shake) << c.y;

    // Later samples do not move the reference; only x and z change nothing.
    Runtime().use_acc(Sample(0.8, 11.0));
    // Against the kept reference 0 the difference is 0.95, a shake. Had the 0.8 sample replaced
    // it, the difference would be 0.15 and the result false.
    EXPECT_TRUE(Runtime().is_shake(Sample(0.95)));
    EXPECT_FALSE(Runtime().is_shake({50.0, 0.0, 50.0, 12.0}));

    // After a stop the next sample becomes the reference.
    Runtime().stop_acc();
    EXPECT_FALSE(Runtime().is_shake(Sample(0.95)));
    Runtime().use_acc(Sample(0.8, 13.0));
    EXPECT_FALSE(Runtime().is_shake(Sample(0.95)));
    // The reference is now 0.8: 0.95 is 0.15 away and no shake, while -0.2 is 1.0 away and is one.
    EXPECT_TRUE(Runtime().is_shake(Sample(-0.2)));
}

TEST_F(PlayerState, ShippedDataBuildsEveryStateWithoutAWord) {
    auto& files = engine::FileUtils::shared();
    // Replaces the root and search paths set by the fixture. It must come before Start(), which
    // loads the tables through them.
    files.setResourceRoot(VELMORA_ASSETS);
    files.setSearchPaths({"data", "ui/libao/csb", "ui"});
    engine::LogCapture log;
    ASSERT_TRUE(Start());
    EXPECT_EQ(log.errorCount(), 0);
    for (int t = 0; t < ITEM_COUNT; ++t) EXPECT_NE(User().GetItemList().item(EGameItemType(t)), nullptr) << t;
    for (int t = 0; t < MONSTER_COUNT; ++t)
        EXPECT_NE(User().GetMonsterList().monster(EGameMonsterType(t)), nullptr) << t;
    for (int t = 0; t < ROLE_COUNT; ++t) EXPECT_NE(User().GetRoleList().role(EGameRoleType(t)), nullptr) << t;
    for (int icon = 1; icon <= kIconResCount; ++icon) {
        const MXUnlockInfo* info = User().GetUnlockList().unlock_info(icon);
        ASSERT_NE(info, nullptr) << icon;
        // An entry with no unlock row behind it would pass the check above, so the link is checked
        // as well.
        EXPECT_NE(info->static_unlock(), nullptr) << icon;
    }
}

// ---- Voice lines ------------------------------------------------------------------------------

class VoiceLines : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The silent backend plays nothing, so empty files will do.
        std::filesystem::create_directories(dir() + "/sound/android");
        for (int id = AUDIO_VOICE_START_OVER; id <= AUDIO_VOICE_NOT_YET; ++id)
            std::ofstream(dir() + "/sound/android/voice_" + std::to_string(id) + ".ogg") << "ogg";
        ASSERT_TRUE(Start());
        engine::AudioEngine::selectBackend(engine::AudioBackendKind::Silent);
        audio_ = &engine::AudioEngine::shared().useSilentBackend();
        // A fixed seed makes the random picks repeatable, so tests that expect every line to be
        // heard do not vary from run to run.
        engine::Random::shared().seed(7);
    }
    void TearDown() override {
        // Ends the audio engine before the base fixture is torn down. audio_ is only borrowed from
        // the engine and must not be used after this.
        engine::AudioEngine::end();
        PlayerFixture::TearDown();
    }

    // The audio ids played since the last call, in order.
    std::vector<int> Played() {
        std::vector<int> ids;
        const std::string prefix = dir() + "/sound/android/voice_";
        for (const auto& call : audio_->calls()) {
            if (call.op != "playEffect") continue;
            // rfind with position 0 is a starts-with test. EXPECT is used because ASSERT cannot
            // appear in a function that returns a value.
            EXPECT_EQ(call.path.rfind(prefix, 0), 0u) << call.path;
            EXPECT_FALSE(call.loop);
            // stoi stops at the first non-digit, so "217.ogg" gives 217.
            ids.push_back(std::stoi(call.path.substr(prefix.size())));
        }
        // Clearing makes each call report only what is new, which is why tests also call Played()
        // just to discard earlier sounds.
        audio_->clearCalls();
        return ids;
    }

    engine::SilentAudioBackend* audio_ = nullptr;
};

TEST_F(VoiceLines, EachFixedLinePlaysItsSoundOnce) {
    struct Case {
        void (MXRuntimeInfo::*line)();
        int id;
    };
    const Case cases[] = {
        {&MXRuntimeInfo::PlayRoleNotFulfil, 217},    {&MXRuntimeInfo::PlayRoleStartOver, 200},
        {&MXRuntimeInfo::PlayRoleWellDone, 201},     {&MXRuntimeInfo::PlayRoleDressupStart, 202},
        {&MXRuntimeInfo::PlayRoleHi, 207},           {&MXRuntimeInfo::PlayRoleHaHa, 208},
    };
    for (const Case& c : cases) {
        (Runtime().*c.line)();
        // Comparing the whole list also catches a line that plays twice or brings a second sound
        // with it.
        EXPECT_EQ(Played(), std::vector<int>{c.id});
    }
}

TEST_F(VoiceLines, MoodSpeaksOnEveryThirdRequestStartingWithTheFirst) {
    // The count lives for the whole process: pace from wherever it stands.
    while (Runtime().mood_count() % 3 != 0) Runtime().PlayRoleMood();
    Played();
    std::set<int> heard;
    for (int call = 1; call <= 30; ++call) {
        const int before = Runtime().mood_count();
        Runtime().PlayRoleMood();
        EXPECT_EQ(Runtime().mood_count(), before + 1);
        const std::vector<int> ids = Played();
        // The loop starts with the count at a multiple of 3, so calls 1, 4, 7 and so on speak: 10
        // of the 30. The others must be silent yet still raise the count.
        ASSERT_EQ(ids.size(), call % 3 == 1 ? 1u : 0u) << "call " << call;
        for (int id : ids) {
            EXPECT_GE(id, 213);
            EXPECT_LE(id, 216);
            heard.insert(id);
        }
    }
    EXPECT_EQ(heard, (std::set<int>{213, 214, 215, 216}));
}

TEST_F(VoiceLines, PhotographStartPicksAnyOfItsSixLines) {
    std::set<int> heard;
    for (int call = 0; call < 120; ++call) {
        Runtime().PlayRolePhotographStart();
        const std::vector<int> ids = Played();
        ASSERT_EQ(ids.size(), 1u);
        heard.insert(ids[0]);
    }
    // The set includes 207 and 208, the sounds of PlayRoleHi and PlayRoleHaHa, so those ids alone
    // do not tell which method played them.
    EXPECT_EQ(heard, (std::set<int>{203, 204, 205, 206, 207, 208}));
}

TEST_F(VoiceLines, SilentWithSoundOffButTheMoodStillCounts) {
    MXSoundManage::sharedInstance().setSoundOn(false);
    Played();
    const int before = Runtime().mood_count();
    Runtime().PlayRoleMood();
    Runtime().PlayRoleHi();
    Runtime().PlayRolePhotographStart();
    EXPECT_TRUE(Played().empty());
    // Only PlayRoleMood moves the count, and it does so while muted, so the rhythm of three
    // continues unchanged when sound returns.
    EXPECT_EQ(Runtime().mood_count(), before + 1);
}
