// Table loading: the two phases, the common file shape, every table's columns and accessors,
// and what broken or missing files do.
#include "tables_support.h"

#include "engine/platform/GLView.h"

using namespace tables_test;

namespace {
// Runs the table loader over small fixture folders and checks the values read as well as what is
// logged and returned when a file is broken. A test takes the fixture's good root or picks
// another, loads one table directly or both phases through MXConfigManager, and compares the
// accessors with what the JSON files hold. A LogCapture counts what is logged from its creation
// on, so its place in a test decides which calls it covers. Tables refuse to load twice, so loops
// over several cases empty them at the start of each round.
MXStaticItemTbl& Items() { return MXStaticItemTbl::SharedStaticItemTbl(); }
MXStaticMonsterTbl& Monsters() { return MXStaticMonsterTbl::SharedStaticMonsterTbl(); }
MXStaticResTbl& Res() { return MXStaticResTbl::SharedStaticResTbl(); }

// LoadGame runs only if LoadConfig succeeded, because it finds its files through the index read
// there. The result is also false when the tables are already loaded.
bool LoadBoth() { return MXConfigManager::SharedConfigManager().LoadConfig() && MXConfigManager::SharedConfigManager().LoadGame(); }

// How many of the twelve LoadGame tables hold records, in load order.
int LoadedGameTables() {
    // The order must follow LoadGame's, because the result is a position in it: with the first
    // nine tables filled and the economy table empty, the answer is 9.
    const bool loaded[] = {
        !MXAudioTbl::SharedAudioTbl().audios().empty(),
        !Res().static_icon_res_tbl().empty(),
        !MXStaticUnlockTbl::SharedStaticUnlockTbl().unlocks().empty(),
        !MXAniTbl::SharedAniTbl().anis().empty(),
        !Items().static_items().empty(),
        !Monsters().static_monsters().empty(),
        !MXStaticRoleTbl::SharedStaticRoleTbl().static_roles().empty(),
        !MXParticleTbl::SharedParticalTbl().particles().empty(),
        !GameStringTbl::SharedGameStringTbl().game_strings().empty(),
        !StaticEconomyTbl::SharedStaticEconomyTbl().static_economy_tbl().empty(),
        !StaticShopTbl::SharedStaticShopTbl().static_shop_tbl().empty(),
        !MXStaticReward::SharedStaticRewardTbl().static_ui_background_tbl().empty(),
    };
    // Counts the unbroken run of loaded tables from the start, not the total.
    int n = 0;
    while (n < 12 && loaded[n]) ++n;
    // Starts at the first empty table and expects the rest to be empty too. Without this, a gap
    // such as table 9 empty and table 10 filled would pass as a plain 9.
    for (int i = n; i < 12; ++i) EXPECT_FALSE(loaded[i]) << "table " << i << " loaded after a failure";
    return n;
}
}  // namespace

class Tables : public TablesFixture {};

TEST_F(Tables, LoadConfigReadsTheIndexAndTheTwoUiTablesOnly) {
    engine::LogCapture log;
    ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
    const auto& index = MXConfigTbl::SharedConfigTbl();
    EXPECT_EQ(index.path(MXConfigTbl::KEY_ANI), "data/ani.json");  // the second element is ignored
    EXPECT_EQ(index.path(MXConfigTbl::KEY_STRING), "data/strings.json");
    EXPECT_EQ(index.path(MXConfigTbl::KEY_REWARD_ITEM), "data/reward_item.json");
    EXPECT_STREQ(MXConfigTbl::KeyName(MXConfigTbl::KEY_STRING), "String_ch");

    auto* shop = MXStaticUITbl::SharedStaticUITbl().static_ui(LAYOUT_SHOP);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->file(), "ui/libao/csb/shop.csb");
    EXPECT_EQ(shop->add_type(), 1);
    EXPECT_EQ(MXStaticUITbl::SharedStaticUITbl().static_ui(LAYOUT_LOADING)->add_type(), 0);
    // The fixture's table has no row for this layout, and an unknown id answers null.
    EXPECT_EQ(MXStaticUITbl::SharedStaticUITbl().static_ui(LAYOUT_HOME_PAGE), nullptr);
    auto* home = MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl().static_ui_background(UI_BG_HOME);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->background_file(), "ui/bg640x1136/bg_home.png");

    // The index already names the game tables' files, but none of them is read before LoadGame.
    EXPECT_EQ(LoadedGameTables(), 0);
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(Tables, LoadGameFillsEveryTableAndASecondRunChangesNothing) {
    ASSERT_TRUE(LoadBoth());
    EXPECT_EQ(LoadedGameTables(), 12);
    const size_t items = Items().static_items().size();

    engine::LogCapture log;
    // False here means "already loaded", not "failed", so a caller can't tell the two apart by the
    // result alone. The size checks below show that the refused run neither adds nor drops
    // records.
    EXPECT_FALSE(MXConfigManager::SharedConfigManager().LoadGame());
    EXPECT_EQ(Items().static_items().size(), items);
    EXPECT_EQ(MXAudioTbl::SharedAudioTbl().audios().size(), 4u);
    EXPECT_EQ(log.errorCount(), 0);  // refusing to reload is not an error
}

