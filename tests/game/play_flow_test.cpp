// A room played by touches with small fixture rows: the spa's first three steps (pick, drag,
// hit, make appear, paint, erase, Next) and Back from each of them, the spa's last step and its
// Done, and the dress-up room dressed from its sub-menus to its Done.
#include "flow_support.h"

#include "MXData/MXItemInfo.h"
#include "MXData/MXMonsterInfo.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

using namespace flow_test;
using engine::Vec2;

namespace {

class SpaRoom : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Build(SpaTools(), SpaMonsters(), SpaSpots());
    }

    // Across the board's middle, in steps the board takes (a segment needs 40 units).
    std::vector<Vec2> BoardPath() const {
        const Vec2 c = At(MONSTER_HAIR_CONDITIONER);
        return Along({c + Vec2(-95, 0), c + Vec2(95, 0)}, 45);
    }
    int Shown(int first, int last, int state) const {
        int n = 0;
        for (int m = first; m <= last; ++m) n += MonsterState(m) == state;
        return n;
    }
    bool NextLit() const { return FrameUI()->IsNextBtnOn() && FrameUI()->next_btn()->isVisible(); }
    int SelectedDot() const {
        for (engine::Node* dot : Menu()->dots_panel()->getChildren())
            if (static_cast<engine::ui::CheckBox*>(dot)->isSelected()) return dot->getTag();
        return -1;
    }

    // Step 0: the shampoo foams 20 bubbles up, the shower rinses them off.
    void PlayStep0() {
        UseTool(ITEM_SHAMPOO, BubblePath(), 2);
        ASSERT_EQ(Shown(kFirstBubble, kLastBubble, MONSTER_STATE_IDLE), 20);
        ASSERT_TRUE(Tool(ITEM_SHAMPOO)->fulfilled());
        ASSERT_FALSE(NextLit());
        UseTool(ITEM_SHOWER, BubblePath(), 3);
        ASSERT_EQ(Shown(kFirstBubble, kLastBubble, MONSTER_STATE_READY), 20);
        ASSERT_TRUE(Tool(ITEM_SHOWER)->fulfilled());
        ASSERT_TRUE(NextLit());
    }
    // Step 1: the conditioner paints both squares of the board, the shower erases them.
    void PlayStep1() {
        UseTool(ITEM_HAIR_CONDITIONER, BoardPath());
        ASSERT_TRUE(Tool(ITEM_HAIR_CONDITIONER)->fulfilled());
        ASSERT_FALSE(NextLit());
        UseTool(ITEM_SHOWER_2, BoardPath());
        ASSERT_TRUE(Tool(ITEM_SHOWER_2)->fulfilled());
        ASSERT_TRUE(NextLit());
    }
    // Step 2: the dryer over the wet hair (the dry hair comes out), the towel onto the head.
    void PlayStep2() {
        ASSERT_EQ(MonsterState(MONSTER_WET_HAIR), MONSTER_STATE_IDLE);  // page 1 showed it
        const Vec2 hair = At(MONSTER_WET_HAIR) + Vec2(0, 12);            // its upper half counts
        UseTool(ITEM_HAIR_DRYER, {hair + Vec2(-60, 0), hair, hair + Vec2(5, 0)});
        ASSERT_EQ(MonsterState(MONSTER_DRY_HAIR), MONSTER_STATE_IDLE);
        ASSERT_EQ(MonsterState(MONSTER_WET_HAIR), MONSTER_STATE_GONE);
        ASSERT_TRUE(Tool(ITEM_HAIR_DRYER)->fulfilled());
        DragTool(ITEM_TOWEL, {At(MONSTER_TOWEL)});
        // The towel goes home at once when the turban appears, and the step is rechecked.
        EXPECT_EQ(MonsterState(MONSTER_TOWEL), MONSTER_STATE_IDLE);
        EXPECT_EQ(Tool(ITEM_TOWEL)->widget()->getPosition(), Tool(ITEM_TOWEL)->initial_position());
        Up();
        Seconds(0.3f);
        ASSERT_TRUE(Tool(ITEM_TOWEL)->fulfilled());
        ASSERT_TRUE(NextLit());
    }
};

