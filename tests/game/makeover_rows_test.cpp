// The makeover room on its shipped rows, layouts and pictures: what the scripted playthrough
// (tests/integration/makeover.script) cannot see. A palette's colour is what the pen then shows
// and paints; a mascara bottle colours the wands and the lashes they paint; a remover wipes its
// own zones and ticks and no others; earrings picked in the makeover are worn in the dress-up;
// a replay from the level pass puts the palettes and bottles back on their first colour.
#include "flow_support.h"

#include "Custom/OverlayGraphicsBoard.h"
#include "MXData/MXConfigManager.h"
#include "MXData/MXItemInfo.h"
#include "MXData/MXMonsterInfo.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace flow_test;
using engine::Vec2;

namespace {

class ShippedMakeover : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The shipped animations, not the fixture's stand-ins: the tools' put-back and wipe.
        std::filesystem::remove(std::filesystem::path(dir()) / "data/ani.json");
        tables_test::ResetAllTables();
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
        BuildWorld(GAME_STATE_MAKEOVER, {"ui/ui_part_0.plist", "ui/ui_part_1.plist", "ui/ui_part_2.plist",
                                         "ani/ItemAnimation/item_ani.plist", "ani/MonsterAnimation/monster_ani.plist"});
    }

    // The bar on the page of `step`, as Next leaves it (with that page's remover).
    void ShowPage(int step) {
        Menu()->makeover_items()->setPositionX(-MXGameMenu::kPageWidth * step);
        Menu()->MakeoverFlipOver(step);
        Seconds(0.6f);
    }
    // World centre of coverage square `k` of a painted zone.
    static Vec2 Square(int monster, int k) {
        const engine::Rect& r = Monster(monster)->pass_infos().at(k).rect;
        return Monster(monster)->ui_widget()->convertToWorldSpace(Vec2(r.midX(), r.midY()));
    }
    // A stroke from left of the zone across both of its squares.
    void PaintZone(int tool, int monster) {
        const Vec2 a = Square(monster, 0), b = Square(monster, 1);
        UseTool(tool, Along({a - Vec2(90, 0), a, b, b + Vec2(30, 0)}));
        Seconds(0.8f);
    }
    static std::string Picture(int tool) {
        return static_cast<engine::ui::ImageView*>(Tool(tool)->widget())->getTextureFile();
    }
    static std::string TopBoard(int monster) { return Monster(monster)->overlay_board()->current_native(); }
    static bool Ticked(int tool) { return Tool(tool)->fulfilled() && Tool(tool)->MarkShown(); }
};

TEST_F(ShippedMakeover, ThePaletteColourIsWhatThePenShowsAndPaints) {
    ShowPage(1);
    PickVariant(ITEM_EYELINER_COLOUR, 2);  // navy, the third colour
    EXPECT_EQ(Picture(ITEM_EYELINER), "game/makeover/eyeliner_skin_03.png");
    PaintZone(ITEM_EYELINER, MONSTER_MAKEOVER_EYELINER);
    EXPECT_TRUE(Ticked(ITEM_EYELINER));
    // The pen's first touch kept the picked colour (its default is only for a zone with none).
    EXPECT_EQ(TopBoard(MONSTER_MAKEOVER_EYELINER), "game/makeover/eyeliner_board_03.png");
    EXPECT_EQ(Monster(MONSTER_MAKEOVER_EYELINER)->overlay_board()->boards().size(), 1u);
    // Another colour goes on top of the paint so far; the pen is the new colour again.
    PickVariant(ITEM_EYELINER_COLOUR, 4);
    EXPECT_EQ(Picture(ITEM_EYELINER), "game/makeover/eyeliner_skin_05.png");
    EXPECT_EQ(TopBoard(MONSTER_MAKEOVER_EYELINER), "game/makeover/eyeliner_board_05.png");
    EXPECT_EQ(Monster(MONSTER_MAKEOVER_EYELINER)->overlay_board()->boards().size(), 2u);
}

TEST_F(ShippedMakeover, ABottleColoursTheWandsAndTheLashesTheyPaint) {
    ShowPage(2);
    TapTool(ITEM_MASCARA_RED);
    Seconds(1.2f);  // the three wands turn and take the red skins 0.2 s apart
    EXPECT_EQ(Menu()->change_index(), 1);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Picture(ITEM_MASCARA_1 + k), "skin_mascara_" + std::to_string(k + 1) + "_red.png") << k;
    PaintZone(ITEM_MASCARA_2, MONSTER_MAKEOVER_LASHES);
    EXPECT_TRUE(Ticked(ITEM_MASCARA_2));
    EXPECT_EQ(TopBoard(MONSTER_MAKEOVER_LASHES), "game/makeover/lashes_board_2_red.png");
    // Pink doll lashes over them.
    TapTool(ITEM_MASCARA_PINK);
    Seconds(1.2f);
    PaintZone(ITEM_MASCARA_3, MONSTER_MAKEOVER_LASHES);
    EXPECT_EQ(TopBoard(MONSTER_MAKEOVER_LASHES), "game/makeover/lashes_board_3_pink.png");
}

