// The menu frame built from its shipped layout in the play world: the purse, the fold at every
// entry, the pop-out menu, each button acting on its own tag, leaving for home, the photo
// scenes, the camera and done button, the arrows, the coin counter and the gift icon.
#include <gtest/gtest.h>

#include <climits>

#include "MXData/GameStringTbl.h"
#include "MXData/MXSaveManage.h"
#include "MXSound/MXSoundManage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"
#include "menus_support.h"

using namespace menus_test;
using engine::Vec2;

namespace {

class MenuFrameTest : public MenuFixture {
protected:
    // The world has to be shown before the lookup, since Frame() finds the logic through its built
    // layout. The pointer is fetched once and used across later world changes, the trip to the
    // home page included.
    void SetUp() override {
        MenuFixture::SetUp();
        ShowWorld(&MXSceneManager::GoToGameScreen);
        frame = Frame();
        ASSERT_NE(frame, nullptr);
    }
    // Squash, then the buttons fly out, fade in and settle.
    void OpenMenu() {
        // 1.5 s is 90 frames, enough for the buttons to be in place and taking touches. The ASSERT
        // below leaves only this helper, so a caller goes on after a failure here.
        Tap(frame->menu_btn());
        Run(1.5f);
        ASSERT_TRUE(frame->menu_open());
    }
    // The buttons that share the menu button's position and have opacity 0 while folded. The scene
    // button is left out because it rests at its own place, and the more button because it stays
    // hidden even in the open menu.
    std::vector<engine::ui::Widget*> Folding() const {
        return {frame->map_btn(), frame->sound_on_btn(), frame->sound_off_btn(), frame->camera_btn()};
    }
    // The default of -1 tells a purse that was never saved from one saved as 0.
    static int Coins() { return MXSaveManage::sharedInstance().getIntSave(SAVE_ID_GAME_COINS, -1); }

    MXMenuFrame* frame = nullptr;
};

// An update either saves the new total, capped at 999999, and returns true, or returns false with
// the save and the label untouched. With 999995 saved, a gain of 10 would make 1000005 and is
// stored as 999999. Adding INT_MAX to 5 does not fit an int, so that row fails if the sum is made
// in plain int before the cap.
TEST_F(MenuFrameTest, PurseStopsAt999999AndRefusesToGoBelowZero) {
    struct Case {
        const char* name;
        int saved;
        bool shown_before;  // "init_text": a gain has been shown already
        int delta;
        bool ok;
        int saved_after;
        const char* text;
    };
    // In the first row 20 is saved at once while the label still reads "0", because "init_text"
    // was false; the later set_game_coin call then shows "20". Every update must leave that flag
    // true, the refused one too.
    const Case cases[] = {
        {"the very first gain still shows 0", 0, false, 20, true, 20, "0"},
        {"later gains show the total", 20, true, 5, true, 25, "25"},
        {"a cost", 100, true, -40, true, 60, "60"},
        {"down to exactly nothing", 40, true, -40, true, 0, "0"},
        {"not enough coins", 30, true, -50, false, 30, "30"},
        {"the purse is full", 999995, true, 10, true, 999999, "999999"},
        {"no overflow", 5, true, INT_MAX, true, 999999, "999999"},
    };
    MXMessageBoxScreen* box = Box();
    auto* shop = Logic<FakeShop>(LAYOUT_SHOP);
    auto* menu = Logic<FakeGameMenu>(LAYOUT_GAME_MENU);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row writes its own purse and flag, as the row before has changed both.
        MXSaveManage::sharedInstance().setIntSave(SAVE_ID_GAME_COINS, c.saved);
        Store().setBoolForKey("init_text", c.shown_before);
        // Brings the label in line with the purse just written. The refused row needs this: its
        // label must still read "30" after the cost is turned down, not the text of an earlier
        // row.
        frame->set_game_coin();
        shop->entered.clear();
        EXPECT_EQ(frame->update_game_coin(c.delta), c.ok);
        EXPECT_EQ(Coins(), c.saved_after);
        EXPECT_EQ(frame->coin_text()->getString(), c.text);
        EXPECT_TRUE(Store().getBoolForKey("init_text", false));
        if (c.ok) {
            EXPECT_FALSE(box->IsShowMsg());
            frame->set_game_coin();
            EXPECT_EQ(frame->coin_text()->getString(), std::to_string(c.saved_after));
            continue;
        }
        // Refused: the dialog says so, and its OK opens the shop on its coin page.
        ASSERT_TRUE(box->IsShowMsg());
        EXPECT_TRUE(box->ok_btn()->isVisible());
        EXPECT_FALSE(box->no_btn()->isVisible());
        EXPECT_EQ(BoxText(), GameStringTbl::SharedGameStringTbl().str(MXMenuFrame::kNoCoinsString));
        // The comparison above would also pass with two empty strings, so the text is checked to
        // be there.
        EXPECT_FALSE(BoxText().empty());
        Run(1.0f);
        Tap(box->ok_btn());
        EXPECT_TRUE(shop->entered.empty());  // after the bounce-out
        Run(0.5f);
        EXPECT_FALSE(box->IsShowMsg());
        // Comparing the whole list checks the arguments and that the shop was entered exactly
        // once.
        EXPECT_EQ(shop->entered, (std::vector<std::pair<bool, int>>{{true, 0}}));
        // This way into the shop leaves the game menu's sub menu alone, unlike a press on the coin
        // counter, which hides it.
        EXPECT_EQ(menu->sub_menu_hidden, 0);
    }

