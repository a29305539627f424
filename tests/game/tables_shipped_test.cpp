// The shipped tables, loaded through the real loader from build/assets as at start-up: every
// record the code expects is there and every id one table gives another resolves.
#include "tables_support.h"

#include "MXData/MXFsmEventIds.h"

#include <set>

using namespace tables_test;

// Loads the asset tables through MXConfigManager and checks them as data: first that the tables
// hold the expected ids, then that references from one table to another land on real records. Both
// tests call LoadConfig and then LoadGame, and read the results from the shared table singletons,
// which the base fixture empties around each test. Where a whole set of ids is known, it is
// compared as a set, so a missing record and a surplus one both fail.
class ShippedTables : public TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        // Has to follow the base SetUp, which points the file lookup at the small test tables. In
        // the other order that root would win and the assets would not be read.
        UseRoot(VELMORA_ASSETS, {"data", "ui/libao/csb", "ui"});
    }
};

namespace {
// Takes the keys only. Comparing the sets finds what comparing sizes would miss: {1, 3} and {1, 2}
// both hold two ids.
template <class Map>
std::set<int> Ids(const Map& map) {
    std::set<int> ids;
    for (const auto& [id, record] : map) ids.insert(id);
    return ids;
}

// Both ends are included, so Range(1, 3) is {1, 2, 3}; a last below first gives an empty set.
std::set<int> Range(int first, int last) {
    std::set<int> ids;
    for (int i = first; i <= last; ++i) ids.insert(i);
    return ids;
}
}  // namespace

TEST_F(ShippedTables, LoadWithoutAWordAndHoldTheRecordsTheGameExpects) {
    // Created before the loads, so that errors logged while the files are read count towards the
    // zero below.
    engine::LogCapture log;
    ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
    ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadGame());
    EXPECT_EQ(log.errorCount(), 0);

    EXPECT_EQ(Ids(MXStaticItemTbl::SharedStaticItemTbl().static_items()), Range(1, ITEM_COUNT));
    EXPECT_EQ(Ids(MXStaticMonsterTbl::SharedStaticMonsterTbl().static_monsters()), Range(1, MONSTER_COUNT));
    EXPECT_EQ(Ids(MXStaticRoleTbl::SharedStaticRoleTbl().static_roles()), Range(1, ROLE_COUNT));
    EXPECT_EQ(Ids(MXStaticResTbl::SharedStaticResTbl().static_icon_res_tbl()), Range(1, kIconResCount));
    EXPECT_EQ(Ids(MXStaticUnlockTbl::SharedStaticUnlockTbl().unlocks()), Range(1, 2));
    EXPECT_EQ(Ids(MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl().static_ui_background_tbl()), Range(1, 11));
    EXPECT_EQ(Ids(MXParticleTbl::SharedParticalTbl().particles()), Range(1, PARTICLE_COUNT));
    EXPECT_EQ(Ids(MXStaticReward::SharedStaticRewardTbl().static_ui_background_tbl()), Range(1, 8));
    EXPECT_NE(StaticShopTbl::SharedStaticShopTbl().static_shop_item(SHOP_ITEM_FREE_COINS), nullptr);
    for (int ani : {1, 2, 4, 5, 298, 299}) EXPECT_NE(MXAniTbl::SharedAniTbl().ani(ani), nullptr) << ani;
    for (int s : {30001, 30002, 30009, 30010}) EXPECT_FALSE(GameStringTbl::SharedGameStringTbl().str(s).empty()) << s;

    // Layouts: a row for every id, node files exactly for 12, 17, 18 and 19.
    const std::set<int> layouts{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19};
    const auto& ui = MXStaticUITbl::SharedStaticUITbl();
    EXPECT_EQ(Ids(ui.static_ui_tbl()), layouts);
    for (int id : layouts) {
        const StaticUI* row = ui.static_ui(id);
        ASSERT_NE(row, nullptr) << id;
        // Works in both directions: a non-zero type on id 11 fails just as a zero on id 12 does.
        EXPECT_EQ(row->add_type() != 0, id == 12 || id == 17 || id == 18 || id == 19) << id;
        EXPECT_FALSE(row->file().empty()) << id;
    }

    // Sounds: every id the code plays, music where the code asks for music.
    const auto& audio = MXAudioTbl::SharedAudioTbl();
    // Together these are 1 to 15, 17 and 200 to 220, 37 ids in all. The audio table is not
    // compared as a set, so further records in it would pass.
    std::set<int> played = Range(1, 15);
    played.insert(17);
    for (int id : Range(200, 220)) played.insert(id);
    for (int id : played) {
        const MXAudio* a = audio.audio(id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_FALSE(a->file().empty()) << id;
        EXPECT_EQ(a->play_type(), (id >= 8 && id <= 15) ? MXAudio::PLAY_MUSIC : MXAudio::PLAY_EFFECT) << id;
    }
}