TEST_F(SpaRoom, ThreeStepsByTouchAndBackFromEachStep) {
    ASSERT_EQ(GameState(), GAME_STATE_SPA);
    EXPECT_EQ(ItemState(), MXGameMenu::ITEM_STATE_CONTROL);
    EXPECT_TRUE(Menu()->spa_items()->isVisible());
    EXPECT_FALSE(Menu()->makeover_items()->isVisible());
    EXPECT_EQ(Menu()->dots_panel()->getChildrenCount(), 9u);
    EXPECT_EQ(SelectedDot(), 0);
    EXPECT_TRUE(FrameUI()->next_btn()->isVisible());
    EXPECT_FALSE(FrameUI()->IsNextBtnOn());
    EXPECT_FALSE(FrameUI()->back_btn()->isVisible());

    // The shower before the shampoo: refused, nothing taken.
    TapTool(ITEM_SHOWER);
    EXPECT_EQ(Menu()->select_item(), -1);

    PlayStep0();
    PressNext();
    EXPECT_EQ(Menu()->cur_progress_index(), 1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Menu()->spa_items()->getPositionX(), -MXGameMenu::kPageWidth);
    EXPECT_EQ(SelectedDot(), 1);
    EXPECT_TRUE(FrameUI()->back_btn()->isVisible());
    EXPECT_FALSE(NextLit());
    PlayStep1();
    PressNext();
    PlayStep2();
    PressNext();
    EXPECT_EQ(Menu()->cur_progress_index(), 3);
    EXPECT_EQ(SelectedDot(), 3);

    // Back from step 3: its tools and step 2's are undone; step 2 is played again.
    PressBack();
    EXPECT_EQ(Menu()->cur_progress_index(), 2);
    EXPECT_FALSE(Tool(ITEM_HAIR_DRYER)->fulfilled());
    EXPECT_FALSE(Tool(ITEM_TOWEL)->fulfilled());
    EXPECT_TRUE(Tool(ITEM_SHOWER_2)->fulfilled());
    EXPECT_FALSE(NextLit());
    // Back from step 2: steps 2 and 1 undone; the board was cleared by page 2 and paints again.
    PressBack();
    EXPECT_EQ(Menu()->cur_progress_index(), 1);
    EXPECT_EQ(SelectedDot(), 1);
    EXPECT_FALSE(Tool(ITEM_HAIR_CONDITIONER)->fulfilled());
    EXPECT_FALSE(Tool(ITEM_SHOWER_2)->fulfilled());
    // Back from step 1: step 0 undone, Back goes away.
    PressBack();
    EXPECT_EQ(Menu()->cur_progress_index(), 0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Menu()->spa_items()->getPositionX(), 0);
    EXPECT_FALSE(Tool(ITEM_SHAMPOO)->fulfilled());
    EXPECT_FALSE(FrameUI()->back_btn()->isVisible());

    // The room plays forward again from the start.
    PlayStep0();
    PressNext();
    PlayStep1();
    PressNext();
    EXPECT_EQ(Menu()->cur_progress_index(), 2);
    EXPECT_EQ(ItemState(), MXGameMenu::ITEM_STATE_CONTROL);
    EXPECT_EQ(Menu()->select_item(), -1);
}

TEST_F(SpaRoom, LastStepLightsDoneOnceAndTheReplayReturnsToTheRoom) {
    for (int step = 0; step < MXGameMenu::kSpaSteps - 1; ++step) {
        Menu()->spaMenuActionLeft();
        Menu()->StepCurProgressIndex();
    }
    Seconds(0.6f);
    ASSERT_EQ(Menu()->cur_progress_index(), 8);
    // The foundation waits for the brow trimmer (the step before).
    UseTool(ITEM_FOUNDATION, {Vec2(320, 600)});
    EXPECT_FALSE(Tool(ITEM_FOUNDATION)->fulfilled());
    // The step before is done: the trimmer has no hairs left to pluck.
    ASSERT_TRUE(Tool(ITEM_BROW_TRIMMER)->CheckItemFulfil());
    UseTool(ITEM_FOUNDATION, {Vec2(320, 600)});
    UseTool(ITEM_BB_CREAM, {Vec2(320, 600)});
    ASSERT_TRUE(Tool(ITEM_BB_CREAM)->fulfilled());
    ASSERT_TRUE(FrameUI()->done_btn()->isVisible());
    ASSERT_EQ(FrameUI()->done_btn()->getTag(), MXMenuFrame::kBtnOn);
    EXPECT_FALSE(FrameUI()->next_btn()->isVisible());

    // Done twice in a row: one reward, and the room to return to is still the spa.
    TapWidget(FrameUI()->done_btn());
    TapWidget(FrameUI()->done_btn());
    Frame(2);
    EXPECT_EQ(GameState(), GAME_STATE_REWARD);
    EXPECT_EQ(MXRuntimeInfo::SharedRuntimeInfo().game_fsm()->previous_state_id(), GAME_STATE_SPA);
    EXPECT_EQ(Pass()->entered, 1);
    MXRuntimeInfo::SharedRuntimeInfo().game_fsm()->HandleEvent(MXGameMenu::GAME_EVENT_REPLAY);
    Seconds(2.5f);
    EXPECT_EQ(GameState(), GAME_STATE_SPA);
    EXPECT_EQ(Menu()->cur_progress_index(), 0);
    EXPECT_FALSE(Tool(ITEM_BB_CREAM)->fulfilled());
}

