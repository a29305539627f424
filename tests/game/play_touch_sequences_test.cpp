// Touch sequences that used to leave the tool bar stuck or a room wrong, each played as the
// child would: the step hint right after a release, Back with a tool in the hand, the first
// play of a run, a tap tool after a sub-menu pick, tools that hide themselves, touch
// animations and sounds, palettes, the dress-up sub-menu's second tap, a wand held while a
// bottle re-skins it, and the shake that starts a waiting tool.
#include "flow_support.h"

#include "MXData/MXItemInfo.h"
#include "MXData/MXMonsterInfo.h"
#include "MXScene/MXLoading/MXLoadingScreen.h"
#include "MXSound/MXSoundManage.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

using namespace flow_test;
using engine::Vec2;

namespace {

class SpaTouchSequences : public FlowFixture {
protected:
    void BuildSpa(std::vector<ItemRow> extra_items = {}, std::vector<MonsterRow> extra_monsters = {}) {
        std::vector<ItemRow> items = SpaTools();
        items.insert(items.end(), extra_items.begin(), extra_items.end());
        std::vector<MonsterRow> monsters = SpaMonsters();
        monsters.insert(monsters.end(), extra_monsters.begin(), extra_monsters.end());
        Build(items, monsters, SpaSpots());
    }
    // The bar takes a tool again: a press makes it the tool in hand, a release ends the turn.
    void ExpectBarTakesATool(int type) {
        Down(Centre(Tool(type)->widget()));
        EXPECT_EQ(Menu()->select_item(), type);
        EXPECT_EQ(Menu()->current_item(), Tool(type));
        Up();
        Seconds(0.6f);
        EXPECT_EQ(Menu()->select_item(), -1);
        EXPECT_EQ(ItemState(), MXGameMenu::ITEM_STATE_CONTROL);
    }
};

// Next pressed while inactive within 0.5 s of a release makes the released tool jump
// in the middle of its flight home; the flight's landing still ends the turn.
TEST_F(SpaTouchSequences, HintDuringTheFlightHomeLeavesTheBarWorking) {
    BuildSpa();
    DragTool(ITEM_SHAMPOO, {At(kFirstBubble), At(kFirstBubble + 2)});
    Up();
    Frame(3);
    ASSERT_TRUE(Tool(ITEM_SHAMPOO)->IsFlying());
    TapWidget(FrameUI()->next_btn());  // its hint runs 0.25 s later, before the flight lands
    Seconds(1.5f);
    EXPECT_EQ(Menu()->select_item(), -1);
    EXPECT_EQ(Tool(ITEM_SHAMPOO)->widget()->getPosition(), Tool(ITEM_SHAMPOO)->initial_position());
    ExpectBarTakesATool(ITEM_SHAMPOO);
}

// After Back there is no tool in hand, and whatever the monsters or a finger still
// report to the item machine does nothing; a tool held by the other finger goes home.
TEST_F(SpaTouchSequences, BackWithAToolInTheOtherHand) {
    BuildSpa();
    UseTool(ITEM_SHAMPOO, BubblePath(), 2);
    UseTool(ITEM_SHOWER, BubblePath(), 3);
    PressNext();
    ASSERT_EQ(Menu()->cur_progress_index(), 1);
    Seconds(0.5f);

    DragTool(ITEM_HAIR_CONDITIONER, {At(MONSTER_HAIR_CONDITIONER)});
    ASSERT_EQ(Menu()->current_item(), Tool(ITEM_HAIR_CONDITIONER));
    Down(Centre(FrameUI()->back_btn()), 2);
    Up(2);
    Seconds(0.7f);
    EXPECT_EQ(Menu()->cur_progress_index(), 0);
    EXPECT_EQ(Menu()->current_item(), nullptr);
    EXPECT_EQ(Menu()->select_item(), -1);
    EXPECT_EQ(Tool(ITEM_HAIR_CONDITIONER)->widget()->getPosition(), Tool(ITEM_HAIR_CONDITIONER)->initial_position());
    MoveFinger(At(MONSTER_HAIR_CONDITIONER) + Vec2(40, 0));
    Up();
    EXPECT_EQ(Tool(ITEM_HAIR_CONDITIONER)->widget()->getPosition(), Tool(ITEM_HAIR_CONDITIONER)->initial_position());
    for (int event : {ITEM_EVENT_HIT_COMPLETE, ITEM_EVENT_MONSTER_HIT_ANI_END, ITEM_EVENT_TOUCH_ENDED,
                      ITEM_EVENT_DIRECT_TRIGGER, ITEM_EVENT_GO_TRIGGER, ITEM_EVENT_REFRESH_ANI_BONE,
                      ITEM_EVENT_PLATE_OUT, ITEM_EVENT_TAKE_AWAY, ITEM_EVENT_HIT_COMPLETE_HOME})
        MXGameMenu::SendItemEvent(event);
    Frame(2);
    EXPECT_EQ(ItemState(), MXGameMenu::ITEM_STATE_CONTROL);
    ExpectBarTakesATool(ITEM_SHAMPOO);
}

// Two fingers on two tools, taps on a tool flying home, taps during a world's fade: the bar
// keeps one tool in hand at a time and can always take the next one.
TEST_F(SpaTouchSequences, SecondFingersAndRepeatedTapsNeverStickTheBar) {
    BuildSpa();
    Down(Centre(Tool(ITEM_SHAMPOO)->widget()), 1);
    Down(Centre(Tool(ITEM_SHOWER)->widget()), 2);
    EXPECT_EQ(Menu()->select_item(), ITEM_SHAMPOO);
    Up(2);  // the other finger's release does not end the shampoo's turn
    EXPECT_EQ(Menu()->select_item(), ITEM_SHAMPOO);
    MoveFinger(At(kFirstBubble), 1);
    EXPECT_EQ(MonsterState(kFirstBubble), MONSTER_STATE_IDLE);
    Up(1);
    // Taps while it flies home change nothing; the landing ends the turn once.
    TapTool(ITEM_SHAMPOO);
    TapTool(ITEM_SHAMPOO);
    Seconds(0.6f);
    EXPECT_EQ(Menu()->select_item(), -1);
    ExpectBarTakesATool(ITEM_SHAMPOO);
}

// A tool that makes its target appear and then hides itself (57 with 71) stops its
// touch sound, and the page set-up that shows it brings it back whole.
TEST_F(SpaTouchSequences, AToolThatHidItselfComesBack) {
    BuildSpa({{.type = ITEM_TOWEL, .targets = "{47}", .events = "[{57}.{71}]", .sounds = "{101,-1,-1,-1}"}},
             {{.type = MONSTER_DRY_HAIR}});
    ASSERT_TRUE(Tool(ITEM_HAIR_DRYER)->CheckItemFulfil());  // the dry hair is out: the towel may go
    DragTool(ITEM_TOWEL, {At(MONSTER_TOWEL)});
    EXPECT_EQ(MonsterState(MONSTER_TOWEL), MONSTER_STATE_IDLE);
    EXPECT_FALSE(Tool(ITEM_TOWEL)->widget()->isVisible());
    EXPECT_EQ(Menu()->select_item(), -1);
    EXPECT_EQ(MXSoundManage::sharedInstance().current_effect(), 0u);
    Up();
    Menu()->SpaFlipOver(1);
    EXPECT_TRUE(Tool(ITEM_TOWEL)->widget()->isVisible());
    EXPECT_EQ(Tool(ITEM_TOWEL)->widget()->getOpacity(), 255);
    ExpectBarTakesATool(ITEM_SHAMPOO);
}

// A touch animation without a release animation gives the picture back when
// the tool lands; the looping touch sound is the one the release stops.
TEST_F(SpaTouchSequences, TouchAnimationAndSoundEndWithTheRelease) {
    BuildSpa({{.type = ITEM_SHAMPOO, .targets = BubbleClasses(), .sounds = "{101,-1,-1,-1}", .anis = "{911,0,0,0}"}});
    GameItemWidget* shampoo = Tool(ITEM_SHAMPOO);
    ASSERT_NE(shampoo->armature(), nullptr);
    DragTool(ITEM_SHAMPOO, {At(kFirstBubble)});
    EXPECT_EQ(shampoo->widget()->getOpacity(), 0);
    EXPECT_TRUE(shampoo->armature()->isVisible());
    const unsigned touch_sound = MXSoundManage::sharedInstance().current_effect();
    EXPECT_NE(touch_sound, 0u);
    Seconds(0.5f);  // the touch movement ends while held: no movement of an empty slot is matched
    EXPECT_EQ(MonsterState(kFirstBubble), MONSTER_STATE_IDLE);
    Up();
    Seconds(0.6f);
    EXPECT_EQ(shampoo->widget()->getOpacity(), 255);
    EXPECT_FALSE(shampoo->armature()->isVisible());
    EXPECT_EQ(MXSoundManage::sharedInstance().current_effect(), 0u);
    bool stopped = false;
    for (const engine::AudioCall& call : audio->calls())
        if (call.op == "stopEffect" && call.id == touch_sound) stopped = true;
    EXPECT_TRUE(stopped);
}

// A row with an event no tool knows, or a target that is not on the play screen, logs one line
// each; the tool still does the rest of what its row says.
TEST_F(SpaTouchSequences, BrokenRowsLogOnceAndTheToolStillWorks) {
    engine::LogCapture log;
    BuildSpa({{.type = ITEM_SHAMPOO, .targets = BubbleClasses().insert(1, "150,"), .events = "[{99}]",
               .sounds = "{101,-1,-1,-1}"},
              {.type = ITEM_HAIR_CONDITIONER, .events = "[{60}.{60,46,0}]"}});
    EXPECT_EQ(log.count(engine::formatString(GameItemWidget::kUnknownEventLine, ITEM_SHAMPOO, 99)), 1);
    EXPECT_GE(log.count(engine::formatString(GameItemWidget::kMissingTargetLine, ITEM_SHAMPOO, 150)), 1);
    UseTool(ITEM_SHAMPOO, BubblePath(), 2);
    EXPECT_TRUE(Tool(ITEM_SHAMPOO)->fulfilled());
    // A painting row without its monster is skipped; the good row still paints.
    UseTool(ITEM_SHOWER, BubblePath(), 3);
    PressNext();
    Seconds(0.5f);
    const Vec2 c = At(MONSTER_HAIR_CONDITIONER);
    UseTool(ITEM_HAIR_CONDITIONER, Along({c + Vec2(-95, 0), c + Vec2(95, 0)}, 45));
    EXPECT_TRUE(Tool(ITEM_HAIR_CONDITIONER)->fulfilled());
}

// Through the real loading screen, the menu is built right after the play content,
// so the game flow's reset (state 0) has run before the first room is asked for.
class FirstPlay : public FlowFixture {};

TEST_F(FirstPlay, TheResetRunsBeforeTheFirstRoom) {
    WriteContent(SpaTools(), SpaMonsters(), SpaSpots());
    MXRuntimeInfo::SharedRuntimeInfo().set_first_load(true);
    MXSceneManager::SharedSceneManager().GoToLoadingScreen();
    for (int i = 0; i < 240 && MXSceneManager::SharedSceneManager().screen() != 2; ++i) Frame();
    Seconds(1.2f);
    ASSERT_EQ(MXSceneManager::SharedSceneManager().screen(), 2);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(GameState(), GAME_STATE_RESET);
    // The reset's work: every tool knows its targets, the bars are hidden.
    EXPECT_EQ(Tool(ITEM_SHAMPOO)->trigger_targets().size(), 20u);
    EXPECT_FALSE(Menu()->item_menu()->isVisible());
    MXRuntimeInfo::SharedRuntimeInfo().set_current_role(ROLE_PRINCESS_1);
    GoToRoom(GAME_STATE_SPA);
    UseTool(ITEM_SHAMPOO, BubblePath(), 2);
    EXPECT_TRUE(Tool(ITEM_SHAMPOO)->fulfilled());
}

// ---- the makeover -------------------------------------------------------------------------------

class MakeoverTouchSequences : public FlowFixture {
protected:
    static ItemRow Dressing(int type, int monster, const char* icons) {
        return {.type = type,
                .targets = "{" + std::to_string(monster + 1) + "}",
                .events = "[{58}.{59}.{61}.{64,-1}]",
                .icons = icons};
    }
};

// A tap tool (58 without a sub-menu) is never dressed with the variant index a
// sub-menu pick left behind.
TEST_F(MakeoverTouchSequences, ATapToolIsNotDressedWithALeftOverVariant) {
    Build({Dressing(ITEM_COMB, MONSTER_MAKEOVER_HAIR, "{108,109,110}"),
           Dressing(ITEM_EYE_COLOUR, MONSTER_MAKEOVER_EYES, "{108,109,110}"),
           {.type = ITEM_CLEAR_EYES, .targets = "{80}", .events = "[{58}]", .icons = "{108,109}"}},
          {{.type = MONSTER_MAKEOVER_HAIR, .events = "[{11}]"},
           {.type = MONSTER_MAKEOVER_EYES, .events = "[{11}]"},
           {.type = MONSTER_MAKEOVER_EYELINER, .events = "[{11}]"}},
          {{MONSTER_MAKEOVER_HAIR, 300, 560}, {MONSTER_MAKEOVER_EYES, 300, 600}, {MONSTER_MAKEOVER_EYELINER, 300, 630}},
          GAME_STATE_MAKEOVER);
    PickVariant(ITEM_COMB, 1);
    PickVariant(ITEM_EYE_COLOUR, 1);
    ASSERT_EQ(Menu()->sub_item_index(), 1);
    PressNext();
    Seconds(1);
    ASSERT_TRUE(Tool(ITEM_CLEAR_EYES)->widget()->isVisible());  // page 1 shows its remover
    Down(Centre(Tool(ITEM_CLEAR_EYES)->widget()));
    EXPECT_EQ(Menu()->sub_item_index(), -1);
    Up();
    Seconds(0.8f);
    EXPECT_EQ(Monster(MONSTER_MAKEOVER_EYELINER)->monster_info()->res_id(), -1);
    EXPECT_EQ(Tool(ITEM_CLEAR_EYES)->item_info()->icon_index(), -1);
    EXPECT_EQ(Menu()->select_item(), -1);
}

// A palette (62) always has a colour: no undress cell, and a default of "none" puts
// the first colour on the tool it serves.
TEST_F(MakeoverTouchSequences, APaletteAlwaysHasAColour) {
    Build({{.type = ITEM_EYELINER_COLOUR, .events = "[{58}.{59}.{62,25}.{64,-1}]", .icons = "{25,26,27}"},
           {.type = ITEM_EYELINER}},
          {}, {}, GAME_STATE_MAKEOVER);
    auto* pen = static_cast<engine::ui::ImageView*>(Tool(ITEM_EYELINER)->widget());
    EXPECT_EQ(pen->getTextureFile(), "game/makeover/eyeliner_skin_01.png");
    TapTool(ITEM_EYELINER_COLOUR);
    Seconds(0.6f);
    EXPECT_EQ(Menu()->sub_menu_list()->getChildrenCount(), 3u);
    EXPECT_EQ(Menu()->GetCurSubItem(-1), nullptr);
    PickVariant(ITEM_EYELINER_COLOUR, 2);
    EXPECT_EQ(pen->getTextureFile(), "game/makeover/eyeliner_skin_03.png");
    EXPECT_TRUE(Menu()->item_menu()->isEnabled());
}

// A wand the child already holds is not pulled home by the bottle's re-skin.
TEST_F(MakeoverTouchSequences, AHeldWandStaysInTheHandWhileABottleReskinsIt) {
    Build({{.type = ITEM_MASCARA_RED, .events = "[{58}.{63,31,0}.{63,32,0}]"},
           {.type = ITEM_MASCARA_1, .events = "[{68,82,0,1013}]"},
           {.type = ITEM_MASCARA_2, .events = "[{68,82,0,1013}]"}},
          {}, {}, GAME_STATE_MAKEOVER);
    TapTool(ITEM_MASCARA_RED);
    EXPECT_EQ(Menu()->change_index(), 1);
    Seconds(0.1f);
    const Vec2 grip = Centre(Tool(ITEM_MASCARA_1)->widget());
    Down(grip);
    MoveFinger(grip + Vec2(0, 200));
    Seconds(0.8f);  // both wands have had their turn (0.51 s and 0.71 s)
    EXPECT_NE(Tool(ITEM_MASCARA_1)->widget()->getPosition(), Tool(ITEM_MASCARA_1)->initial_position());
    EXPECT_EQ(Tool(ITEM_MASCARA_2)->widget()->getPosition(), Tool(ITEM_MASCARA_2)->initial_position());
    Up();
    Seconds(0.6f);
    EXPECT_EQ(Tool(ITEM_MASCARA_1)->widget()->getPosition(), Tool(ITEM_MASCARA_1)->initial_position());
}

// ---- the dress-up ---------------------------------------------------------------------------------

class DressupTouchSequences : public FlowFixture {};

// A tap on the tool closes its sub-menu only while it shows; once a tap elsewhere
// closed it, the next tap on the tool opens it again.
TEST_F(DressupTouchSequences, TheSecondTapClosesOnlyAnOpenSubMenu) {
    Build({{.type = ITEM_DRESSUP_CLOTHES, .targets = "{89}", .events = "[{58}.{59}.{61}.{64,-1}]", .icons = "{108,109}"}},
          {{.type = MONSTER_DRESSUP_CLOTHES, .events = "[{11}]"}}, {{MONSTER_DRESSUP_CLOTHES, 300, 400}},
          GAME_STATE_DRESSUP);
    TapTool(ITEM_DRESSUP_CLOTHES);
    Seconds(0.1f);
    // A tap on the menu layer while the sub-menu is still fading in leaves it.
    TapAt(Vec2(320, 500));
    Seconds(0.3f);
    ASSERT_TRUE(Menu()->IsSubMenuShown());
    TapAt(Vec2(320, 500));
    Seconds(0.3f);
    ASSERT_FALSE(Menu()->sub_menu()->isVisible());
    TapTool(ITEM_DRESSUP_CLOTHES);
    Seconds(0.3f);
    EXPECT_TRUE(Menu()->IsSubMenuShown());
    TapTool(ITEM_DRESSUP_CLOTHES);
    Seconds(0.3f);
    EXPECT_FALSE(Menu()->sub_menu()->isVisible());
    EXPECT_EQ(Menu()->current_item(), nullptr);
}

// ---- the shake ------------------------------------------------------------------------------------

// A tool that jumps onto its target and waits (4) for a shake (55): the accelerometer is on only
// while it waits, a swing of the device's y starts its work, and the tool goes home when the hit
// is done (8).
TEST_F(MakeoverTouchSequences, AShakeStartsAWaitingTool) {
    Build({{.type = ITEM_COMB, .targets = "{78}", .events = "[{4}.{55}.{8}]"}}, {},
          {{MONSTER_MAKEOVER_HAIR, 300, 500}}, GAME_STATE_MAKEOVER);
    ASSERT_FALSE(engine::Device::isAccelerometerEnabled());
    DragTool(ITEM_COMB, {At(MONSTER_MAKEOVER_HAIR) + Vec2(0, 90), At(MONSTER_MAKEOVER_HAIR)});
    Frame(2);
    EXPECT_EQ(ItemState(), MXGameMenu::ITEM_STATE_OPERATION);
    EXPECT_TRUE(engine::Device::isAccelerometerEnabled());
    Up();
    Seconds(0.6f);  // it has flown onto the hair and waits there
    EXPECT_EQ(Tool(ITEM_COMB)->target(), MONSTER_MAKEOVER_HAIR);
    EXPECT_NE(Tool(ITEM_COMB)->widget()->getPosition(), Tool(ITEM_COMB)->initial_position());
    auto sample = [](double y, double t) {
        engine::Acceleration a;
        a.y = y;
        a.timestamp = t;
        Events().dispatchAcceleration(a);
        Frame();
    };
    sample(0.1, 1);
    sample(0.7, 2);  // not far enough from the first sample
    EXPECT_EQ(ItemState(), MXGameMenu::ITEM_STATE_OPERATION);
    sample(1.2, 3);
    Frame(2);
    EXPECT_EQ(Monster(MONSTER_MAKEOVER_HAIR)->current_state_id(), MONSTER_STATE_GONE);
    EXPECT_FALSE(engine::Device::isAccelerometerEnabled());
    EXPECT_FALSE(Menu()->shake_listening());
    Seconds(0.6f);
    EXPECT_EQ(ItemState(), MXGameMenu::ITEM_STATE_CONTROL);
    EXPECT_EQ(Tool(ITEM_COMB)->widget()->getPosition(), Tool(ITEM_COMB)->initial_position());
    EXPECT_EQ(Menu()->select_item(), -1);
}

// Found by monkey play: leaving the play world and coming back moves the menu's root, whose
// clean-up takes the play area's touch listener along; the menu must not reach for it when it goes
// (a read of freed memory: the sanitizer build catches it).
TEST_F(SpaTouchSequences, TheMenuGoesSafelyAfterTheWorldWasLeftAndEntered) {
    BuildSpa();
    for (int round = 0; round < 2; ++round) {
        MXSceneManager::SharedSceneManager().GoToHomePageScreen();
        Seconds(1.2f);
        MXSceneManager::SharedSceneManager().GoToGameScreen();
        Seconds(1.2f);
    }
    MXLayoutManager::SharedLayoutManager().RemoveLayout(LAYOUT_GAME_MENU);
    EXPECT_EQ(MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_MENU), nullptr);
}

}  // namespace