TEST_F(ShippedTables, EveryIdOneTableGivesAnotherResolves) {
    ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
    ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadGame());
    const auto& res = MXStaticResTbl::SharedStaticResTbl();
    const auto& audio = MXAudioTbl::SharedAudioTbl();

    std::set<int> icons_in_menus;
    for (const auto& [id, item] : MXStaticItemTbl::SharedStaticItemTbl().static_items()) {
        EXPECT_EQ(item->sound_ids().size(), size_t(ITEM_SOUND_COUNT)) << id;
        EXPECT_EQ(item->ani_ids().size(), size_t(ITEM_ANI_COUNT)) << id;
        // -1 stands for no sound. 0 is not accepted as "none" here, unlike in the animation list
        // below.
        for (int s : item->sound_ids()) EXPECT_TRUE(s == -1 || audio.audio(s)) << id << " sound " << s;
        for (int a : item->ani_ids()) EXPECT_TRUE(a == 0 || MXAniTbl::SharedAniTbl().ani(a)) << id << " ani " << a;
        for (int t : item->targets()) EXPECT_TRUE(t >= 1 && t <= MONSTER_COUNT) << id << " target " << t;
        for (const auto& row : item->fsm_events()) EXPECT_FALSE(row.empty()) << id;
        for (int icon : item->icon_res_ids()) {
            EXPECT_NE(res.static_icon_res(icon), nullptr) << id << " icon " << icon;
            // insert reports false when the icon was seen before, in an earlier item or in this
            // one.
            EXPECT_TRUE(icons_in_menus.insert(icon).second) << "icon " << icon << " in two menus";
        }
        // A tool with a default variant (64) starts on it, so the first play matches a reset;
        // the others on their first icon, if any.
        const int first = item->ExistEventId(ITEM_EVENT_DEFAULT_VARIANT)
                              ? item->GetEventParm(ITEM_EVENT_DEFAULT_VARIANT, PARM_INDEX_1)
                              : (item->icon_res_ids().empty() ? -1 : 0);
        EXPECT_EQ(item->default_icon_index(), first) << id;
    }
    // With the duplicate check above, this means each icon from 1 to kIconResCount sits in exactly
    // one menu, once.
    EXPECT_EQ(icons_in_menus, Range(1, kIconResCount));

    for (const auto& [id, monster] : MXStaticMonsterTbl::SharedStaticMonsterTbl().static_monsters()) {
        EXPECT_EQ(monster->sound_ids().size(), size_t(MONSTER_SOUND_COUNT)) << id;
        for (int s : monster->sound_ids()) EXPECT_TRUE(s == -1 || audio.audio(s)) << id << " sound " << s;
        // A monster with no such parameter answers 0, so this catches an absent count as well as a
        // zero one.
        EXPECT_GE(monster->trigger_num(), 1) << id;
        for (const auto& row : monster->fsm_events()) EXPECT_FALSE(row.empty()) << id;
    }

    for (const auto& [id, icon] : res.static_icon_res_tbl()) {
        // Loading turns icons in the stored unlock record into free ones. The fixture's empty
        // store is what lets these checks see the ids written in the file.
        EXPECT_NE(MXStaticUnlockTbl::SharedStaticUnlockTbl().static_unlock(icon->unlock_id()), nullptr) << id;
        // A price and the coin lock go together: a coin icon priced 0 fails, and so does a free
        // icon with a price.
        EXPECT_EQ(icon->unlock_number() > 0, icon->unlock_id() == MXStaticUnlock::UNLOCK_COINS) << id;
        // An empty map would let the loop below pass without checking anything.
        ASSERT_FALSE(icon->map().empty()) << id;
        for (int g : icon->map()) EXPECT_NE(res.static_game_res(g), nullptr) << id << " game res " << g;
    }
    // Twinned earrings carry the same lock and price.
    for (int a = 98, b = 160; a <= 107; ++a, ++b) {
        // Ten pairs at a fixed distance of 62, from 98 with 160 to 107 with 169.
        EXPECT_EQ(res.static_icon_res(a)->unlock_id(), res.static_icon_res(b)->unlock_id()) << a;
        EXPECT_EQ(res.static_icon_res(a)->unlock_number(), res.static_icon_res(b)->unlock_number()) << a;
    }

    for (const auto& [id, role] : MXStaticRoleTbl::SharedStaticRoleTbl().static_roles()) {
        // The "Lock" column is inverted: 0 reads as locked, so no shipped role may carry it.
        EXPECT_FALSE(role->is_lock()) << id;
        ASSERT_EQ(role->res_ids().size(), size_t(ROLE_RES_COUNT)) << id;
        for (int g : role->res_ids()) EXPECT_NE(res.static_game_res(g), nullptr) << id << " game res " << g;
    }
    EXPECT_NE(res.static_game_res(10000), nullptr);
    EXPECT_NE(res.static_game_res(10001), nullptr);

    // The sign-in days each unlock a coin-locked icon; shop entry 1 points at the coin picture.
    const auto& rewards = MXStaticReward::SharedStaticRewardTbl();
    for (int day = REWARD_SIGN_DAY_1; day <= REWARD_SIGN_DAY_7; ++day) {
        const StaticReward* r = rewards.static_ui_background(day);
        ASSERT_NE(r, nullptr) << day;
        EXPECT_FALSE(r->file().empty()) << day;
        const StaticRes* icon = res.static_icon_res(r->item_icon_id());
        ASSERT_NE(icon, nullptr) << day;
        EXPECT_EQ(icon->unlock_id(), MXStaticUnlock::UNLOCK_COINS) << day;
    }
    const StaticShopItem* shop = StaticShopTbl::SharedStaticShopTbl().static_shop_item(SHOP_ITEM_FREE_COINS);
    ASSERT_NE(shop, nullptr);
    const StaticReward* coins = rewards.static_ui_background(shop->reward_item());
    ASSERT_NE(coins, nullptr);
    // Follows the chain from shop entry to reward record. This reward gives no icon, which -1
    // marks, while the sign-in days above must each name a real one.
    EXPECT_EQ(coins->item_icon_id(), -1);
    EXPECT_NE(StaticEconomyTbl::SharedStaticEconomyTbl().static_economy(shop->economy_id()), nullptr);
    EXPECT_FALSE(GameStringTbl::SharedGameStringTbl().str(shop->name_id()).empty());
}
