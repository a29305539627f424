// The level pass on the shipped game: which button leads on after each room and where it
// leads, the replay into the room just left (from its first step), one answer for two quick
// taps, the leave question after the photograph room (declined, then accepted), the panel
// drawn over each room; and the photograph room entered again through the pass starting over
// at its first scene.
#include <gtest/gtest.h>

#include "MXData/GameStringTbl.h"
#include "MXScene/MXBackground/MXGameBackground.h"
#include "MXSound/MXSoundManage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "photo_support.h"
#include "world_pictures.h"

using namespace photo_test;
using engine::Vec2;

namespace {

constexpr float kRevealed = 1.0f;  // the panel has bounced in and its buttons have spun in
constexpr float kAnswered = 1.5f;  // a button's squash, the panel's bounce out and the 0.1 s after

class LevelPassTest : public PlayWorldFixture {
protected:
    // The room played to its end: the flow machine in the reward state, the panel revealed.
    void FinishRoom(int room) {
        EnterPlay(room);
        GoState(GAME_STATE_REWARD);
        Seconds(kRevealed);
    }
    static std::vector<std::string> ShownButtons() {
        std::vector<std::string> shown;
        for (int tag = 0; tag < MXGamePass::kNextCount; ++tag)
            if (Pass()->next_btn(tag)->isVisible()) shown.push_back(Pass()->next_btn(tag)->getName());
        return shown;
    }
};

TEST_F(LevelPassTest, EachFinishedRoomOffersItsNextRoomAndLeadsThere) {
    struct Case {
        int room;
        const char* button;
        int leads_to;
    };
    for (const Case& c : {Case{GAME_STATE_SPA, "Button_makeover", GAME_STATE_MAKEOVER},
                          Case{GAME_STATE_MAKEOVER, "Button_dressup", GAME_STATE_DRESSUP},
                          Case{GAME_STATE_DRESSUP, "Button_photograph", GAME_STATE_PHOTOGRAPH}}) {
        SCOPED_TRACE(c.button);
        FinishRoom(c.room);
        ASSERT_TRUE(Pass()->IsShowGamePass());
        EXPECT_TRUE(Pass()->bg()->isVisible());
        EXPECT_TRUE(Pass()->reset_btn()->isVisible());
        EXPECT_FLOAT_EQ(Pass()->reset_btn()->getScaleX(), 1);
        EXPECT_EQ(ShownButtons(), std::vector<std::string>{c.button});

        TapOn(Pass()->NextButtonAfter(c.room));
        Seconds(kAnswered);
        EXPECT_FALSE(Pass()->IsShowGamePass());
        EXPECT_EQ(GameState(), c.leads_to);
        MXSceneManager::SharedSceneManager().GoToHomePageScreen();
        Seconds(1.5f);
    }
}

TEST_F(LevelPassTest, TheRoomChoiceFollowsOnlyThePhotographRoomAndNoRoomNoNextButton) {
    FinishRoom(GAME_STATE_PHOTOGRAPH);
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{"Button_select"});
    MXSceneManager::SharedSceneManager().GoToHomePageScreen();
    Seconds(1.5f);

