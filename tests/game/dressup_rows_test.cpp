// The dress-up rows on the shipped game: what the makeover put on her comes into the dress-up (the
// hairstyle by copy, the earrings through their twin tool), earrings picked or taken off in the
// dress-up go the same way on the makeover's twin, and a dress-up entered straight from the room
// choice shows nothing of a makeover.
#include <gtest/gtest.h>

#include "MXScene/MXPlay/GameItemWidget.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "engine/ui/ImageView.h"
#include "photo_support.h"

using namespace photo_test;

namespace {

constexpr int kEnded = 2;  // touch types as the widgets send them: 0 began, 2 ended

class DressupRowsTest : public PlayWorldFixture {
protected:
    // A tap on the tool (its sub-menu opens; a second tap would close it) and on the cell of
    // `variant` (-1: the undress cell).
    static void Pick(int type, int variant) {
        GameItemWidget* tool = Menu()->item(type);
        ASSERT_NE(tool, nullptr);
        if (!(Menu()->IsSubMenuShown() && Menu()->current_item() == tool)) {
            Menu()->menuItemTouchCallback(tool->widget(), 0);
            Frames(1);
            Menu()->menuItemTouchCallback(tool->widget(), kEnded);
            Seconds(0.6f);
        }
        ASSERT_TRUE(Menu()->IsSubMenuShown());
        engine::ui::Widget* cell = Menu()->GetCurSubItem(variant);
        ASSERT_NE(cell, nullptr);
        Menu()->submenuItemTouchCallback(cell, kEnded);
        Seconds(1.3f);
    }
    static GameMonsterWidget* Monster(int type) { return Logic<MXGameContent>(LAYOUT_GAME_CONTENT)->monster(type); }
    static int Res(int type) { return Monster(type)->monster_info()->res_id(); }
    static std::string Picture(int type) { return Monster(type)->img_widget()->getTextureFile(); }
};

TEST_F(DressupRowsTest, TheMakeoversHairAndEarringsComeIntoTheDressUpAndItsEarringsGoBack) {
    EnterPlay(GAME_STATE_MAKEOVER);
    Pick(ITEM_COMB, 2);
    Pick(ITEM_EARRINGS, 3);
    EXPECT_EQ(Res(MONSTER_MAKEOVER_HAIR), 2003);
    EXPECT_EQ(Res(MONSTER_MAKEOVER_EARRINGS), 2101);
    // Put on the dress-up's twin at once: the same jewels, drawn for the smaller head.
    EXPECT_EQ(Res(MONSTER_DRESSUP_EARRINGS), 2163);

    GoState(GAME_STATE_DRESSUP);
    Seconds(2.5f);
    EXPECT_EQ(Picture(MONSTER_DRESSUP_HAIR), Picture(MONSTER_MAKEOVER_HAIR));
    EXPECT_EQ(Picture(MONSTER_DRESSUP_HAIR), "game/makeover/hair_03.png");
    EXPECT_EQ(Monster(MONSTER_DRESSUP_HAIR)->img_widget()->getOpacity(), 255);
    EXPECT_EQ(Picture(MONSTER_DRESSUP_EARRINGS), "game/dressup/earrings_04.png");
    EXPECT_EQ(Monster(MONSTER_DRESSUP_EARRINGS)->img_widget()->getOpacity(), 255);

    Pick(ITEM_DRESSUP_EARRINGS, 0);
    EXPECT_EQ(Res(MONSTER_DRESSUP_EARRINGS), 2160);
    EXPECT_EQ(Res(MONSTER_MAKEOVER_EARRINGS), 2098);
    EXPECT_EQ(Menu()->item(ITEM_EARRINGS)->item_info()->icon_index(), 0);
    Pick(ITEM_DRESSUP_EARRINGS, -1);
    EXPECT_EQ(Res(MONSTER_DRESSUP_EARRINGS), -1);
    EXPECT_EQ(Res(MONSTER_MAKEOVER_EARRINGS), -1);
    EXPECT_EQ(Menu()->item(ITEM_EARRINGS)->item_info()->icon_index(), -1);
}

TEST_F(DressupRowsTest, StraightIntoTheDressUpSheWearsOnlyHerOwnClothes) {
    EnterPlay(GAME_STATE_DRESSUP);
    for (int m = MONSTER_DRESSUP_CLOTHES; m <= MONSTER_DRESSUP_LIPS; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(Res(m), -1);
        EXPECT_EQ(Monster(m)->img_widget()->getOpacity(), 0);
    }
    // Every garment tool starts undressed: its sub-menu offers the undress cell first.
    for (int t = ITEM_DRESSUP_CLOTHES; t <= ITEM_DRESSUP_SUNGLASSES; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Menu()->item(t)->item_info()->icon_index(), -1);
        EXPECT_FALSE(Menu()->item(t)->item_info()->default_dressed());
    }
}

}  // namespace
