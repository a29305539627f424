// The tool menu's sub-menu and its coin locks, the page dots, the replay from the pass screen, and
// every tool's picture on its bar.
#include "flow_support.h"

#include "MXData/MXItemInfo.h"
#include "MXData/MXMonsterInfo.h"
#include "MXData/MXStaticResTbl.h"
#include "MXData/MXUnlockInfo.h"
#include "MXData/MXUnlockList.h"
#include "MXScene/MXPlay/GameToolTable.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

using namespace flow_test;
using engine::Vec2;

namespace {

// Icons 114 (free) and 115 (60 coins) are outfits; "Lock" 0 lets the tool show coin locks.
class SubMenu : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Build({{.type = ITEM_DRESSUP_CLOTHES,
                .targets = "{89}",
                .events = "[{58}.{59}.{61}.{64,-1}]",
                .icons = "{113,114,115}",
                .lock = 0},
               {.type = ITEM_DRESSUP_SHOES, .targets = "{90}", .events = "[{58}.{59}.{61}.{64,0}]", .icons = "{122,123}"}},
              {{.type = MONSTER_DRESSUP_CLOTHES, .events = "[{11}]"}, {.type = MONSTER_DRESSUP_SHOES, .events = "[{11}]"}},
              {{MONSTER_DRESSUP_CLOTHES, 300, 400}, {MONSTER_DRESSUP_SHOES, 300, 100}}, GAME_STATE_DRESSUP);
    }
    void Open(int type) {
        TapTool(type);
        Seconds(0.6f);
        ASSERT_TRUE(Menu()->IsSubMenuShown());
    }
    // The padlock of a cell (every cell has one, shown only while its variant is coin-locked).
    static engine::Node* Lock(int cell) { return Menu()->GetCurSubItem(cell)->getChildByName("Image_lock"); }
    static int Res(int monster) { return Monster(monster)->monster_info()->res_id(); }
};

TEST_F(SubMenu, CellsStandOneStepApartUnderTheUndressCell) {
    Open(ITEM_DRESSUP_CLOTHES);
    engine::ui::ScrollView* list = Menu()->sub_menu_list();
    ASSERT_EQ(list->getChildrenCount(), 4u);
    const float h = Menu()->GetCurSubItem(-1)->getContentSize().height;  // the template's picture
    ASSERT_GT(h, 0);
    const float step = h + MXGameMenu::kSubMenuGap;
    const float top = std::max(4 * step - h / 2, list->getContentSize().height - step);
    for (int k = -1; k <= 2; ++k) EXPECT_FLOAT_EQ(Menu()->GetCurSubItem(k)->getPositionY(), top - (k + 1) * step);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 4 * step + MXGameMenu::kSubMenuGap);
    // Only the coin-locked variant carries the padlock, moved right and made smaller.
    EXPECT_FALSE(Lock(-1)->isVisible());
    EXPECT_FALSE(Lock(0)->isVisible());
    EXPECT_FALSE(Lock(1)->isVisible());
    ASSERT_TRUE(Lock(2)->isVisible());
    EXPECT_FLOAT_EQ(Lock(2)->getScale(), 0.8f);

    // A tool whose default variant is on has no undress cell, and its cell 0 is that variant.
    TapTool(ITEM_DRESSUP_SHOES);
    Seconds(0.6f);
    EXPECT_EQ(list->getChildrenCount(), 2u);
    EXPECT_EQ(Menu()->GetCurSubItem(-1), nullptr);
    EXPECT_EQ(Res(MONSTER_DRESSUP_SHOES), 2122);
}

TEST_F(SubMenu, ACoinLockedVariantIsBoughtThenPutOn) {
    Open(ITEM_DRESSUP_CLOTHES);
    TapCell(2);
    Seconds(1);
    ASSERT_EQ(Buy()->icons, std::vector<int>{115});
    EXPECT_EQ(Res(MONSTER_DRESSUP_CLOTHES), -1);
    EXPECT_TRUE(Lock(2)->isVisible());
    EXPECT_TRUE(Menu()->item_menu()->isEnabled());

    // The purse paid: the icon is free for good, its padlock goes, and 0.4 s later it is put on.
    Buy()->paid();
    EXPECT_FALSE(MXUserInfo::SharedUserInfo().GetUnlockList().unlock_info(115)->coin_lock());
    EXPECT_TRUE(MXStaticResTbl::SharedStaticResTbl().IsRecordUnlock(115));
    EXPECT_FALSE(Lock(2)->isVisible());
    Seconds(0.3f);
    EXPECT_EQ(Res(MONSTER_DRESSUP_CLOTHES), -1);
    Seconds(1.2f);
    EXPECT_EQ(Res(MONSTER_DRESSUP_CLOTHES), 2115);
}

