// Icon unlock states: coin locks from the tables, unlocking for good, the twinned icons, and
// what a restart brings back from the stored unlock record.
#include "player_support.h"

#include <set>

#include "MXData/MXStaticUnlockTbl.h"

using namespace player_test;

namespace {
// The key under which the store keeps the unlock record, as a brace list of icon ids such as
// "{162,100}".
const char* const kRecordKey = "unlock_icon_res_record";

// Fixture icons bought with coins: 7, 98-108 and 160-169.
bool FixtureCoinIcon(int icon) { return icon == 7 || (icon >= 98 && icon <= 108) || (icon >= 160 && icon <= 169); }
}  // namespace

// Compares the set of icons the running game holds locked with the set the fixture tables imply.
// List() asks User() again on each call, so no test holds on to a list across a restart.
class Unlocks : public PlayerFixture {
protected:
    static MXUnlockList& List() { return User().GetUnlockList(); }
    // The slot is dereferenced without a null check, so this and LockedIcons() fit only a started
    // game whose tables give each icon asked about a slot. Under kGaps icon 20 has none, and after
    // User().Clear() the slots are null.
    static bool Locked(int icon) { return List().unlock_info(icon)->coin_lock(); }
    // What the coin dialog and the sign-in do.
    static void Buy(int icon) {
        // A failed ASSERT leaves only Buy, not the calling test: the record is then not written,
        // and the test runs on to its own checks.
        ASSERT_TRUE(List().UnlockForever(icon));
        MXStaticResTbl::SharedStaticResTbl().AddUnlockRecord(icon);
    }
    static std::set<int> LockedIcons() {
        std::set<int> locked;
        for (int icon = 1; icon <= kIconResCount; ++icon)
            if (Locked(icon)) locked.insert(icon);
        return locked;
    }
    // Only coin icons enter the set, so a freed id that was never locked, such as 8, changes
    // nothing in the expected result.
    static std::set<int> FixtureLocked(const std::set<int>& freed = {}) {
        std::set<int> locked;
        for (int icon = 1; icon <= kIconResCount; ++icon)
            if (FixtureCoinIcon(icon) && !freed.count(icon)) locked.insert(icon);
        return locked;
    }
};

// Comparing whole sets catches an icon wrongly locked as well as one wrongly free.
TEST_F(Unlocks, OnlyIconsWithUnlockIdTwoStartCoinLocked) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(LockedIcons(), FixtureLocked());
    EXPECT_EQ(List().unlock_info(1)->static_unlock()->id(), 1);
    EXPECT_EQ(List().unlock_info(3)->static_unlock()->id(), 3);  // any other id is free
    EXPECT_FALSE(Locked(3));
    EXPECT_EQ(List().unlock_info(7)->static_unlock()->id(), MXStaticUnlock::UNLOCK_COINS);
}

TEST_F(Unlocks, ABoughtIconIsFreeNowAndAfterARestart) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Locked(7));
    Buy(7);
    EXPECT_FALSE(Locked(7));
    EXPECT_EQ(Store().getStringForKey(kRecordKey), "{7}");

    ASSERT_TRUE(Restart());
    // The stored record shows up in the icon table itself: after the restart icon 7 carries unlock
    // id 1, the same as icon 1, instead of the coin id.
    EXPECT_EQ(MXStaticResTbl::SharedStaticResTbl().static_icon_res(7)->unlock_id(), 1);
    EXPECT_FALSE(Locked(7));
    EXPECT_EQ(LockedIcons(), FixtureLocked({7}));
}

TEST_F(Unlocks, TwinsAreFreedAndRecordedTogether) {
    struct Case {
        int bought;
        std::set<int> freed;
        const char* stored;
    };
    // Twins lie 62 apart: 100 + 62 = 162 and 165 - 62 = 103. The stored text names the twin first
    // and the bought icon last. 98 and 169 are the outer ends of the two ranges.
    const Case cases[] = {
        {100, {100, 162}, "{162,100}"},
        {165, {165, 103}, "{103,165}"},
        {98, {98, 160}, "{160,98}"},
        {169, {169, 107}, "{107,169}"},
        {108, {108}, "{108}"},  // just past the twinned range
    };
    for (const Case& c : cases) {
        Forget();
        // Without this, the icons freed by the case before would still be on record at the next
        // start and be missing from the locked set.
        Store().deleteValueForKey(kRecordKey);
        ASSERT_TRUE(Start());
        Buy(c.bought);
        EXPECT_EQ(LockedIcons(), FixtureLocked(c.freed)) << c.bought;
        EXPECT_EQ(Store().getStringForKey(kRecordKey), c.stored) << c.bought;

        ASSERT_TRUE(Restart());
        EXPECT_EQ(LockedIcons(), FixtureLocked(c.freed)) << c.bought << " after a restart";
    }
}