    // Without a dialog the cost is still refused, with the assertion line.
    MXLayoutManager::SharedLayoutManager().RemoveLayout(LAYOUT_MESSAGE_BOX);
    engine::LogCapture log;
    // The cost is larger than the purse can ever hold, so it is refused whatever the last row left
    // saved.
    EXPECT_FALSE(frame->update_game_coin(-2000000));
    // The expected text stops before the number, so moving code within the source file does not
    // break the test.
    EXPECT_TRUE(log.contains("Classes/MXScene/MXMenu/MXMenuFrameScreen function:update_game_coin line:"));
}

// The menu is opened before the world is entered again. On a frame that was already folded the
// checks would pass even if entry folded nothing.
TEST_F(MenuFrameTest, EveryEntryFoldsTheMenuWithItsButtonsOutOfTouch) {
    // Written straight to the save with no set_game_coin call, so the "1250" read at the end shows
    // that entry refreshes the label from the save.
    MXSaveManage::sharedInstance().setIntSave(SAVE_ID_GAME_COINS, 1250);
    OpenMenu();
    for (engine::ui::Widget* w : Folding()) {
        EXPECT_TRUE(w->isEnabled()) << w->getName();
        EXPECT_EQ(w->getOpacity(), 255) << w->getName();
    }
    EXPECT_EQ(frame->map_btn()->getPosition(), Vec2(70, 550));

    ShowWorld(&MXSceneManager::GoToGameScreen);
    EXPECT_FALSE(frame->menu_open());
    // The folded place is read from the menu button rather than written as numbers, because what
    // counts is that the other buttons lie exactly on it.
    const Vec2 fold = frame->menu_btn()->getPosition();
    EXPECT_TRUE(frame->menu_btn()->isVisible());
    EXPECT_TRUE(frame->menu_btn()->isEnabled());
    EXPECT_FALSE(frame->close_btn()->isVisible());
    EXPECT_FALSE(frame->close_btn()->isEnabled());
    for (engine::ui::Widget* w : Folding()) {
        EXPECT_EQ(w->getPosition(), fold) << w->getName();
        EXPECT_EQ(w->getOpacity(), 0) << w->getName();
        // Being invisible is not enough: these buttons lie right under the player's finger on the
        // menu button, and one still enabled could take that tap.
        EXPECT_FALSE(w->isEnabled()) << w->getName();
    }
    EXPECT_FALSE(frame->more_btn()->isVisible());
    EXPECT_FALSE(frame->more_btn()->isEnabled());
    EXPECT_FALSE(frame->scene_btn()->isVisible());  // not the photo room
    EXPECT_FALSE(frame->take_camera_btn()->isVisible());
    for (engine::ui::Widget* w : {frame->done_btn(), frame->next_btn(), frame->back_btn()}) EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(frame->coin_bg()->isVisible());
    EXPECT_EQ(frame->coin_text()->getString(), "1250");

    // A tap there is the menu button's: the menu opens, nothing asks to leave.
    Tap(frame->menu_btn());
    // The map button's action raises the leave dialog within this same time, so a hidden dialog
    // shows that the tap did not reach it.
    Run(0.65f);
    EXPECT_TRUE(frame->menu_open());
    EXPECT_FALSE(Box()->IsShowMsg());
}