TEST_F(SubMenu, WithoutThePriceDialogTheVariantStaysLocked) {
    MXLayoutManager::SharedLayoutManager().RemoveLayout(LAYOUT_MESSAGE_BUY);
    Open(ITEM_DRESSUP_CLOTHES);
    engine::LogCapture log;
    TapCell(2);
    Seconds(1.5f);
    EXPECT_EQ(log.count("no coin price dialog; icon 115 stays locked"), 1);
    EXPECT_TRUE(Lock(2)->isVisible());
    EXPECT_EQ(Res(MONSTER_DRESSUP_CLOTHES), -1);
    EXPECT_TRUE(Menu()->item_menu()->isEnabled());
    // The free cells still dress.
    TapCell(1);
    Seconds(1.3f);
    EXPECT_EQ(Res(MONSTER_DRESSUP_CLOTHES), 2114);
}

// ---- the page dots and the replay ---------------------------------------------------------------

class MakeoverPages : public FlowFixture {};

TEST_F(MakeoverPages, DotsFollowThePagesAndTheReplayPutsTheDefaultsBack) {
    Build({{.type = ITEM_COMB, .targets = "{78}", .events = "[{58}.{59}.{61}.{64,0}]", .icons = "{1,2}"}},
          {{.type = MONSTER_MAKEOVER_HAIR, .events = "[{11}]"}}, {{MONSTER_MAKEOVER_HAIR, 300, 500}}, GAME_STATE_MAKEOVER);
    engine::ui::Layout* dots = Menu()->dots_panel();
    ASSERT_EQ(dots->getChildrenCount(), 8u);
    // Eight dots centred under the bar, 20 apart.
    const float w = static_cast<engine::ui::Widget*>(dots->getChildren()[0])->getContentSize().width;
    const float first = MXGameMenu::kDotRowCentre - (8 * w + 7 * MXGameMenu::kDotGap) / 2 + w / 2;
    for (int i = 0; i < 8; ++i) {
        auto* dot = static_cast<engine::ui::CheckBox*>(dots->getChildByTag(i));
        ASSERT_NE(dot, nullptr);
        EXPECT_FLOAT_EQ(dot->getPositionX(), first + i * (w + MXGameMenu::kDotGap));
        EXPECT_EQ(dot->isSelected(), i == 0);
    }
    EXPECT_EQ(Monster(MONSTER_MAKEOVER_HAIR)->monster_info()->res_id(), 2001);

    // Left twice, right once: dot 1; each page shows its own remover (page 1: the eye one).
    Menu()->makeoverMenuActionLeft();
    Menu()->StepCurProgressIndex();
    Menu()->makeoverMenuActionLeft();
    Menu()->StepCurProgressIndex();
    Menu()->makeoverMenuActionRight();
    Menu()->StepBackCurProgressIndex();
    Seconds(0.8f);
    EXPECT_TRUE(static_cast<engine::ui::CheckBox*>(dots->getChildByTag(1))->isSelected());
    EXPECT_FLOAT_EQ(Menu()->makeover_items()->getPositionX(), -MXGameMenu::kPageWidth);
    EXPECT_TRUE(Tool(ITEM_CLEAR_EYES)->widget()->isVisible());
    EXPECT_FALSE(Tool(ITEM_CLEAR_LASHES)->widget()->isVisible());

    // The comb's hair taken off, the room finished: the replay dresses the default again.
    Tool(ITEM_COMB)->DressDown();
    EXPECT_EQ(Monster(MONSTER_MAKEOVER_HAIR)->monster_info()->res_id(), -1);
    MXGameMenu::GoGameState(GAME_STATE_REWARD);
    Frame(2);
    EXPECT_EQ(Pass()->entered, 1);
    EXPECT_FALSE(Tool(ITEM_CLEAR_EYES)->widget()->isVisible());
    MXRuntimeInfo::SharedRuntimeInfo().game_fsm()->HandleEvent(MXGameMenu::GAME_EVENT_REPLAY);
    Seconds(2.5f);
    EXPECT_EQ(GameState(), GAME_STATE_MAKEOVER);
    EXPECT_EQ(Monster(MONSTER_MAKEOVER_HAIR)->monster_info()->res_id(), 2001);
    EXPECT_EQ(Menu()->cur_progress_index(), 0);
    EXPECT_TRUE(static_cast<engine::ui::CheckBox*>(dots->getChildByTag(0))->isSelected());
}

}  // namespace

// ---- the tool table against the shipped menu ----------------------------------------------------

// Every row of the tool table names a picture that the shipped menu has on that tool's bar, so a
// tool added without its picture or its place in the layout fails here, not only in a log line.
class ToolPictures : public FlowFixture {};

TEST_F(ToolPictures, EveryRowOfTheToolTableFindsItsPictureOnItsBar) {
    Build({}, {}, {}, GAME_STATE_SPA);
    for (int t = 0; t < ITEM_COUNT; ++t) {
        const ToolRow* row = GameToolRow(t);
        ASSERT_NE(row, nullptr) << t;
        ASSERT_NE(Tool(t), nullptr) << t;
        ASSERT_NE(Tool(t)->widget(), nullptr) << "tool " << t << ": " << row->widget;
        EXPECT_EQ(Tool(t)->widget()->getName(), row->widget) << t;
        EXPECT_EQ(Tool(t)->widget()->getTag(), t) << row->widget;
    }
}