TEST_F(ShippedMakeover, ARemoverWipesItsOwnZonesAndTicksOnly) {
    ShowPage(3);
    PaintZone(ITEM_BLUSH_FIRST + 1, MONSTER_MAKEOVER_BLUSH);
    ShowPage(5);
    PaintZone(ITEM_LIPSTICK_FIRST + 1, MONSTER_MAKEOVER_LIPS);
    ASSERT_TRUE(Ticked(ITEM_BLUSH_FIRST + 1));
    ASSERT_TRUE(Ticked(ITEM_LIPSTICK_FIRST + 1));
    ASSERT_TRUE(Tool(ITEM_CLEAR_LIPS)->widget()->isVisible());
    EXPECT_FALSE(Tool(ITEM_CLEAR_BLUSH)->widget()->isVisible());

    TapTool(ITEM_CLEAR_LIPS);
    Seconds(1.6f);
    EXPECT_FALSE(Ticked(ITEM_LIPSTICK_FIRST + 1));
    EXPECT_FALSE(Monster(MONSTER_MAKEOVER_LIPS)->IsGraphicsBoardFulfil());
    EXPECT_TRUE(Ticked(ITEM_BLUSH_FIRST + 1));
    EXPECT_TRUE(Monster(MONSTER_MAKEOVER_BLUSH)->IsGraphicsBoardFulfil());
    // The remover is back on its picture after its wipe, and the lips take another colour.
    EXPECT_EQ(Tool(ITEM_CLEAR_LIPS)->widget()->getOpacity(), 255);
    PaintZone(ITEM_LIPSTICK_FIRST + 6, MONSTER_MAKEOVER_LIPS);
    EXPECT_TRUE(Ticked(ITEM_LIPSTICK_FIRST + 6));
    EXPECT_EQ(TopBoard(MONSTER_MAKEOVER_LIPS), "game/makeover/lips_board_07.png");
}

TEST_F(ShippedMakeover, EarringsPickedInTheMakeoverAreWornInTheDressUp) {
    ShowPage(6);
    PickVariant(ITEM_EARRINGS, 2);
    EXPECT_EQ(Monster(MONSTER_MAKEOVER_EARRINGS)->monster_info()->res_id(), 2100);
    EXPECT_EQ(Monster(MONSTER_DRESSUP_EARRINGS)->monster_info()->res_id(), 2162);
    EXPECT_EQ(Tool(ITEM_DRESSUP_EARRINGS)->item_info()->icon_index(), 2);
    // "None" takes them off in both rooms.
    PickVariant(ITEM_EARRINGS, -1);
    EXPECT_EQ(Monster(MONSTER_MAKEOVER_EARRINGS)->monster_info()->res_id(), -1);
    EXPECT_EQ(Monster(MONSTER_DRESSUP_EARRINGS)->monster_info()->res_id(), -1);
}

TEST_F(ShippedMakeover, AReplayPutsThePensAndWandsBackOnTheirFirstColour) {
    ShowPage(1);
    PickVariant(ITEM_EYELINER_COLOUR, 2);
    PickVariant(ITEM_EYESHADOW_COLOUR, 4);
    ShowPage(2);
    TapTool(ITEM_MASCARA_PINK);
    Seconds(1.2f);
    ASSERT_EQ(Picture(ITEM_EYELINER), "game/makeover/eyeliner_skin_03.png");
    ASSERT_EQ(Picture(ITEM_EYESHADOW), "game/makeover/eyeshadow_skin_05.png");
    ASSERT_EQ(Menu()->change_index(), 2);

    MXGameMenu::GoGameState(GAME_STATE_REWARD);
    Seconds(1.5f);  // the pass shows a while before the child can answer
    MXRuntimeInfo::SharedRuntimeInfo().game_fsm()->HandleEvent(MXGameMenu::GAME_EVENT_REPLAY);
    Seconds(2.5f);
    ASSERT_EQ(GameState(), GAME_STATE_MAKEOVER);
    // What each pen shows is what it paints: the first colour again.
    ShowPage(1);
    const struct {
        int tool, monster;
        const char* skin;
        const char* board;
    } pens[] = {
        {ITEM_EYELINER, MONSTER_MAKEOVER_EYELINER, "eyeliner_skin_01", "eyeliner_board_01"},
        {ITEM_EYESHADOW, MONSTER_MAKEOVER_EYESHADOW, "eyeshadow_skin_01", "eyeshadow_board_01"},
    };
    for (const auto& pen : pens) {
        EXPECT_EQ(Picture(pen.tool), std::string("game/makeover/") + pen.skin + ".png");
        PaintZone(pen.tool, pen.monster);
        EXPECT_EQ(TopBoard(pen.monster), std::string("game/makeover/") + pen.board + ".png");
    }
    ShowPage(2);
    EXPECT_EQ(Menu()->change_index(), 0);
    EXPECT_EQ(Picture(ITEM_MASCARA_1), "skin_mascara_1_black.png");
    PaintZone(ITEM_MASCARA_1, MONSTER_MAKEOVER_LASHES);
    EXPECT_EQ(TopBoard(MONSTER_MAKEOVER_LASHES), "game/makeover/lashes_board_01.png");
}

}  // namespace
