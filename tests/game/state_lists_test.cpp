// The item, monster and role state lists: slots by enum, table defaults, hits and resets, and
// records the tables lack.
#include "player_support.h"

using namespace player_test;

// Every test begins with a started player, so the lists are already built from the tables. The
// helpers look a slot up anew on each call, which keeps them usable after a restart or a clear.
class StateLists : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_TRUE(Start());
    }
    // The cast from int lets tests loop over slots and also pass numbers outside the enum, such as
    // -1, through to the list's own range check.
    MXItemInfo* Item(int t) { return User().GetItemList().item(EGameItemType(t)); }
    MXMonsterInfo* Monster(int t) { return User().GetMonsterList().monster(EGameMonsterType(t)); }
    MXRoleInfo* Role(int t) { return User().GetRoleList().role(EGameRoleType(t)); }
};

// Slots count from 0 and table ids from 1, so slot 5 holds the record with id 6, whose name is
// "Tool 6".
TEST_F(StateLists, SlotTHoldsTheRecordWithIdTPlusOne) {
    for (int t = 0; t < ITEM_COUNT; ++t) EXPECT_EQ(Item(t)->static_item()->cls_id(), t + 1);
    for (int t = 0; t < MONSTER_COUNT; ++t) EXPECT_EQ(Monster(t)->static_monster()->cls_id(), t + 1);
    for (int t = 0; t < ROLE_COUNT; ++t) EXPECT_EQ(Role(t)->static_role()->id(), t + 1);
    EXPECT_EQ(Item(5)->static_item()->name(), "Tool 6");
}

TEST_F(StateLists, IndexesOutsideTheListsAreAssertedAndGiveNull) {
    struct Case {
        const char* what;
        bool null;
        const char* line;
    };
    // The capture must be declared before the table below, because the lookups run, and log, while
    // the array is being initialised.
    engine::LogCapture log;
    const Case cases[] = {
        {"item -1", Item(-1) == nullptr, "Classes/MXData/MXItemList function:item"},
        {"item 63", Item(ITEM_COUNT) == nullptr, "Classes/MXData/MXItemList function:item"},
        {"monster -1", Monster(-1) == nullptr, "Classes/MXData/MXMonsterList function:monster"},
        {"monster 101", Monster(MONSTER_COUNT) == nullptr, "Classes/MXData/MXMonsterList function:monster"},
        {"role -1", Role(-1) == nullptr, "Classes/MXData/MXRoleList function:role"},
        {"role 3", Role(ROLE_COUNT) == nullptr, "Classes/MXData/MXRoleList function:role"},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.null) << c.what;
    EXPECT_EQ(log.count("Classes/MXData/MXItemList function:item"), 2);
    EXPECT_EQ(log.count("Classes/MXData/MXMonsterList function:monster"), 2);
    EXPECT_EQ(log.count("Classes/MXData/MXRoleList function:role"), 2);
    // Two bad indexes for each of three lists make six lines, so the total also proves that no
    // other error was logged meanwhile.
    EXPECT_EQ(log.errorCount(), 6);
}

// The table's "Lock" value is inverted against is_lock(): 0 gives a locked item and 1 an open one.
// An item without a default variant gets icon index -1.
TEST_F(StateLists, ItemsStartWithTheTableLockAndDefaultVariantUnused) {
    MXItemInfo* six = Item(5);  // "Lock" 0, default variant 2
    EXPECT_TRUE(six->is_lock());
    EXPECT_EQ(six->icon_index(), 2);
    EXPECT_FALSE(six->used());
    EXPECT_FALSE(six->default_dressed());
    MXItemInfo* first = Item(ITEM_SHAMPOO);  // "Lock" 1, no variant
    EXPECT_FALSE(first->is_lock());
    EXPECT_EQ(first->icon_index(), -1);
}

TEST_F(StateLists, ItemResetRestoresLockAndUseButKeepsTheChosenVariant) {
    MXItemInfo* six = Item(5);
    six->use();
    six->set_is_lock(false);
    six->set_icon_index(0);
    six->set_default_dressed(true);
    Item(ITEM_SHAMPOO)->use();

    // Reset covers play progress, meaning the use mark and the lock. The variant and the
    // default-dressed mark are choices and must survive it, so 0 stays instead of the table's 2.
    User().GetItemList().Reset();
    EXPECT_FALSE(six->used());
    EXPECT_TRUE(six->is_lock());
    EXPECT_EQ(six->icon_index(), 0);
    EXPECT_TRUE(six->default_dressed());
    EXPECT_FALSE(Item(ITEM_SHAMPOO)->used());
}