// ---- dress-up -----------------------------------------------------------------------------------

// Each garment tool opens its sub-menu of three outfits (icons 108-110) and dresses its monster.
std::vector<ItemRow> DressupTools() {
    std::vector<ItemRow> rows;
    for (int t = ITEM_DRESSUP_CLOTHES; t <= ITEM_DRESSUP_SUNGLASSES; ++t)
        rows.push_back({.type = t,
                        .targets = "{" + std::to_string(MONSTER_DRESSUP_CLOTHES + (t - ITEM_DRESSUP_CLOTHES) + 1) + "}",
                        .events = "[{58}.{59}.{61}.{64,-1}]",
                        .icons = "{108,109,110}"});
    return rows;
}

std::vector<MonsterRow> DressupMonsters() {
    std::vector<MonsterRow> rows;
    for (int m = MONSTER_DRESSUP_CLOTHES; m <= MONSTER_DRESSUP_SUNGLASSES; ++m) rows.push_back({.type = m, .events = "[{11}]"});
    return rows;
}

std::vector<Spot> DressupSpots() {
    std::vector<Spot> spots;
    for (int m = MONSTER_DRESSUP_CLOTHES; m <= MONSTER_DRESSUP_SUNGLASSES; ++m)
        spots.push_back({m, 300, 200.0f + 80 * (m - MONSTER_DRESSUP_CLOTHES)});
    return spots;
}

class DressupRoom : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Build(DressupTools(), DressupMonsters(), DressupSpots(), GAME_STATE_DRESSUP);
    }
    int Res(int monster) const { return Monster(monster)->monster_info()->res_id(); }
};

TEST_F(DressupRoom, DressedFromTheSubMenusDoneTurnsOnWithoutTheEarrings) {
    ASSERT_EQ(GameState(), GAME_STATE_DRESSUP);
    EXPECT_TRUE(Menu()->dressup_items()->isVisible());
    EXPECT_FALSE(Menu()->menu_bg()->isVisible());
    EXPECT_TRUE(FrameUI()->done_btn()->isVisible());
    EXPECT_EQ(FrameUI()->done_btn()->getTag(), MXMenuFrame::kBtnOff);

    // The sub-menu: the undress cell first (the tool's default is "none"), then three outfits.
    TapTool(ITEM_DRESSUP_CLOTHES);
    Seconds(0.3f);
    ASSERT_TRUE(Menu()->IsSubMenuShown());
    EXPECT_EQ(Menu()->sub_menu_list()->getChildrenCount(), 4u);
    EXPECT_NE(Menu()->GetCurSubItem(-1), nullptr);
    // A second tap on the tool closes it and lets go of the tool.
    TapTool(ITEM_DRESSUP_CLOTHES);
    Seconds(0.3f);
    EXPECT_FALSE(Menu()->sub_menu()->isVisible());
    EXPECT_EQ(Menu()->current_item(), nullptr);

    PickVariant(ITEM_DRESSUP_CLOTHES, 1);
    EXPECT_EQ(Res(MONSTER_DRESSUP_CLOTHES), 2109);
    EXPECT_EQ(Tool(ITEM_DRESSUP_CLOTHES)->item_info()->icon_index(), 1);
    EXPECT_TRUE(Tool(ITEM_DRESSUP_CLOTHES)->fulfilled());
    // The undress cell takes it off again and does not count as dressing.
    PickVariant(ITEM_DRESSUP_CLOTHES, -1);
    EXPECT_EQ(Res(MONSTER_DRESSUP_CLOTHES), -1);
    EXPECT_EQ(Tool(ITEM_DRESSUP_CLOTHES)->item_info()->icon_index(), -1);

    for (int t : {ITEM_DRESSUP_CLOTHES, ITEM_DRESSUP_SHOES, ITEM_DRESSUP_HEADDRESS, ITEM_DRESSUP_NECKLACE}) {
        PickVariant(t, 0);
        EXPECT_EQ(FrameUI()->done_btn()->getTag(), MXMenuFrame::kBtnOff) << "still missing after tool " << t;
    }
    PickVariant(ITEM_DRESSUP_SUNGLASSES, 2);
    EXPECT_EQ(FrameUI()->done_btn()->getTag(), MXMenuFrame::kBtnOn);
    EXPECT_EQ(Menu()->select_item(), -1);

    TapWidget(FrameUI()->done_btn());
    TapWidget(FrameUI()->done_btn());
    Frame(2);
    EXPECT_EQ(GameState(), GAME_STATE_REWARD);
    EXPECT_EQ(MXRuntimeInfo::SharedRuntimeInfo().game_fsm()->previous_state_id(), GAME_STATE_DRESSUP);
    EXPECT_EQ(Pass()->entered, 1);
}

}  // namespace