TEST_F(Tables, ABrokenOrMissingIndexLoadsNothingAndLookupsFindNothing) {
    // Each case pairs a root with the text its failure must log. The first two stop at the index
    // itself; in the third the index loads but names no files, so the failure comes one step
    // later, at the first UI table.
    struct Case { std::string root; const char* logged; };
    const Case cases[] = {
        {kTables + "/no_such_root", "\"data/config.json\" is missing"},
        {kTables + "/broken_index", "\"data/config.json\" is not valid JSON"},
        {kTables + "/object_index", "\"\" is missing"},  // loads with empty paths; the UI table has none
    };
    for (const auto& c : cases) {
        // Needed in each round, or a table filled by one case could refuse to load in the next, or
        // show old records.
        ResetAllTables();
        UseRoot(c.root);
        engine::LogCapture log;
        EXPECT_FALSE(MXConfigManager::SharedConfigManager().LoadConfig()) << c.root;
        EXPECT_TRUE(log.contains(c.logged)) << c.root;
        // Exactly one error: loading stops at the first failure instead of going on to report the
        // tables behind it. This stands before the LoadGame call, so whatever that logs is not
        // counted.
        EXPECT_EQ(log.errorCount(), 1) << c.root;
        EXPECT_TRUE(MXConfigTbl::SharedConfigTbl().path(MXConfigTbl::KEY_STATIC_UI).empty());
        EXPECT_EQ(MXStaticUITbl::SharedStaticUITbl().static_ui(LAYOUT_LOADING), nullptr);

        EXPECT_FALSE(MXConfigManager::SharedConfigManager().LoadGame());
        EXPECT_EQ(LoadedGameTables(), 0);
        // Lookups in tables that never loaded must still be answerable: records come back null and
        // strings empty.
        EXPECT_EQ(Items().static_item(1), nullptr);
        EXPECT_EQ(MXAudioTbl::SharedAudioTbl().audio(AUDIO_CLICK), nullptr);
        EXPECT_EQ(GameStringTbl::SharedGameStringTbl().str(30001), "");
    }
}

TEST_F(Tables, LoadGameStopsAtTheFirstBrokenTable) {
    // The last member is how many tables load before the broken one. In the first case the first
    // table's file is missing, so it is 0; in the second the economy table, tenth in order, can't
    // be parsed, so it is 9.
    struct Case { const char* dir; const char* logged; int loaded; };
    const Case cases[] = {
        {"missing_table", "\"data/no_such_table.json\" is missing", 0},
        {"broken_economy", "\"data/economy_broken.json\" is not valid JSON", 9},
    };
    for (const auto& c : cases) {
        ResetAllTables();
        // The case's own files first; the good tables behind them.
        UseRoot(kTables, {std::string(c.dir), "good"});
        // The index itself is sound in both cases; a failure here would mean the case never
        // reaches LoadGame.
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig()) << c.dir;
        engine::LogCapture log;
        EXPECT_FALSE(MXConfigManager::SharedConfigManager().LoadGame()) << c.dir;
        EXPECT_TRUE(log.contains(c.logged)) << c.dir;
        EXPECT_EQ(log.count("Table file"), 1) << c.dir;  // one line for the broken file
        EXPECT_EQ(LoadedGameTables(), c.loaded) << c.dir;
    }
    // These two lines see what the last case left behind, so they depend on broken_economy staying
    // last. The shop table comes after the economy table and was never read. The strings come just
    // before it and stay usable: a failure does not undo the tables already loaded.
    EXPECT_EQ(StaticShopTbl::SharedStaticShopTbl().static_shop_item(SHOP_ITEM_FREE_COINS), nullptr);
    EXPECT_EQ(GameStringTbl::SharedGameStringTbl().str(30001), "Do you want to stop playing now?");
}