// Adding and then subtracting 62 leads back to the start (98 to 160 to 98), so twins point at each
// other. 0 means no twin, also for the ids just outside the icons at both ends of the loop.
TEST_F(Unlocks, TwinOfEveryIcon) {
    for (int icon = 0; icon <= kIconResCount + 1; ++icon) {
        int twin = MXUnlockList::TwinIcon(icon);
        if (icon >= 98 && icon <= 107)
            EXPECT_EQ(twin, icon + 62);
        else if (icon >= 160 && icon <= 169)
            EXPECT_EQ(twin, icon - 62);
        else
            EXPECT_EQ(twin, 0) << icon;
    }
}

// The first purchase records both 162 and 100, so the second one and the purchase of the twin find
// their ids already listed. UnlockForever still has to return true for an icon that is already
// free, as Buy asserts it.
TEST_F(Unlocks, BuyingAnIconTwiceOrItsTwinAfterwardsRecordsEachOnce) {
    ASSERT_TRUE(Start());
    Buy(100);
    Buy(100);
    Buy(162);
    EXPECT_EQ(Store().getStringForKey(kRecordKey), "{162,100}");
}

TEST_F(Unlocks, IdsOutsideTheIconsAreAssertedAndChangeNothing) {
    ASSERT_TRUE(Start());
    engine::LogCapture log;
    for (int icon : {0, -3, kIconResCount + 1}) {
        EXPECT_EQ(List().unlock_info(icon), nullptr) << icon;
        EXPECT_FALSE(List().UnlockForever(icon)) << icon;
    }
    // Three ids give three messages for each function, so UnlockForever reports a bad id under its
    // own name and not through unlock_info as well.
    EXPECT_EQ(log.count("Classes/MXData/MXUnlockList function:unlock_info"), 3);
    EXPECT_EQ(log.count("Classes/MXData/MXUnlockList function:UnlockForever"), 3);
    EXPECT_EQ(LockedIcons(), FixtureLocked());
    EXPECT_FALSE(Store().hasKey(kRecordKey));
}

TEST_F(Unlocks, StoredRecordsAreCheckedAtStart) {
    struct Case {
        const char* stored;
        std::set<int> freed;
    };
    // A record frees exactly the ids it lists. Twins are not added on reading: "{7,100}" leaves
    // 162 locked, although buying 100 would have freed both.
    const Case cases[] = {
        {"{7,100}", {7, 100}},
        {"{7,7,0,-4,170,abc,7x,,101}", {7, 101}},  // only icon ids, once each
        {"{ 99 ,160}", {99, 160}},
        {"garbage", {}},  // not a brace list: read as empty
        {"7,100", {}},
        {"{7", {}},
        {"", {}},
        {"{}", {}},
    };
    for (const Case& c : cases) {
        Forget();
        Store().setStringForKey(kRecordKey, c.stored);
        Store().flush();
        ASSERT_TRUE(Restart()) << c.stored;
        EXPECT_EQ(LockedIcons(), FixtureLocked(c.freed)) << c.stored;
        // Reading leaves the stored text alone.
        EXPECT_EQ(Store().getStringForKey(kRecordKey), c.stored);
    }
}

// Nothing of the unreadable text survives the addition. Icon 8 costs no coins in the fixture, so
// the locked set at the end is the full one.
TEST_F(Unlocks, ABrokenStoredRecordIsReplacedByTheNextAddition) {
    Store().setStringForKey(kRecordKey, "garbage");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Store().getStringForKey(kRecordKey), "garbage");
    Buy(8);
    EXPECT_EQ(Store().getStringForKey(kRecordKey), "{8}");
    ASSERT_TRUE(Restart());
    EXPECT_EQ(LockedIcons(), FixtureLocked({8}));
}

TEST_F(Unlocks, IconsOrUnlockRecordsTheTablesLack) {
    // The tables have to be chosen and the log capture opened before Start(), which reads the one
    // and writes to the other.
    UseTables(kGaps);
    engine::LogCapture log;
    ASSERT_TRUE(Start());
    // Icon 20 is not in the icon table: its slot stays empty.
    EXPECT_EQ(log.count("Classes/MXData/MXUnlockList function:Initialize"), 1);
    EXPECT_EQ(List().unlock_info(20), nullptr);
    // Icon 4 names unlock id 9, which the unlock table lacks: no record, and free.
    EXPECT_TRUE(log.contains("MXUnlockInfo: the unlock table has no id 9"));
    ASSERT_NE(List().unlock_info(4), nullptr);
    EXPECT_EQ(List().unlock_info(4)->static_unlock(), nullptr);
    EXPECT_FALSE(Locked(4));
    // Being within the icon range is enough for success, even where the slot is empty; only ids
    // outside the range return false.
    EXPECT_TRUE(List().UnlockForever(20));
    EXPECT_EQ(List().unlock_info(20), nullptr);
}

TEST_F(Unlocks, ClearingTheUserInfoClearsTheUnlocks) {
    ASSERT_TRUE(Start());
    ASSERT_NE(List().unlock_info(7), nullptr);
    User().Clear();
    for (int icon : {1, 7, 169}) EXPECT_EQ(List().unlock_info(icon), nullptr) << icon;
}
