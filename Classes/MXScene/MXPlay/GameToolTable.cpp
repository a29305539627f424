/*
 * Builds one constant table with a row for each tool of the spa, the makeover, the clear buttons
 * and the dress-up, and looks rows up by item type. A row's position is its item type, so the
 * order in which rows are added matters as much as their content. The table is built on the first
 * call of GameToolTable, and GameToolRow goes through that same call, so no set-up call is needed.
 * The rows are data only: they name monsters, monster states and other tools by id.
 */
#include "MXScene/MXPlay/GameToolTable.h"

#include "MXAssert.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"

namespace {
using B = ToolBar;
using F = FulfilRule;

// Both ends are included: Span(3, 5) gives 3, 4, 5, and Span(5, 3) gives an empty list. Every id
// between the two is taken, so an enum value inserted inside a range joins each row that uses it.
std::vector<int> Span(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

constexpr unsigned kIdleOrAction = MonsterStates({MONSTER_STATE_IDLE, MONSTER_STATE_ACTION});
// Used by the two rows whose rule asks for all monsters, on the foam and on the eye patches. Idle,
// action and hit are left out of the set.
constexpr unsigned kReadyOrGone = MonsterStates({MONSTER_STATE_READY, MONSTER_STATE_GONE});
constexpr unsigned kIdleOrGone = MonsterStates({MONSTER_STATE_IDLE, MONSTER_STATE_GONE});
constexpr unsigned kIdle = MonsterStates({MONSTER_STATE_IDLE});

// The spa is played in order: each tool waits for the one before it (the eye patches both wait
// for the second mask, and the last shower for either patch).
std::vector<ToolRow> BuildTable() {
    // Three rows share this pair. Both patch rows pair it with AnyMonster and idle, while
    // Image_huasa5 pairs it with BoardAndAllMonsters and ready or gone.
    const std::vector<int> patches = {MONSTER_EYE_PATCH_LEFT, MONSTER_EYE_PATCH_RIGHT};
    // These 33 rows take positions 0 to 32. A row inserted or moved here shifts the rows after it,
    // so the item enum must change in step. Designated initializers must follow the declaration
    // order of ToolRow's fields, and a field left out keeps its default.
    std::vector<ToolRow> t = {
        // ---- spa (one page per step) ----
        {.bar = B::Spa, .widget = "Image_xiangbo", .fulfil = F::CountOut,
         .monsters = Span(MONSTER_FOAM_FIRST, MONSTER_FOAM_LAST), .states = kIdleOrAction, .tools = {ITEM_SHOWER},
         .count = 20},
        {.bar = B::Spa, .widget = "Image_huasa", .fulfil = F::UsedAndAllMonsters,
         .monsters = Span(MONSTER_FOAM_FIRST, MONSTER_FOAM_LAST), .states = kReadyOrGone, .needs = {ITEM_SHAMPOO}},
        {.bar = B::Spa, .widget = "Image_jutou", .fulfil = F::BoardClearsOthers, .tools = {ITEM_SHOWER_2},
         .needs = {ITEM_SHOWER}},
        {.bar = B::Spa, .widget = "Image_huasa2", .fulfil = F::Board, .needs = {ITEM_HAIR_CONDITIONER}},
        {.bar = B::Spa, .widget = "Image_fengtong", .fulfil = F::AnyMonster, .monsters = {MONSTER_DRY_HAIR},
         .states = kIdleOrGone, .needs = {ITEM_SHOWER_2}},
        {.bar = B::Spa, .widget = "Image_toujin", .fulfil = F::AnyMonster, .monsters = {MONSTER_TOWEL}, .states = kIdle,
         .needs = {ITEM_HAIR_DRYER}},
        {.bar = B::Spa, .widget = "Image_ximiannai", .fulfil = F::BoardClearsOthers, .tools = {ITEM_SHOWER_3},
         .needs = {ITEM_TOWEL}},
        {.bar = B::Spa, .widget = "Image_huasa3", .fulfil = F::Board, .needs = {ITEM_FACE_CLEANSER}},
        {.bar = B::Spa, .widget = "Image_mianmo", .fulfil = F::BoardClearsOthers, .tools = {ITEM_SHOWER_4},
         .needs = {ITEM_SHOWER_3}},
        {.bar = B::Spa, .widget = "Image_huasa4", .fulfil = F::Board, .needs = {ITEM_FACE_MASK}},
        {.bar = B::Spa, .widget = "Image_zhenglianji", .fulfil = F::Used, .needs = {ITEM_SHOWER_4}},
        {.bar = B::Spa, .widget = "Image_qudou", .fulfil = F::TargetsCleared, .needs = {ITEM_FACE_STEAMER},
         .hint_blinks_targets = true},
        {.bar = B::Spa, .widget = "Image_mianqian", .fulfil = F::TargetsCleared, .needs = {ITEM_BLEMISH_REMOVER},
         .hint_blinks_targets = true},
        {.bar = B::Spa, .widget = "Image_mianmo2", .fulfil = F::BoardClearsOthers, .tools = {ITEM_SHOWER_5},
         .needs = {ITEM_COTTON_SWAB}},
        {.bar = B::Spa, .widget = "Image_tiepian1", .fulfil = F::AnyMonster, .monsters = patches, .states = kIdle,
         .needs = {ITEM_FACE_MASK_2}},
        {.bar = B::Spa, .widget = "Image_tiepian2", .fulfil = F::AnyMonster, .monsters = patches, .states = kIdle,
         .needs = {ITEM_FACE_MASK_2}},
        {.bar = B::Spa, .widget = "Image_huasa5", .fulfil = F::BoardAndAllMonsters, .monsters = patches,
         .states = kReadyOrGone, .needs = {ITEM_EYE_PATCH_LEFT, ITEM_EYE_PATCH_RIGHT}},
        {.bar = B::Spa, .widget = "Image_yandai", .fulfil = F::Board, .needs = {ITEM_SHOWER_5}},
        {.bar = B::Spa, .widget = "Image_xiumei", .fulfil = F::TargetsCleared, .needs = {ITEM_EYE_CREAM},
         .hint_blinks_targets = true},
        {.bar = B::Spa, .widget = "Image_fendi", .fulfil = F::Used, .needs = {ITEM_BROW_TRIMMER},
         .face_tint = "Image_tint_fendi"},
        {.bar = B::Spa, .widget = "Image_bbshuang", .fulfil = F::Used, .needs = {ITEM_FOUNDATION},
         .face_tint = "Image_tint_bb"},
        // ---- makeover ----
        {.bar = B::Makeover, .widget = "Image_shuzi", .fulfil = F::Used, .rocks_with_sub_menu = true},
        {.bar = B::Makeover, .widget = "Image_yanjing", .fulfil = F::Used, .rocks_with_sub_menu = true},
        {.bar = B::Makeover, .widget = "Image_yanxian", .rocks_with_sub_menu = true},
        {.bar = B::Makeover, .widget = "Image_yanxian_color", .fulfil = F::Board, .skin_bone = "yanxianbi"},
        {.bar = B::Makeover, .widget = "Image_yanying", .rocks_with_sub_menu = true},
        {.bar = B::Makeover, .widget = "Image_yanying_color", .fulfil = F::Board, .skin_bone = "yanyingshua"},
        {.bar = B::Makeover, .widget = "Image_jiemaoshua_hei"},
        {.bar = B::Makeover, .widget = "Image_jiemaoshua_hong"},
        {.bar = B::Makeover, .widget = "Image_jiemaoshua_fen"},
        {.bar = B::Makeover, .widget = "Image_jiemaoshua1", .fulfil = F::Board, .skin_bone = "jiemaoshua1"},
        {.bar = B::Makeover, .widget = "Image_jiemaoshua2", .fulfil = F::Board, .skin_bone = "jiemaoshua2"},
        {.bar = B::Makeover, .widget = "Image_jiemaoshua3", .fulfil = F::Board, .skin_bone = "jiemaoshua3"},
    };
    static const char* const kBlush[] = {"Image_saihong1", "Image_saihong2", "Image_saihong3", "Image_saihong4",
                                         "Image_saihong5", "Image_saihong6", "Image_saihong7", "Image_saihong8"};
    static const char* const kLipsticks[] = {"Image_kouhong1", "Image_kouhong2", "Image_kouhong3", "Image_kouhong4",
                                             "Image_kouhong5", "Image_kouhong6", "Image_kouhong7", "Image_kouhong8"};
    // The eight blush rows land on 33 to 40 and the lipsticks on 41 to 48; swapping the two loops
    // would swap their item types.
    for (const char* name : kBlush) t.push_back({.bar = B::Makeover, .widget = name, .fulfil = F::Board});
    for (const char* name : kLipsticks) t.push_back({.bar = B::Makeover, .widget = name, .fulfil = F::Board});
    // Positions 49 to 52. Image_erhuan, Image_xianglian and Image_toushi come back in the dress-up
    // loop under another bar, so a widget name identifies a row only together with its bar.
    for (const char* name : {"Image_erhuan", "Image_xianglian", "Image_dress", "Image_toushi"})
        t.push_back({.bar = B::Makeover, .widget = name, .fulfil = F::Used, .rocks_with_sub_menu = true});
    // ---- the makeover's clear tools (beside the bar) ----
    t.push_back({.bar = B::Menu, .widget = "Image_clear1", .fulfil = F::ClearsOthers,
                 .monsters = {MONSTER_MAKEOVER_EYELINER, MONSTER_MAKEOVER_EYESHADOW},
                 .tools = {ITEM_EYELINER, ITEM_EYESHADOW}});
    t.push_back({.bar = B::Menu, .widget = "Image_clear2", .fulfil = F::ClearsOthers,
                 .monsters = {MONSTER_MAKEOVER_LASHES}, .tools = Span(ITEM_MASCARA_1, ITEM_MASCARA_3)});
    // Since ids are table positions, this range reaches the Image_saihong rows only while it runs
    // from 33 to 40.
    t.push_back({.bar = B::Menu, .widget = "Image_clear3", .fulfil = F::ClearsOthers,
                 .monsters = {MONSTER_MAKEOVER_BLUSH}, .tools = Span(ITEM_BLUSH_FIRST, ITEM_BLUSH_LAST)});
    t.push_back({.bar = B::Menu, .widget = "Image_clear4", .fulfil = F::ClearsOthers,
                 .monsters = {MONSTER_MAKEOVER_LIPS}, .tools = Span(ITEM_LIPSTICK_FIRST, ITEM_LIPSTICK_LAST)});
    // ---- dress-up ----
    for (const char* name : {"Image_yifu", "Image_xiezi", "Image_toushi", "Image_xianglian", "Image_erhuan",
                             "Image_mojing"})
        t.push_back({.bar = B::Dressup, .widget = name, .fulfil = F::Used});
    return t;
}
}  // namespace

// The local static is initialised once, even when first calls come from several threads. The
// vector is const afterwards, so references and row pointers into it stay valid until static
// objects are destroyed at exit.
const std::vector<ToolRow>& GameToolTable() {
    static const std::vector<ToolRow> table = [] {
        std::vector<ToolRow> t = BuildTable();
        // 33 listed rows, 8 blush, 8 lipsticks, 4 makeover, 4 clear and 6 dress-up rows make 63.
        // This compares the count only; two rows in the wrong order still pass.
        MX_ASSERT_LOG(static_cast<int>(t.size()) == ITEM_COUNT);
        return t;
    }();
    return table;
}

// Returns null for a type outside the table, so callers must test the result before reading it.
const ToolRow* GameToolRow(int type) {
    const std::vector<ToolRow>& table = GameToolTable();
    // The size is cast to int so that a negative type is compared as signed. With 63 rows, 62 is
    // the last type accepted; -1 and 63 both give null.
    if (!MX_ASSERT_LOG(type >= 0 && type < static_cast<int>(table.size()))) return nullptr;
    return &table[type];
}