TEST_F(Tables, CommonFileShape) {
    auto& anis = MXAniTbl::SharedAniTbl();
    EXPECT_FALSE(anis.ParseJson("data/ani.json"));  // no document yet
    // With nothing to free the answer is false and nothing else happens, so Reset may call this on
    // a table that was never loaded.
    EXPECT_FALSE(anis.DestroyJson());

    // The later of two records with the same id wins.
    ASSERT_TRUE(anis.Load("data/ani.json"));
    ASSERT_EQ(anis.anis().size(), 2u);
    EXPECT_EQ(anis.ani(5)->name(), "second");
    EXPECT_EQ(anis.ani(5)->file_path(), "ani/c.json");
    EXPECT_EQ(anis.ani(5)->file_name(), "c");
    EXPECT_EQ(anis.ani(5)->ani_name(), "burst");
    EXPECT_EQ(anis.ani(6), nullptr);
    EXPECT_TRUE(anis.HasJson());  // kept, so the table loads once
    // The document still held is what makes this second Load refuse.
    EXPECT_FALSE(anis.Load("data/ani.json"));

    // A root that is not an array is an empty table.
    auto& particles = MXParticleTbl::SharedParticalTbl();
    engine::LogCapture log;
    // Success and "no records" are separate answers: the load returns true, and only the empty map
    // shows that nothing was found.
    EXPECT_TRUE(particles.Load("data/not_array.json"));
    EXPECT_TRUE(particles.particles().empty());
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(Tables, WrongTypesReadAsDefaultsAndNonObjectsAreSkipped) {
    engine::LogCapture log;
    ASSERT_TRUE(Items().Load("data/static_item.json"));
    // Two elements add nothing to the count: the bare 12 is skipped, and the second record 3 takes
    // the place of the first.
    EXPECT_EQ(Items().static_items().size(), 4u);  // the element 12 is not a record
    const StaticItem* odd = Items().static_item(4);
    ASSERT_NE(odd, nullptr);
    // The default for an unreadable integer is 0, and for this column 0 means locked, so a badly
    // typed lock leaves the item locked.
    EXPECT_TRUE(odd->is_lock());  // "Lock": "1" is not an integer and reads 0
    EXPECT_EQ(odd->role_ani_type(), 0);  // 2.0 is not an integer
    EXPECT_TRUE(odd->targets().empty());  // a number where a list text belongs
    // Each fallback is logged once with the member's name. As the load still returns true, these
    // lines are the only sign of a bad column.
    EXPECT_EQ(log.count("member \"Lock\" is not an integer"), 1);
    EXPECT_EQ(log.count("member \"RoleAniType\" is not an integer"), 1);
    EXPECT_EQ(log.count("member \"Target\" is not a string"), 1);
    EXPECT_EQ(log.count("element 4 is not an object"), 1);
    EXPECT_EQ(Items().static_item(3)->name(), "Whole screen");  // the later of two records 3
}

TEST_F(Tables, ItemColumnsAndAccessors) {
    // The move ranges below depend on the visible area, so a view has to be set before they are
    // read. Frame and design size are both 720 by 1280, which makes the visible area exactly that
    // size. TearDown resets the Director, so the view does not reach other tests.
    engine::GLView* view = engine::GLView::create("tables", engine::Rect(0, 0, 720, 1280));
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
    engine::Director::getInstance().setOpenGLView(view);
    ASSERT_TRUE(Items().Load("data/static_item.json"));
    const StaticItem* shampoo = Items().static_item(1);
    ASSERT_NE(shampoo, nullptr);
    EXPECT_EQ(shampoo->cls_id(), 1);
    EXPECT_EQ(shampoo->name(), "Shampoo");
    EXPECT_TRUE(shampoo->is_lock());  // "Lock" 0
    EXPECT_FALSE(Items().static_item(2)->is_lock());
    EXPECT_EQ(shampoo->config_pos(), engine::Vec2(12, 34));
    EXPECT_EQ(shampoo->trigger(), engine::Rect(10, 20, 30, 40));
    EXPECT_EQ(shampoo->menu_icon(), "item_shampoo.png");
    EXPECT_EQ(shampoo->role_ani_type(), 2);
    EXPECT_EQ(shampoo->hit_process_id(), 3);
    EXPECT_EQ(shampoo->hit_process_parms(), (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(shampoo->default_icon_index(), 1);

    // A zero-extent move range stretches to the visible area on that axis.
    EXPECT_EQ(shampoo->move_range(), engine::Rect(10, 20, 720, 1280));
    // Each axis is treated on its own: the width of 100 is kept and only the zero height becomes
    // 1280.
    EXPECT_EQ(Items().static_item(2)->move_range(), engine::Rect(0, 0, 100, 1280));
    EXPECT_EQ(Items().static_item(3)->move_range(), engine::Rect(0, 0, 720, 1280));
    // Absent position and trigger read as zero.
    EXPECT_EQ(Items().static_item(3)->config_pos(), engine::Vec2());
    EXPECT_EQ(Items().static_item(3)->trigger(), engine::Rect());

    EXPECT_EQ(shampoo->target_size(), 3);
    // target_cls_id goes from position to id and target_index back from id to position. Of the
    // three targets the second is 9 and the third is 10, so 10 gives position 2, and 11, which is
    // not in the list, gives -1.
    EXPECT_EQ(shampoo->target_cls_id(1), 9);
    EXPECT_EQ(shampoo->target_index(10), 2);
    EXPECT_EQ(shampoo->target_index(11), -1);
    EXPECT_EQ(shampoo->icon_res_id(1), 5);
    // There are two icons, at 0 and 1. Both the position just past them and a negative one answer
    // -1.
    EXPECT_EQ(shampoo->icon_res_id(2), -1);
    EXPECT_EQ(shampoo->icon_res_id(-1), -1);
    EXPECT_EQ(shampoo->sound_id(ITEM_SOUND_RELEASE), 104);
    EXPECT_EQ(shampoo->ani_id(ITEM_ANI_PLAY), 7);
}

TEST_F(Tables, OutOfRangeIndexesAssertAndAnswerNeutralValues) {
    ASSERT_TRUE(Items().Load("data/static_item.json"));
    ASSERT_TRUE(Monsters().Load("data/static_monster.json"));
    ASSERT_TRUE(MXStaticRoleTbl::SharedStaticRoleTbl().Load("data/static_role.json"));
    const StaticItem* shampoo = Items().static_item(1);
    const StaticMonster* drop = Monsters().static_monster(1);
    const StaticRole* lily = MXStaticRoleTbl::SharedStaticRoleTbl().static_role(2);

    // Each case holds a bad call, the value it must fall back to and the start of its log line.
    // The text ends before the line number, so moving code in the table sources does not break the
    // test.
    struct Case { std::function<int()> call; int neutral; const char* line; };
    // The fallback differs by column: -1 for sounds, events and role resources, 0 for animations,
    // targets and parameters. GetEventParm(8, 2) finds the row {8,3}, but that has no column 2, so
    // it answers 0. trigger_num reads its value through hit_process_parm, which is why its failure
    // is logged under that name.
    const Case cases[] = {
        {[&] { return shampoo->sound_id(4); }, -1, "Classes/MXData/MXStaticItemTbl function:sound_id line:"},
        {[&] { return shampoo->sound_id(-1); }, -1, "Classes/MXData/MXStaticItemTbl function:sound_id line:"},
        {[&] { return shampoo->ani_id(4); }, 0, "Classes/MXData/MXStaticItemTbl function:ani_id line:"},
        {[&] { return shampoo->target_cls_id(-1); }, 0, "Classes/MXData/MXStaticItemTbl function:target_cls_id line:"},
        {[&] { return shampoo->fsm_event(3); }, -1, "Classes/MXData/MXStaticItemTbl function:fsm_event line:"},
        {[&] { return shampoo->GetEventParm(8, 2); }, 0, "Classes/MXData/MXStaticItemTbl function:GetEventParm line:"},
        {[&] { return drop->sound_id(2); }, -1, "Classes/MXData/MXStaticMonsterTbl function:sound_id line:"},
        {[&] { return int(drop->action_process_parm(6)); }, 0,
         "Classes/MXData/MXStaticMonsterTbl function:action_process_parm line:"},
        {[&] { return Monsters().static_monster(2)->trigger_num(); }, 0,
         "Classes/MXData/MXStaticMonsterTbl function:hit_process_parm line:"},
        {[&] { return lily->res_id(2); }, -1, "Classes/MXData/MXStaticRoleTbl function:res_id line:"},
        {[&] { return lily->res_id(-1); }, -1, "Classes/MXData/MXStaticRoleTbl function:res_id line:"},
    };
    for (const auto& c : cases) {
        // A new capture for each call, so that the count of one belongs to that call alone.
        engine::LogCapture log;
        EXPECT_EQ(c.call(), c.neutral) << c.line;
        EXPECT_EQ(log.errorCount(), 1) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

TEST_F(Tables, EventRowQueries) {
    ASSERT_TRUE(Items().Load("data/static_item.json"));
    const StaticItem* shampoo = Items().static_item(1);  // [{7,1}.{7,2}.{8,3}]
    EXPECT_EQ(shampoo->fsm_events_size(), 3);
    // The argument is a row's position and the answer that row's first column, the event id: row 2
    // is {8,3}, hence 8.
    EXPECT_EQ(shampoo->fsm_event(2), 8);
    EXPECT_TRUE(shampoo->ExistEventId(7));
    EXPECT_FALSE(shampoo->ExistEventId(9));
    // Collects the given column from all rows of the event, in row order, while GetEventParm below
    // stops at the first matching row and gives 1.
    EXPECT_EQ(shampoo->GetEventsParm(7, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(shampoo->GetEventParm(7, 1), 1);
    // Looks beyond the first match: the value 2 is found in the second row of event 7. The same
    // value under event 8 does not count, as the next line shows.
    EXPECT_TRUE(shampoo->ExistEventParm(7, 1, 2));
    EXPECT_FALSE(shampoo->ExistEventParm(8, 1, 2));
    // Copies only the first matching row, from the given column on. Starting at 0 includes the
    // event id itself, so {7,1} comes back whole.
    EXPECT_EQ(shampoo->GetEventsParmsFromStart(7, 0), (std::vector<int>{7, 1}));
    EXPECT_EQ(shampoo->GetEvents(7), (std::vector<std::vector<int>>{{7, 1}, {7, 2}}));
    // An event that isn't there answers -1, whereas an event whose row is too short answers 0.
    EXPECT_EQ(shampoo->GetEventParm(9, 1), -1);
    EXPECT_TRUE(shampoo->GetEventsParm(9, 1).empty());
    EXPECT_TRUE(shampoo->GetEventsParmsFromStart(9, 0).empty());

    // An empty row is asserted on every scan that visits it, and skipped.
    const StaticItem* shower = Items().static_item(2);  // [{58}.{}.{61,4}]
    engine::LogCapture log;
    // The scan passes {58}, then the empty row, which logs once, and still goes on to reach
    // {61,4}.
    EXPECT_EQ(shower->GetEventParm(61, 1), 4);
    EXPECT_TRUE(log.contains("Classes/MXData/MXStaticItemTbl function:GetEventParm line:"));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(shower->ExistEventId(58));  // found before the empty row
    // Still 1: the search for 58 ended at the first row, before reaching the empty one.
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(Tables, MonsterColumnsAndAccessors) {
    ASSERT_TRUE(Monsters().Load("data/static_monster.json"));
    const StaticMonster* drop = Monsters().static_monster(1);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->name(), "Water drop");
    EXPECT_EQ(drop->action_process_id(), 2);
    // The parameters sit at 0 to 5. Asking whether one exists is the way to probe; reading
    // position 6 directly logs an error, as the out-of-range test shows.
    EXPECT_TRUE(drop->action_process_parm_exist(5));
    EXPECT_FALSE(drop->action_process_parm_exist(6));
    EXPECT_FLOAT_EQ(drop->action_process_parm(4), -90);
    // The count is kept among the float hit parameters and cut to a whole number, not rounded, so
    // 2.9 gives 2 and not 3.
    EXPECT_EQ(drop->trigger_num(), 2);  // 2.9 truncated
    EXPECT_TRUE(drop->hit_process_parm_exist(1));
    EXPECT_FALSE(drop->hit_process_parm_exist(2));
    // Zeros stay in the list as places without an animation, so the positions of 11 and 12 keep
    // their meaning.
    EXPECT_EQ(drop->ani_ids(), (std::vector<int>{0, 11, 0, 12}));
    EXPECT_EQ(drop->sound_id(MONSTER_SOUND_HIT), 115);
    EXPECT_EQ(drop->sound_id(MONSTER_SOUND_APPEAR), -1);
    EXPECT_TRUE(drop->ExistEventParm(12, 1, 5));
    EXPECT_EQ(drop->GetEventsParm(12, 1), (std::vector<int>{1, 5}));

    // The row {99} is there beforehand to show that GetEventsParms appends to the caller's vector
    // and does not clear it. It adds whole rows, event id included.
    std::vector<std::vector<int>> rows{{99}};
    drop->GetEventsParms(12, rows);
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{99}, {12, 1}, {12, 5}}));
    EXPECT_EQ(Monsters().static_monster(3), nullptr);
}

TEST_F(Tables, RolesEconomyShopRewardsAndStrings) {
    ASSERT_TRUE(LoadBoth());
    auto& roles = MXStaticRoleTbl::SharedStaticRoleTbl();
    EXPECT_TRUE(roles.static_role(1)->is_lock());  // "Lock" 0 starts locked
    EXPECT_FALSE(roles.static_role(2)->is_lock());
    EXPECT_EQ(roles.static_role(1)->res_id(ROLE_RES_DRESSUP), 502);
    EXPECT_EQ(roles.static_role(1)->res_id(ROLE_RES_CLOSED_EYES), 506);
    EXPECT_EQ(roles.static_role(4), nullptr);

    auto& economy = StaticEconomyTbl::SharedStaticEconomyTbl();
    const StaticEconomy* video = economy.static_economy(1);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->name(), "Video");
    // Every column holds a different number, so an accessor that reads its neighbour's column
    // would fail.
    EXPECT_EQ(std::vector<int>({video->type(), video->consume_coin(), video->produce_coin(), video->consume_gem(),
                                video->produce_gem(), video->consume_crystal(), video->produce_crystal()}),
              (std::vector<int>{1, 2, 5, 3, 4, 6, 7}));
    EXPECT_FALSE(economy.HasJson());  // freed after loading

    auto& shop = StaticShopTbl::SharedStaticShopTbl();
    const StaticShopItem* coins = shop.static_shop_item(SHOP_ITEM_FREE_COINS);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(std::vector<int>({coins->name_id(), coins->object_type(), coins->object_id(), coins->object_index(),
                                coins->object_overlap(), coins->unlock_type(), coins->limit_type(),
                                coins->economy_id(), coins->icon_tex_id(), coins->reward_item()}),
              (std::vector<int>{30011, 1, 2, 3, 5, 6, 7, 1, 0, 8}));
    EXPECT_FALSE(shop.HasJson());

    auto& rewards = MXStaticReward::SharedStaticRewardTbl();
    const StaticReward* day1 = rewards.static_ui_background(REWARD_SIGN_DAY_1);
    ASSERT_NE(day1, nullptr);
    EXPECT_EQ(day1->file(), "ui/libao/reward/sign_day1.png");
    EXPECT_EQ(day1->item_icon_id(), 5);
    EXPECT_TRUE(day1->unlock_pool().empty());
    EXPECT_EQ(day1->unlock_pool2(), (std::vector<int>{5, 9}));
    // The shop entry names reward 8, and that id leads to the coin picture.
    EXPECT_EQ(rewards.static_ui_background(coins->reward_item())->file(), "ui/libao/reward/coins.png");
    EXPECT_EQ(rewards.static_ui_background(2), nullptr);

    auto& strings = GameStringTbl::SharedGameStringTbl();
    EXPECT_EQ(strings.str(30002), "Do you want to go back?");  // the later duplicate
    EXPECT_EQ(strings.strname(30002), "Go back");
    // Both text lookups answer an unknown id with an empty string, so a caller can't tell it from
    // an empty entry; game_string, which answers null, can.
    EXPECT_EQ(strings.str(30009), "");
    EXPECT_EQ(strings.strname(30009), "");
    EXPECT_EQ(strings.game_string(30009), nullptr);
    EXPECT_FALSE(strings.HasJson());

    auto& unlocks = MXStaticUnlockTbl::SharedStaticUnlockTbl();
    const MXStaticUnlock* free = unlocks.static_unlock(MXStaticUnlock::UNLOCK_FREE);
    ASSERT_NE(free, nullptr);
    // The numbers run from 1 to 5 in the order of the accessors, so a swapped pair would show.
    EXPECT_EQ(std::vector<int>({free->weight_min(), free->weight_max(), free->weight_consume(),
                                free->weight_default(), free->trigger_weight()}),
              (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(unlocks.static_unlock(3), nullptr);
    // This table keeps its document after loading, unlike the economy, shop and string tables
    // above.
    EXPECT_TRUE(unlocks.HasJson());
}

TEST_F(Tables, AudioParticlesAndResources) {
    ASSERT_TRUE(LoadBoth());
    auto& audio = MXAudioTbl::SharedAudioTbl();
    EXPECT_EQ(audio.audio(AUDIO_CLICK)->GetFullFilePath(), "sound/android/click.ogg");
    EXPECT_FALSE(audio.audio(AUDIO_CLICK)->loop());  // "Loop" 1 plays once
    EXPECT_TRUE(audio.audio(AUDIO_WATER)->loop());   // "Loop" 0 repeats
    EXPECT_EQ(audio.audio(AUDIO_MUSIC_HOME)->play_type(), MXAudio::PLAY_MUSIC);
    EXPECT_EQ(audio.audio(9)->play_type(), 2);
    EXPECT_EQ(audio.audio(AUDIO_REWARD), nullptr);

    auto& particles = MXParticleTbl::SharedParticalTbl();
    ASSERT_NE(particles.particle(PARTICLE_SCENE_BTN), nullptr);
    EXPECT_EQ(particles.particle(PARTICLE_SCENE_BTN)->id(), 1);
    EXPECT_EQ(particles.particle(PARTICLE_UNLOCK)->res_file_path(), "particle/burst.plist");
    EXPECT_EQ(particles.particle(PARTICLE_GAME_PASS), nullptr);
    engine::LogCapture log;
    // Id 0 is refused with a log line on top of the null answer. The capture starts after the
    // lookups above, so only this call is seen.
    EXPECT_EQ(particles.particle(0), nullptr);
    EXPECT_TRUE(log.contains("Classes/MXData/MXParticleTbl function:particle line:"));

    const StaticRes* hair = Res().static_icon_res(1);
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->res(), "icon_hair_01.png");
    EXPECT_EQ(hair->map(), (std::vector<int>{2001, 3001}));
    EXPECT_EQ(hair->room(), 1);
    EXPECT_EQ(Res().static_icon_res(5)->unlock_id(), 2);
    EXPECT_EQ(Res().static_icon_res(5)->unlock_number(), 1500);
    EXPECT_EQ(Res().static_icon_res(5)->unlock_type(), 1);
    EXPECT_TRUE(Res().static_icon_res(9)->map().empty());
    const StaticRes* frame = Res().static_game_res(2001);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->texture_res_type(), 1);
    // Id 1 exists as an icon but not as a game resource, so an id passed to the wrong accessor
    // finds nothing instead of another kind of record.
    EXPECT_EQ(Res().static_game_res(1), nullptr);  // the maps are apart
    EXPECT_EQ(Res().static_icon_res(501), nullptr);
}

TEST_F(Tables, UnlockRecordGrowsOnceAndSurvivesARestart) {
    auto& store = engine::UserDefault::shared();
    ASSERT_TRUE(LoadBoth());
    EXPECT_TRUE(Res().unlock_icon_res_record().empty());
    // An empty record is written as a pair of braces. That matters when it is read back: "{}" is
    // accepted quietly, while an empty text is logged as malformed.
    Res().SaveUnlockRecord();
    EXPECT_EQ(store.getStringForKey("unlock_icon_res_record"), "{}");

    Res().AddUnlockRecord(5);
    Res().AddUnlockRecord(9);
    EXPECT_EQ(store.getStringForKey("unlock_icon_res_record"), "{5,9}");
    // Overwrites the saved text so that any save would show. If the repeated addition of 5 wrote
    // the record again, "marker" would be gone.
    store.setStringForKey("unlock_icon_res_record", "marker");
    Res().AddUnlockRecord(5);  // present: nothing is saved
    EXPECT_EQ(store.getStringForKey("unlock_icon_res_record"), "marker");
    // Puts the real list back, since the marker would otherwise be what the restart reads. The
    // flush then brings it to disk, where reload will look for it.
    store.setStringForKey("unlock_icon_res_record", "{5,9}");
    store.flush();
    EXPECT_TRUE(Res().IsRecordUnlock(9));
    // Adding to the record does not touch icons already in memory: the lock from the file stays
    // until the tables are loaded again.
    EXPECT_EQ(Res().static_icon_res(5)->unlock_id(), 2);  // fixed at load

    // A restart reads the flushed record: icon 5 is free whatever its "UnlockID" says.
    ResetAllTables();
    // Has to come before LoadBoth, because the record is applied to the icons while the tables
    // load.
    store.reload();
    ASSERT_TRUE(LoadBoth());
    EXPECT_EQ(Res().unlock_icon_res_record(), (std::vector<int>{5, 9}));
    EXPECT_EQ(Res().static_icon_res(5)->unlock_id(), 1);
    EXPECT_EQ(Res().static_icon_res(9)->unlock_id(), 1);
    // Icon 1 is not in the record, so its value comes from the table file.
    EXPECT_EQ(Res().static_icon_res(1)->unlock_id(), 1);

    engine::LogCapture log;
    // 0 and 170 lie just outside the accepted ids; 169 is still taken, as the next test shows.
    // Each refusal logs a line and leaves the record at its two entries.
    Res().AddUnlockRecord(0);
    Res().AddUnlockRecord(170);
    EXPECT_EQ(log.count("Classes/MXData/MXStaticResTbl function:AddUnlockRecord line:"), 2);
    EXPECT_EQ(Res().unlock_icon_res_record().size(), 2u);
}

TEST_F(Tables, StoredUnlockRecordsOutsideTheFormatAreTamed) {
    // In the long list only 3 and 169 survive: abc and 12x are not whole numbers, the second 3 is
    // a repeat, and 200, 0 and -4 are out of range. A text without braces is dropped as a whole,
    // so "5,9" gives an empty record and not two ids.
    struct Case { const char* stored; std::vector<int> record; bool logs; };
    const Case cases[] = {
        {"{}", {}, false},
        {"{3,abc,3,200,0,12x,-4,169}", {3, 169}, true},
        {"5,9", {}, true},
        {"", {}, true},
    };
    auto& store = engine::UserDefault::shared();
    for (const auto& c : cases) {
        ResetAllTables();
        store.setStringForKey("unlock_icon_res_record", c.stored);
        engine::LogCapture log;
        // Called directly, with no table loaded, so the limits on the ids can't depend on which
        // icons exist.
        Res().ReadUnlockRecord();
        EXPECT_EQ(Res().unlock_icon_res_record(), c.record) << c.stored;
        // One line for each text read, however many entries in it are bad: the long list has six
        // and still logs once.
        EXPECT_EQ(log.errorCount(), c.logs ? 1 : 0) << c.stored;
        EXPECT_EQ(store.getStringForKey("unlock_icon_res_record"), c.stored);  // kept until the next addition
    }
    // Goes on from the last case, where the record is empty. The whole text is written anew from
    // the record, so what was stored before leaves no trace.
    Res().AddUnlockRecord(7);
    EXPECT_EQ(store.getStringForKey("unlock_icon_res_record"), "{7}");
}