// Follows one opening along its timeline: at 0.65 s the close button has replaced the menu button
// but is still off, at 1.15 s it takes touches, and at 1.55 s the others are in their slots.
// Closing is then checked from the tap to the fold.
TEST_F(MenuFrameTest, MenuOpensAndClosesWithItsButtonsOffWhileTheyMove) {
    auto all = [&] {
        std::vector<engine::ui::Widget*> w = Folding();
        for (engine::ui::Widget* x : {frame->menu_btn(), frame->close_btn(), frame->scene_btn(), frame->more_btn()}) w.push_back(x);
        return w;
    };
    Tap(frame->menu_btn());
    // Checked before any frame has run: the tap itself must switch everything off, or a second tap
    // could start another move on top of this one.
    for (engine::ui::Widget* w : all()) EXPECT_FALSE(w->isEnabled()) << w->getName();
    Run(0.65f);
    EXPECT_FALSE(frame->menu_btn()->isVisible());
    EXPECT_TRUE(frame->close_btn()->isVisible());
    EXPECT_FALSE(frame->close_btn()->isEnabled());  // still settling
    Run(0.5f);
    EXPECT_TRUE(frame->close_btn()->isEnabled());
    EXPECT_FALSE(frame->menu_btn()->isEnabled());
    EXPECT_FALSE(frame->more_btn()->isEnabled());
    Run(0.4f);
    // The open slots form a column 120 units apart, from y 550 down to 190.
    const std::pair<engine::ui::Widget*, Vec2> open[] = {{frame->map_btn(), {70, 550}},
                                                         {frame->sound_on_btn(), {70, 430}},
                                                         {frame->camera_btn(), {70, 310}},
                                                         {frame->scene_btn(), {70, 190}}};
    for (const auto& [w, pos] : open) {
        EXPECT_EQ(w->getPosition(), pos) << w->getName();
        EXPECT_EQ(w->getOpacity(), 255) << w->getName();
        EXPECT_TRUE(w->isEnabled()) << w->getName();
    }
    EXPECT_FALSE(frame->more_btn()->isVisible());  // faded "in", still hidden

    Tap(frame->close_btn());
    for (engine::ui::Widget* w : all()) EXPECT_FALSE(w->isEnabled()) << w->getName();
    Run(1.3f);
    EXPECT_FALSE(frame->menu_open());
    EXPECT_TRUE(frame->menu_btn()->isVisible());
    EXPECT_TRUE(frame->menu_btn()->isEnabled());
    for (engine::ui::Widget* w : Folding()) {
        EXPECT_EQ(w->getPosition(), frame->menu_btn()->getPosition()) << w->getName();
        EXPECT_EQ(w->getOpacity(), 0) << w->getName();
        EXPECT_FALSE(w->isEnabled()) << w->getName();
    }
    // When closed, the scene button stops one slot above its open place, 190 + 120 = 310, instead
    // of going to the menu button.
    EXPECT_EQ(frame->scene_btn()->getPosition(), Vec2(70, 310));
    EXPECT_FALSE(frame->scene_btn()->isEnabled());  // only the photo room uses it
}