TEST_F(StateLists, MonstersTakeTheirTriggerNumberOfHitsAndNeverGoBelowZero) {
    MXMonsterInfo* three = Monster(0);  // "HitProcessParm" {3,1}
    EXPECT_EQ(three->trigger_count(), 3);
    for (int hit = 1; hit <= 3; ++hit) {
        // The check comes before each hit, so a monster with 3 hits is not done at counts 3, 2 and
        // 1, and becomes done when the third hit brings it to 0.
        EXPECT_FALSE(three->IsTriggerDone()) << hit;
        three->TriggerOnce();
        EXPECT_EQ(three->trigger_count(), 3 - hit);
    }
    EXPECT_TRUE(three->IsTriggerDone());
    // A surplus hit must leave the count at 0. A negative count would no longer match the value
    // expected after the last hit.
    three->TriggerOnce();
    EXPECT_EQ(three->trigger_count(), 0);

    MXMonsterInfo* none = Monster(1);  // "HitProcessParm" {0,0}: done from the start
    EXPECT_TRUE(none->IsTriggerDone());
    none->TriggerOnce();
    EXPECT_EQ(none->trigger_count(), 0);

    // This monster is hit once so that the list-wide reset can be seen to restore more than one
    // entry; its count is back at 1 afterwards.
    Monster(2)->TriggerOnce();
    three->set_res_id(2005);
    User().GetMonsterList().Reset();
    EXPECT_EQ(three->trigger_count(), 3);
    EXPECT_EQ(Monster(2)->trigger_count(), 1);
    EXPECT_EQ(three->res_id(), 2005);  // the shown resource belongs to the item widget
}

TEST_F(StateLists, RolesTakeTheirLockFromTheTable) {
    EXPECT_FALSE(Role(ROLE_PRINCESS_1)->is_lock());  // "Lock" 1
    EXPECT_TRUE(Role(ROLE_PRINCESS_2)->is_lock());   // "Lock" 0
    Role(ROLE_PRINCESS_2)->set_is_lock(false);
    EXPECT_FALSE(Role(ROLE_PRINCESS_2)->is_lock());
    // Reset on the single role reads the table value again, so an unlock made at run time is
    // undone.
    Role(ROLE_PRINCESS_2)->Reset();
    EXPECT_TRUE(Role(ROLE_PRINCESS_2)->is_lock());
}

TEST_F(StateLists, StatesAreNotPersistedAndClearEmptiesEveryList) {
    Item(5)->use();
    Monster(0)->TriggerOnce();
    Role(ROLE_PRINCESS_2)->set_is_lock(false);
    ASSERT_TRUE(Restart());
    // The values equal the table defaults again after the restart, so use, hits and unlocks live
    // in memory and are not read back from storage.
    EXPECT_FALSE(Item(5)->used());
    EXPECT_EQ(Monster(0)->trigger_count(), 3);
    EXPECT_TRUE(Role(ROLE_PRINCESS_2)->is_lock());

    // After Clear even valid indexes give null, so callers cannot rely on a slot being filled just
    // because its number is in range.
    User().Clear();
    EXPECT_EQ(Item(5), nullptr);
    EXPECT_EQ(Monster(0), nullptr);
    EXPECT_EQ(Role(0), nullptr);
    EXPECT_EQ(User().GetUnlockList().unlock_info(1), nullptr);
    // Resetting empty lists is harmless.
    User().GetItemList().Reset();
    User().GetMonsterList().Reset();
    User().GetRoleList().Check();
}

TEST_F(StateLists, RecordsTheTablesLackLeaveTheirSlotsEmpty) {
    UseTables(kGaps);
    // The tables are swapped first and the capture is opened before Restart, since the messages
    // appear while the lists are rebuilt.
    engine::LogCapture log;
    ASSERT_TRUE(Restart());
    EXPECT_TRUE(log.contains("MXItemInfo: the item table has no class id 6"));
    EXPECT_TRUE(log.contains("MXMonsterInfo: the monster table has no class id 50"));
    EXPECT_TRUE(log.contains("MXRoleInfo: the role table has no role 3"));

    // A missing id leaves a hole at id minus one: 6 empties slot 5 and 50 empties slot 49. The
    // neighbours keep their own slots, so nothing moves up to close the gap.
    EXPECT_EQ(Item(5), nullptr);
    EXPECT_EQ(Monster(49), nullptr);
    EXPECT_EQ(Role(ROLE_PRINCESS_3), nullptr);
    EXPECT_NE(Item(4), nullptr);
    EXPECT_NE(Monster(50), nullptr);
    EXPECT_NE(Role(ROLE_PRINCESS_2), nullptr);
    // Walks over the lists skip the holes.
    User().GetItemList().Reset();
    User().GetMonsterList().Reset();
    User().GetRoleList().Check();
}