    // The reward state straight after a reset: a replay, and nothing to lead on to.
    FinishRoom(GAME_STATE_RESET);
    EXPECT_TRUE(Pass()->reset_btn()->isVisible());
    EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(LevelPassTest, ReplayGoesBackIntoTheRoomFromItsFirstStepAndTwoQuickTapsAnswerOnce) {
    EnterPlay(GAME_STATE_SPA);
    for (int step = 0; step < 3; ++step) {
        Menu()->spaMenuActionLeft();
        Menu()->StepCurProgressIndex();
    }
    Seconds(0.6f);
    ASSERT_EQ(Menu()->cur_progress_index(), 3);
    GoState(GAME_STATE_REWARD);
    Seconds(kRevealed);

    // Replay and next in the same moment: the first one answers, the other is not heard.
    TapOn(Pass()->reset_btn());
    TapOn(Pass()->next_btn(MXGamePass::TAG_MAKEOVER));
    Seconds(kAnswered);
    EXPECT_FALSE(Pass()->IsShowGamePass());
    EXPECT_EQ(GameState(), GAME_STATE_SPA);
    Seconds(2.5f);
    EXPECT_EQ(GameState(), GAME_STATE_SPA);
    EXPECT_EQ(Menu()->cur_progress_index(), 0);

    // The panel of the next finish listens again.
    GoState(GAME_STATE_REWARD);
    Seconds(kRevealed);
    TapOn(Pass()->next_btn(MXGamePass::TAG_MAKEOVER));
    Seconds(kAnswered);
    EXPECT_EQ(GameState(), GAME_STATE_MAKEOVER);
}

TEST_F(LevelPassTest, DecliningTheLeaveQuestionKeepsThePanelAndYesGoesToTheRoomChoice) {
    FinishRoom(GAME_STATE_PHOTOGRAPH);
    engine::ui::Button* select = Pass()->next_btn(MXGamePass::TAG_SELECT);
    TapOn(select);
    Seconds(1.0f);
    ASSERT_TRUE(Box()->IsShowMsg());
    EXPECT_EQ(Box()->msg_text()->getString(), GameStringTbl::SharedGameStringTbl().str(MXGamePass::kLeaveString));
    // The panel waits behind the question, moved away meanwhile as a native advert might.
    Pass()->bg()->setPosition(Vec2(0, 0));

    TapOn(Box()->no_btn());
    Seconds(1.0f);
    EXPECT_FALSE(Box()->IsShowMsg());
    EXPECT_TRUE(Pass()->IsShowGamePass());
    EXPECT_TRUE(select->isVisible());
    const engine::Size& size = Pass()->root()->getContentSize();
    EXPECT_EQ(Pass()->bg()->getPosition(), Vec2(size.width / 2, size.height / 2 + MXGamePass::kBgRise));
    EXPECT_EQ(GameState(), GAME_STATE_REWARD);
    EXPECT_EQ(MXSceneManager::SharedSceneManager().screen(), SCREEN_PLAY);

    // Asked again, yes: the room choice, with the frame's room buttons put away.
    TapOn(select);
    Seconds(1.0f);
    ASSERT_TRUE(Box()->IsShowMsg());
    TapOn(Box()->yes_btn());
    Seconds(2.5f);
    EXPECT_EQ(MXSceneManager::SharedSceneManager().screen(), SCREEN_ROOM_SELECT);
    EXPECT_FALSE(Pass()->IsShowGamePass());
    for (engine::ui::Widget* w : {MenuFrameUI()->next_btn(), MenuFrameUI()->done_btn(), MenuFrameUI()->back_btn(),
                                  MenuFrameUI()->scene_btn(), MenuFrameUI()->take_camera_btn()})
        EXPECT_FALSE(w->isVisible()) << w->getName();
}

TEST_F(LevelPassTest, ThePhotographRoomEnteredAgainStartsAtItsFirstScene) {
    EnterPlay(GAME_STATE_PHOTOGRAPH);
    auto* bg = Logic<MXGameBackground>(LAYOUT_GAME_BACKGROUND);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(MenuFrameUI()->scene_index(), 0);
    EXPECT_EQ(bg->bg_id(), UI_BG_PHOTO_1);
    for (int k = 1; k <= 2; ++k) {
        TapOn(MenuFrameUI()->scene_btn());
        Seconds(3.8f);  // the squash, the princess out and in again, then the button listens again
        EXPECT_EQ(MenuFrameUI()->scene_index(), k);
    }
    EXPECT_EQ(bg->bg_id(), UI_BG_PHOTO_1 + 2);

    // Out through a dressed princess and the pass's photograph button, in the same run.
    GoState(GAME_STATE_DRESSUP);
    Seconds(2.0f);
    GoState(GAME_STATE_REWARD);
    Seconds(kRevealed);
    TapOn(Pass()->next_btn(MXGamePass::TAG_PHOTOGRAPH));
    Seconds(kAnswered + 2.5f);
    ASSERT_EQ(GameState(), GAME_STATE_PHOTOGRAPH);
    EXPECT_EQ(MenuFrameUI()->scene_index(), 0);
    EXPECT_EQ(bg->bg_id(), UI_BG_PHOTO_1);
    EXPECT_EQ(MXSoundManage::sharedInstance().playing_music_id(), AUDIO_MUSIC_PHOTO_1);
}

using LevelPassPictureTest = world_pictures::WithPictures<LevelPassTest>;

TEST_F(LevelPassPictureTest, ThePanelIsDrawnOverEachRoom) {
    for (int room : {GAME_STATE_SPA, GAME_STATE_MAKEOVER, GAME_STATE_DRESSUP, GAME_STATE_PHOTOGRAPH}) {
        SCOPED_TRACE(room);
        EnterPlay(room);
        engine::Image bare = Shoot("pass_room_" + std::to_string(room));
        GoState(GAME_STATE_REWARD);
        Seconds(kRevealed);
        engine::Image shown = Shoot("pass_over_room_" + std::to_string(room));
        // The crown in the middle of the panel and the face of the button that leads on.
        const Vec2 crown = Pass()->bg()->convertToWorldSpace(Vec2(270, 280));
        EXPECT_TRUE(world_pictures::Differs(world_pictures::At(shown, crown.x, crown.y), world_pictures::At(bare, crown.x, crown.y)));
        if (engine::ui::Button* next = Pass()->NextButtonAfter(room)) {
            const Vec2 face = next->convertToWorldSpaceAR(Vec2(0, -20));
            EXPECT_TRUE(world_pictures::Differs(world_pictures::At(shown, face.x, face.y), world_pictures::At(bare, face.x, face.y)));
        }
        MXSceneManager::SharedSceneManager().GoToHomePageScreen();
        Seconds(1.5f);
    }
}

}  // namespace