// Two taps overlap here. The map tap overwrites clicked_tag while the sound button's action is
// still waiting, so both effects come out right only if each delayed action keeps the tag of its
// own button.
TEST_F(MenuFrameTest, EachButtonActsOnItsOwnTagAndHomeAsksFirst) {
    OpenMenu();
    // The sound button toggles, so the checks below hold only when starting from sound on.
    ASSERT_TRUE(MXSoundManage::sharedInstance().isSoundOn());
    Tap(frame->sound_on_btn());
    Run(0.1f);
    Tap(frame->map_btn());  // inside the sound button's squash
    Run(0.7f);
    EXPECT_EQ(frame->clicked_tag(), MXMenuFrame::TAG_MAP);
    EXPECT_FALSE(MXSoundManage::sharedInstance().isSoundOn());
    // The default is true, so a setting that was never written fails the check.
    EXPECT_FALSE(Store().getBoolForKey("IS_SOUND_ON", true));
    EXPECT_TRUE(frame->sound_off_btn()->isVisible());
    EXPECT_FALSE(frame->sound_on_btn()->isVisible());
    MXMessageBoxScreen* box = Box();
    ASSERT_TRUE(box->IsShowMsg());
    EXPECT_TRUE(box->yes_btn()->isVisible());
    EXPECT_EQ(BoxText(), GameStringTbl::SharedGameStringTbl().str(MXMenuFrame::kLeaveString));

    Run(1.0f);
    Tap(box->no_btn());  // stay
    Run(0.5f);
    EXPECT_FALSE(box->IsShowMsg());
    EXPECT_EQ(Manager().screen(), SCREEN_PLAY);

    // Shows the room's buttons on purpose, so that finding them hidden on the home page means that
    // leaving hid them.
    frame->ShowNextBtn();
    frame->ShowBackBtn();
    frame->ShowMapBtn();
    frame->ShowTakeCameraBtn();
    Tap(frame->map_btn());
    Run(0.65f);
    ASSERT_TRUE(box->IsShowMsg());
    Run(1.0f);
    Tap(box->yes_btn());
    Run(0.5f);
    EXPECT_EQ(Manager().screen(), SCREEN_HOME_PAGE);
    for (engine::ui::Widget* w : {frame->next_btn(), frame->back_btn(), frame->scene_btn(), frame->take_camera_btn()})
        EXPECT_FALSE(w->isVisible()) << w->getName();
}

// Takes the other way to the same dialog, through the back key, with the camera button faded in
// and its animation going.
TEST_F(MenuFrameTest, TheBackKeysYesLeavesThePhotoRoomLikeTheHomeButton) {
    // The state is set before the world is entered, since the frame sets up its buttons for the
    // room at entry.
    Game()->set_current_state_id(MXMenuFrame::kPhotoState);
    ShowWorld(&MXSceneManager::GoToGameScreen);
    frame->ShowNextBtn();
    frame->ShowBackBtn();
    frame->ShowMapBtn();
    frame->FadeInTakeCameraBtn();
    Run(0.3f);
    ASSERT_TRUE(frame->take_camera_btn()->isVisible());
    Back();
    MXMessageBoxScreen* box = Box();
    ASSERT_TRUE(box->IsShowMsg());
    EXPECT_EQ(BoxText(), GameStringTbl::SharedGameStringTbl().str(MXMenuFrame::kLeaveString));
    Run(1.0f);
    Tap(box->yes_btn());
    // Runs on well past the tap, so a late animation that brought a button back would be caught
    // too.
    Run(1.5f);
    EXPECT_EQ(Manager().screen(), SCREEN_HOME_PAGE);
    for (engine::ui::Widget* w : {frame->next_btn(), frame->back_btn(), frame->scene_btn(), frame->take_camera_btn()})
        EXPECT_FALSE(w->isVisible()) << w->getName() << " left on the home page";
}

// Seven taps go through six scenes: the first tap selects scene 0, the sixth scene 5, and the
// seventh wraps round to 0.
TEST_F(MenuFrameTest, SceneButtonCyclesSixPhotoScenesWithTheirMusicAndBackdrops) {
    Game()->set_current_state_id(MXMenuFrame::kPhotoState);
    ShowWorld(&MXSceneManager::GoToGameScreen);
    frame->ShowMapBtn();
    ASSERT_TRUE(frame->scene_btn()->isEnabled());
    MXGameBackground* bg = Background();
    ASSERT_NE(bg, nullptr);
    auto* content = Logic<FakeContent>(LAYOUT_GAME_CONTENT);
    const int expected_scene[] = {0, 1, 2, 3, 4, 5, 0};
    for (int k : expected_scene) {
        SCOPED_TRACE("scene " + std::to_string(k));
        content->calls.clear();
        Tap(frame->scene_btn());
        Run(0.65f);
        EXPECT_EQ(frame->scene_index(), k);
        EXPECT_EQ(Game()->current_state_id(), MXMenuFrame::kPhotoState);
        // Adding k works only while the six photo tracks have consecutive ids; the backdrops below
        // rely on the same rule.
        EXPECT_EQ(MXSoundManage::sharedInstance().playing_music_id(), AUDIO_MUSIC_PHOTO_1 + k);
        EXPECT_EQ(bg->bg_id(), UI_BG_PHOTO_1 + k);
        EXPECT_EQ(content->calls, std::vector<std::string>{"out 3"});
        // Off while the role is out, so a quick second tap cannot begin another change before
        // RoleIn has been called.
        EXPECT_FALSE(frame->scene_btn()->isEnabled());
        Run(1.5f);
        EXPECT_EQ(content->calls, (std::vector<std::string>{"out 3", "in 3"}));
        EXPECT_TRUE(frame->take_camera_btn()->isVisible());
        // A round takes 0.65 + 1.5 + 1.5 = 3.65 s; the next tap needs the button back on by then.
        Run(1.5f);
        EXPECT_TRUE(frame->scene_btn()->isEnabled());
    }
}

TEST_F(MenuFrameTest, DoneButtonSitsLowerInDressupAndStartsOff) {
    struct Case {
        int state;
        float drop;
    };
    // Dress-up stands between two ordinary states on purpose. The last row expects y 300 again, so
    // the drop must be taken from the fitted place at each entry and must not pile up or linger.
    for (const Case& c : {Case{0, 0}, Case{MXMenuFrame::kDressupState, MXMenuFrame::kDressupDoneDrop}, Case{5, 0}}) {
        Game()->set_current_state_id(c.state);
        ShowWorld(&MXSceneManager::GoToGameScreen);
        const Vec2 fitted(564, 300);
        EXPECT_EQ(frame->done_btn()->getPosition(), Vec2(fitted.x, fitted.y - c.drop)) << c.state;
        EXPECT_EQ(frame->done_btn()->getTag(), MXMenuFrame::kBtnOff);
        EXPECT_EQ(frame->next_btn()->getTag(), MXMenuFrame::kBtnOff);
        EXPECT_FALSE(frame->IsNextBtnOn());
    }
}

TEST_F(MenuFrameTest, CameraOpensThePhotoScreenWhoseDoneButtonFinishesTheRoom) {
    Game()->set_current_state_id(MXMenuFrame::kPhotoState);
    ShowWorld(&MXSceneManager::GoToGameScreen);
    frame->FadeInTakeCameraBtn();
    // No frame has run since the fade began, so the preparation has to happen in the call itself.
    EXPECT_EQ(Logic<FakeSnapshot>(LAYOUT_SNAPSHOT)->prepared, 1) << "the photo is made ready as the camera comes";
    Run(0.3f);
    engine::ui::Widget* camera = frame->take_camera_btn();
    ASSERT_TRUE(camera->isVisible());
    EXPECT_TRUE(camera->isEnabled());
    EXPECT_EQ(camera->getOpacity(), 255);
    EXPECT_GT(camera->getNumberOfRunningActions(), 0u);  // hopping
    Tap(camera);
    Run(0.65f);
    auto* snapshot = Logic<FakeSnapshot>(LAYOUT_SNAPSHOT);
    ASSERT_EQ(snapshot->shown, 1);
    ASSERT_TRUE(static_cast<bool>(snapshot->close));
    EXPECT_GT(camera->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(camera->getPosition(), Vec2(320, 130));

    // Plays the part of the player closing the photo screen. The done button must be on as soon as
    // the callback returns.
    snapshot->close();
    engine::ui::Widget* done = frame->done_btn();
    EXPECT_TRUE(done->isVisible());
    EXPECT_TRUE(done->isEnabled());
    EXPECT_EQ(done->getTag(), MXMenuFrame::kBtnOn);
    EXPECT_FALSE(frame->next_btn()->isVisible());
    Run(0.5f);
    Tap(done);
    EXPECT_EQ(Game()->current_state_id(), MXMenuFrame::kRewardState);

    // Closing the photo screen outside the photo room changes nothing.
    Game()->set_current_state_id(0);
    // The done button is still showing from the steps above; hidden first, it would reveal a
    // callback that wrongly showed it again.
    frame->HideDoneBtn();
    snapshot->close();
    EXPECT_FALSE(done->isVisible());
}

TEST_F(MenuFrameTest, ArrowsNudgeRunTheirCallbackAndComeBack) {
    struct Case {
        const char* name;
        bool next;
        float dx;
    };
    for (const Case& c : {Case{"next", true, 10}, Case{"back", false, -10}}) {
        SCOPED_TRACE(c.name);
        std::vector<engine::Ref*> senders;
        // The callback refers to this round's `senders`, so the arrow must not be pressed once the
        // round is over.
        auto cb = [&](engine::Ref* sender) { senders.push_back(sender); };
        engine::ui::Widget* arrow = c.next ? frame->next_btn() : frame->back_btn();
        // Taken before the arrow is activated, as the resting place it has to return to.
        const Vec2 home = arrow->getPosition();
        if (c.next) {
            frame->ActiveNextBtn(cb, false);
            EXPECT_TRUE(frame->IsNextBtnOn());
        } else {
            frame->ActiveBackBtn(cb);
        }
        Run(0.3f);
        ASSERT_TRUE(arrow->isVisible());
        ASSERT_TRUE(arrow->isEnabled());
        // Only a press, with the release held back until after the callback, so the checks show
        // that the press alone triggers it and that the release adds no second call.
        Press(arrow);
        EXPECT_FALSE(arrow->isEnabled());
        // The callback falls between 0.2 s and 0.3 s after the press, while the arrow is still
        // away from its place.
        Run(0.2f);
        EXPECT_TRUE(senders.empty());
        EXPECT_NE(arrow->getPosition(), home);
        Run(0.1f);
        EXPECT_EQ(senders, std::vector<engine::Ref*>{arrow});
        Release(arrow);
        Run(0.35f);
        EXPECT_TRUE(arrow->isEnabled());
        EXPECT_EQ(arrow->getPosition(), home);
        EXPECT_FLOAT_EQ(arrow->getScale(), 1);
        EXPECT_EQ(senders.size(), 1u);
    }
    frame->NextBtnOff();
    EXPECT_FALSE(frame->IsNextBtnOn());
}

TEST_F(MenuFrameTest, CoinCounterOpensTheShopAndGiftAsksForTheAdvert) {
    engine::ui::ImageView* coins = frame->coin_bg();
    // The counter acts on the press itself: the sub menu is hidden and the shop entered before a
    // frame has run.
    Press(coins);
    EXPECT_EQ(Logic<FakeGameMenu>(LAYOUT_GAME_MENU)->sub_menu_hidden, 1);
    EXPECT_EQ(Logic<FakeShop>(LAYOUT_SHOP)->entered, (std::vector<std::pair<bool, int>>{{true, 0}}));
    EXPECT_FALSE(coins->isEnabled());
    Release(coins);
    Run(0.55f);
    EXPECT_TRUE(coins->isEnabled());

    int clicks = 0;
    // The host's answer must be registered before the world is entered again, since that entry is
    // what brings the gift icon up.
    HostIconAd(true);
    engine::HostBridge::shared().registerMethod("iconAdClick", "()V", [&](const engine::HostArgs&) {
        ++clicks;
        return engine::HostValue();
    });
    ShowWorld(&MXSceneManager::GoToGameScreen);
    engine::ui::Widget* gift = frame->gift_btn();
    ASSERT_TRUE(gift->isVisible());
    EXPECT_EQ(gift->getPosition(), Vec2(568, 780));
    Tap(gift);
    EXPECT_FALSE(gift->isEnabled());
    Run(0.65f);
    // The host hears of the click exactly once, and by then the icon takes touches again.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(gift->isEnabled());
}

}  // namespace
