// The home page built from its shipped layout: its pieces and where they fit, the start button
// into the room-select world, the music switch, the exit dialog of the back key, the mini-game
// button and its pay-out, the gift picture and the icon advert, the foreground's gift step.
#include <gtest/gtest.h>

#include "MXData/GameStringTbl.h"
#include "MXData/MXSaveManage.h"
#include "MXScene/MXMenu/GiftButtons.h"
#include "MXSound/MXSoundManage.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"
#include "menus_support.h"
#include "store_states.h"

using namespace menus_test;
using engine::Director;
using engine::Vec2;

namespace {

using HomePageTest = MenuFixture;

// Building the page through the manager is enough to set up its pieces. The first half looks at
// the page before it has been entered, so the visibility, positions and running animations seen
// there come from the build itself. The second half enters the home world and checks what changes
// with time.
TEST_F(HomePageTest, BuildsFromItsLayoutWithTheTitleAndTheStartGlowPlaying) {
    {
        // The capture lives in its own block, so the error count covers the build of this layout
        // and nothing that follows.
        engine::LogCapture log;
        ASSERT_NE(MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_HOME_PAGE), nullptr);
        EXPECT_EQ(log.errorCount(), 0);
    }
    MXHomePageScreen* home = Home();
    ASSERT_NE(home, nullptr);
    // The null check is fatal because the next line calls through the pointer. The same loop
    // covers buttons and a picture by treating them as plain nodes.
    for (engine::Node* hidden : {static_cast<engine::Node*>(home->share_btn()), static_cast<engine::Node*>(home->rate_btn()),
                                 static_cast<engine::Node*>(home->parent_btn()), static_cast<engine::Node*>(home->gift()),
                                 static_cast<engine::Node*>(home->music_off_btn())}) {
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible()) << hidden->getName();
    }
    EXPECT_TRUE(home->music_on_btn()->isVisible());

    engine::Armature* title = home->title();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent()->getName(), "LAYOUT_HOME_PAGE");
    // These are the coordinates of the 640 x 960 layout, where x = 320 is the middle.
    EXPECT_EQ(title->getPosition(), Vec2(320, 800));
    EXPECT_TRUE(title->isVisible());
    EXPECT_TRUE(title->getAnimation()->isPlaying());
    EXPECT_EQ(title->getTag(), MXHomePageScreen::kTitleAni);
    // The glow is a child of the button and is found by its tag. The cast yields null both for a
    // missing child and for one of another class, so a single assertion covers both.
    auto* glow = dynamic_cast<engine::Armature*>(home->start_btn()->getChildByTag(MXHomePageScreen::kStartBtnAni));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getPosition(), Vec2(160, 70));  // the button's centre
    EXPECT_TRUE(glow->getAnimation()->isPlaying());

    // Entering the home world: the home music, the frame's menus and counter out of the way,
    // and the start button locked for the first half second.
    Manager().GoToHomePageScreen();
    // 0.2 s lies inside the half-second lock, and the further 0.5 s brings the total to 0.7 s,
    // past its end.
    Run(0.2f);
    EXPECT_FALSE(home->start_btn()->isEnabled());
    Run(0.5f);
    EXPECT_TRUE(home->start_btn()->isEnabled());
    EXPECT_EQ(MXSoundManage::sharedInstance().playing_music_id(), AUDIO_MUSIC_HOME);
    EXPECT_TRUE(Audio().isMusicPlaying());
    EXPECT_FALSE(Frame()->coin_bg()->isVisible());
    EXPECT_FALSE(Frame()->menu_panel()->isVisible());
}

// Rebuilds the page for three frame shapes and compares each piece with its place in the 640 x 960
// layout, shifted by the edge it keeps to. The cases are 2:3, a taller 9:16 and a wider 3:4.
TEST_F(HomePageTest, PiecesKeepTheirEdgesOnEveryScreenShape) {
    struct Case {
        float w, h;
    };
    for (const Case& c : {Case{640, 960}, Case{1080, 1920}, Case{1536, 2048}}) {
        // AddLayout hands back a layout that is already built, so without this Clear the second
        // shape would be checked against the positions fitted to the first.
        MXLayoutManager::SharedLayoutManager().Clear();
        UseFrame(c.w, c.h);
        const engine::Size d = Director::getInstance().getOpenGLView()->getDesignResolutionSize();
        ASSERT_NE(MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_HOME_PAGE), nullptr);
        MXHomePageScreen* home = Home();
        // Each helper keeps one distance of the 640 x 960 layout: to the middle, to the right edge
        // or to the top edge. With a design width of 720, for example, right_x(572) is 720 - 68 =
        // 652 and centre_x(320) is 360.
        auto centre_x = [&](float x) { return d.width / 2 - (320 - x); };
        auto right_x = [&](float x) { return d.width - (640 - x); };
        auto top_y = [&](float y) { return d.height - (960 - y); };
        const std::string shape = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h));
        EXPECT_EQ(home->title()->getPosition(), Vec2(centre_x(320), top_y(800))) << shape;
        EXPECT_EQ(home->music_on_btn()->getPosition(), Vec2(right_x(572), top_y(896))) << shape;
        EXPECT_EQ(home->music_off_btn()->getPosition(), Vec2(right_x(572), top_y(896))) << shape;
        // A bare number means that the distance to the left or bottom edge is kept. Here y stays
        // 200 on each shape while x follows the middle.
        EXPECT_EQ(home->start_btn()->getPosition(), Vec2(centre_x(320), 200)) << shape;
        EXPECT_EQ(home->gift()->getPosition(), Vec2(right_x(552), 108)) << shape;
        EXPECT_EQ(home->minigame_btn()->getPosition(), Vec2(92, 116)) << shape;
        EXPECT_EQ(home->share_btn()->getPosition(), Vec2(72, 272)) << shape;
        auto* fg = dynamic_cast<engine::ui::Widget*>(home->start_btn()->getParent()->getChildByName("Image_fg"));
        ASSERT_NE(fg, nullptr);
        EXPECT_EQ(fg->getPosition(), Vec2(centre_x(320), 0)) << shape;
        // The hedge strip is wide enough for the widest shape: no gap at the sides.
        EXPECT_LE(fg->getPosition().x - fg->getContentSize().width / 2, 0) << shape;
        EXPECT_GE(fg->getPosition().x + fg->getContentSize().width / 2, d.width) << shape;
    }
}

// Follows one tap through the squash, the world switch and the transition, with a second tap in
// between that must have no effect.
TEST_F(HomePageTest, StartButtonLeadsToTheRoomSelectWorldOnce) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    engine::ui::Button* start = Home()->start_btn();
    // Capturing starts before the first tap, so the checks for "HideIconAD" and "ignored" cover
    // the whole way into the next world.
    engine::LogCapture log;
    Tap(start);
    EXPECT_FALSE(start->isEnabled());
    Run(0.3f);
    Tap(start);  // mid-squash: the button takes no second tap
    EXPECT_EQ(Manager().screen(), SCREEN_HOME_PAGE);
    // Together with the 0.3 s above this makes 0.65 s after the first tap. The screen still had
    // its old value at 0.3 s, so the switch comes from the end of the squash and not from the tap.
    Run(0.35f);
    EXPECT_EQ(Manager().screen(), SCREEN_ROOM_SELECT);
    // The button is usable again although its page is being left, which matters because the same
    // page object serves the next visit.
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(log.contains("HideIconAD isHaved = false"));
    // The screen id changes at once, but the running scene is compared only after the transition
    // has had time to finish.
    Run(1.2f);
    MXSceneWorld* rooms = Manager().current_scene();
    EXPECT_EQ(Director::getInstance().getRunningScene(), rooms);
    EXPECT_EQ(rooms->layouts(), MXSceneManager::WorldLayouts(SCREEN_ROOM_SELECT));
    EXPECT_EQ(log.count("ignored"), 0);
    // The home page is not part of that world; the frame is, with its menus reset.
    EXPECT_EQ(MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_HOME_PAGE)->root()->getParent(), nullptr);
    EXPECT_EQ(MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_MENU_FRAME)->root()->getParent(), rooms->game_layer());
}

// The switch lives in three places that must agree: the sound manager, the stored key and the pair
// of buttons, of which one is visible at a time.
TEST_F(HomePageTest, MusicButtonTogglesTheSwitchAndKeepsItAcrossRestartsAndWorlds) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    MXHomePageScreen* home = Home();
    Tap(home->music_on_btn());
    Run(0.3f);
    EXPECT_TRUE(MXSoundManage::sharedInstance().isSoundOn());  // acts when the squash ends
    Run(0.35f);
    EXPECT_FALSE(MXSoundManage::sharedInstance().isSoundOn());
    EXPECT_FALSE(Audio().isMusicPlaying());
    EXPECT_FALSE(home->music_on_btn()->isVisible());
    EXPECT_TRUE(home->music_off_btn()->isVisible());
    Restart();
    // The default passed here is the opposite of the expected value, so a key that was never
    // written would fail the check. The later check with a default of false works the same way.
    EXPECT_FALSE(Store().getBoolForKey("IS_SOUND_ON", true));
    EXPECT_FALSE(MXSoundManage::sharedInstance().isSoundOn());

    // The page pointer is still used after Restart, so that helper has to leave the built screens
    // alive.
    Tap(home->music_off_btn());
    Run(0.65f);
    EXPECT_TRUE(MXSoundManage::sharedInstance().isSoundOn());
    EXPECT_TRUE(Store().getBoolForKey("IS_SOUND_ON", false));
    EXPECT_TRUE(home->music_on_btn()->isVisible());
    EXPECT_FALSE(home->music_off_btn()->isVisible());

    // Switched off elsewhere (the frame's sound button): the next visit shows it.
    MXSoundManage::sharedInstance().setSoundOn(false);
    // The detour through another world makes the page be entered anew. The buttons are compared
    // after that entry, not straight after the switch changed.
    ShowWorld(&MXSceneManager::GoToLevelSelectScreen);
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    EXPECT_FALSE(home->music_on_btn()->isVisible());
    EXPECT_TRUE(home->music_off_btn()->isVisible());
}

// The dialog has to finish its bounce in each direction before the next step, hence the waits
// between the key presses.
TEST_F(HomePageTest, BackKeyAsksToQuitAndASecondBackAnswersNo) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    MXMessageBoxScreen* box = Box();
    ASSERT_NE(box, nullptr);
    Back();
    ASSERT_TRUE(box->IsShowMsg());
    EXPECT_EQ(BoxText(), GameStringTbl::SharedGameStringTbl().str(30001));
    // Without this check a missing table row could pass, because two empty strings are also equal.
    EXPECT_FALSE(BoxText().empty());
    EXPECT_TRUE(box->yes_btn()->isVisible());
    EXPECT_TRUE(box->no_btn()->isVisible());
    EXPECT_FALSE(box->ok_btn()->isVisible());
    Run(1.0f);  // bounced in
    Back();     // the no button
    Run(0.5f);  // bounced out
    EXPECT_FALSE(box->IsShowMsg());
    // The second press answered the dialog, so the game is neither ending nor on another screen.
    EXPECT_FALSE(Director::getInstance().isEnding());
    EXPECT_EQ(Manager().screen(), SCREEN_HOME_PAGE);
    // The key asks again after that.
    Back();
    EXPECT_TRUE(box->IsShowMsg());
}

// An empty launcher stands for a build without the mini games. The button must then log a message,
// recover and leave the running scene alone.
TEST_F(HomePageTest, MiniGameButtonWithoutTheMiniGamesOnlySaysSo) {
    MXSceneManager::SetMiniGameLauncher({});  // the module plugs itself in at start-up
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    engine::ui::Button* button = Home()->minigame_btn();
    engine::LogCapture log;
    Press(button);  // acts on the press
    // Checked between press and release, because this button locks itself on the press and not
    // when the finger lifts.
    EXPECT_FALSE(button->isEnabled());
    Release(button);
    Run(0.65f);
    EXPECT_TRUE(log.contains("the mini games are not available"));
    EXPECT_TRUE(log.contains("HideIconAD isHaved = false"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(Director::getInstance().getRunningScene(), Manager().current_scene());
}

TEST_F(HomePageTest, WinningsArePaidAndResetInOneWrite) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    MXSaveManage::sharedInstance().setIntSave(SAVE_ID_GAME_COINS, 100);
    Store().setIntegerForKey("mini_game_coin", 35);
    // The recorder starts after both amounts are set. A state from between those two writes would
    // match neither pair allowed below.
    StoreStates disk(engine::UserDefault::storePath());
    Home()->PayMiniGameCoins();
    // Fatal, since an empty list would let the loop pass without checking anything and back() must
    // not be called on it.
    ASSERT_FALSE(disk.states().empty());
    // Whenever the process dies, the next start finds the winnings either waiting or paid.
    for (const StoreStates::State& state : disk.states()) {
        const std::string coins = StoreStates::Value(state, "GAME_COINS");
        const std::string waiting = StoreStates::Value(state, "mini_game_coin");
        // The two allowed pairs are before (100 with 35 waiting) and after (135 with 0 waiting). A
        // state of 135 with 35 would pay the winnings again at the next start, and 100 with 0
        // would lose them.
        EXPECT_TRUE((coins == "100" && waiting == "35") || (coins == "135" && waiting == "0"))
            << "on disk: " << coins << " coins with " << waiting << " waiting";
    }
    // The loop would also accept a file that still holds the unpaid state, so the last state has
    // to be the paid one.
    EXPECT_EQ(StoreStates::Value(disk.states().back(), "GAME_COINS"), "135");
}

TEST_F(HomePageTest, MiniGameResultsPayTheWinningsOnlyWhenWon) {
    MXMiniGameHooks hooks;
    engine::RefPtr<engine::Scene> hub;
    MXSceneManager::SetMiniGameLauncher([&](const MXMiniGameHooks& h) -> engine::Scene* {
        hooks = h;
        hub = engine::Scene::create();
        return hub.get();
    });
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    auto* popup = Logic<FakeRewardPopup>(LAYOUT_BUY_SUCCESS);
    ASSERT_NE(popup, nullptr);
    struct Case {
        int code;
        bool sound;
        int purse_after, stored_after;
        bool popup;
    };
    // Result 1 pays: 100 + 35 = 135 with 0 left waiting. Results 0 and 2 leave 100 and 35 as they
    // were. The last row repeats the win with sound off, so the pay-out is shown not to depend on
    // the sound switch.
    const Case cases[] = {{1, true, 135, 0, true}, {0, true, 100, 35, false}, {2, false, 100, 35, false}, {1, false, 135, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("result " + std::to_string(c.code) + (c.sound ? ", sound on" : ", sound off"));
        // Purse, winnings, switch and popup counter are set afresh for each row, because the row
        // before may have changed them.
        MXSaveManage::sharedInstance().setIntSave(SAVE_ID_GAME_COINS, 100);
        Store().setIntegerForKey("mini_game_coin", 35);
        MXSoundManage::sharedInstance().setSoundOn(c.sound);
        popup->shown = 0;
        Press(Home()->minigame_btn());
        Run(0.65f);
        ASSERT_EQ(Director::getInstance().getRunningScene(), hub.get());
        EXPECT_FALSE(Audio().isMusicPlaying());
        // The result is reported while the hub is still the running scene. Popping it afterwards
        // brings the home world back, and the checks follow after a short run.
        hooks.result(c.code);
        Director::getInstance().popScene();
        Run(0.1f);
        EXPECT_EQ(MXSaveManage::sharedInstance().getIntSave(SAVE_ID_GAME_COINS, 0), c.purse_after);
        EXPECT_EQ(Store().getIntegerForKey("mini_game_coin", -1), c.stored_after);
        EXPECT_EQ(Frame()->coin_text()->getString(), std::to_string(c.purse_after));
        EXPECT_EQ(popup->shown, c.popup ? 1 : 0);
        if (c.popup) {
            // The popup gets the amount won, 35, and not the new purse of 135.
            EXPECT_EQ(popup->number, 35);
            EXPECT_EQ(popup->kind, 0);
            EXPECT_EQ(popup->scale, 1.0f);
            EXPECT_FALSE(popup->picture.empty());
        }
        // The home music starts again only with sound on.
        EXPECT_EQ(Audio().isMusicPlaying(), c.sound);
        Run(0.6f);
    }
}

TEST_F(HomePageTest, GiftPictureOnlyPlacesTheHostsIconAdvert) {
    HostIconAd(true);
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    engine::ui::ImageView* gift = Home()->gift();
    EXPECT_FALSE(gift->isVisible());
    EXPECT_FLOAT_EQ(gift->getScale(), MXHomePageScreen::kGiftScale);
    // 120 x 120 at (552, 108), scaled by 0.8 about its centre, on a 640 x 960 frame.
    ASSERT_EQ(icon_rects.size(), 1u);
    // The side is 120 * 0.8 = 96, so half of it is 48. The left edge is 552 - 48 = 504 and the
    // lower edge 108 - 48 = 60, with y counted from the bottom.
    EXPECT_EQ(icon_rects[0], (std::vector<int>{504, 60, 96, 96}));
    // The frame shows its own gift icon, pulsing.
    EXPECT_TRUE(Frame()->gift_btn()->isVisible());
    EXPECT_GT(Frame()->gift_btn()->getNumberOfRunningActions(), 0u);

    HostIconAd(false);
    // The list gathers rectangles across visits, so it is emptied to leave only what the second
    // visit would add.
    icon_rects.clear();
    ShowWorld(&MXSceneManager::GoToLevelSelectScreen);
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    EXPECT_TRUE(icon_rects.empty());
    EXPECT_FALSE(Frame()->gift_btn()->isVisible());
}

TEST_F(HomePageTest, AControlTappedJustBeforeAWorldSwitchWorksAfterIt) {
    HostIconAd(true);
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    // Waits out the lock of the start button, which would otherwise refuse the tap below.
    Run(MXHomePageScreen::kStartLock);
    // Play, and the frame's gift a moment later: the room-select world's entry stops the
    // gift's squash halfway.
    Tap(Home()->start_btn());
    Run(0.1f);
    engine::ui::Widget* gift = Frame()->gift_btn();
    Tap(gift);
    EXPECT_FALSE(gift->isEnabled());
    // Long enough for the start button's squash, the world switch and the rest of the gift's own
    // delay.
    Run(2.0f);
    ASSERT_EQ(Manager().screen(), SCREEN_ROOM_SELECT);
    EXPECT_TRUE(gift->isEnabled()) << "the gift stayed dead";
    EXPECT_TRUE(Home()->start_btn()->isEnabled());
}

TEST_F(HomePageTest, ForegroundHidesBothGiftsOnlyWithoutAnIconAdvert) {
    engine::LogCapture log;
    HideGiftButtons();  // nothing built yet: nothing to hide, nothing to say
    EXPECT_EQ(log.errorCount(), 0);

    HostIconAd(true);
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    // The page keeps this picture hidden, so it is shown by hand. Otherwise the checks below could
    // not tell "left alone" from "hidden".
    Home()->gift()->setVisible(true);
    HideGiftButtons();
    EXPECT_TRUE(Frame()->gift_btn()->isVisible());
    EXPECT_TRUE(Home()->gift()->isVisible());

    HostIconAd(false);
    // With the advert gone, this same call now hides both gifts, including the picture shown by
    // hand above.
    HideGiftButtons();
    EXPECT_FALSE(Frame()->gift_btn()->isVisible());
    EXPECT_FALSE(Home()->gift()->isVisible());
}

TEST_F(HomePageTest, WithoutTheirWidgetsBothScreensSayWhatIsMissingAndGoOn) {
    // The table is swapped before any screen is built, so both layouts come from the bare files.
    tables_test::Reset(MXStaticUITbl::SharedStaticUITbl());
    ASSERT_TRUE(MXStaticUITbl::SharedStaticUITbl().Load("menus/static_ui_bare.json"));
    engine::LogCapture log;
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    EXPECT_TRUE(log.contains("Classes/MXScene/MXMenu/MXHomePageScreen function:InitUI line:"));
    EXPECT_TRUE(log.contains("Classes/MXScene/MXMenu/MXMenuFrameScreen function:InitUI line:"));
    ASSERT_NE(Home(), nullptr);
    MXMenuFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Home()->title()->getParent()->getName(), "LAYOUT_HOME_PAGE");  // the title needs no widget

    // Every operation skips what is not there.
    Store().setIntegerForKey("mini_game_coin", 7);
    // The payment must go through without the widgets that display it: the purse goes from 0 to 7.
    Home()->PayMiniGameCoins();
    EXPECT_EQ(MXSaveManage::sharedInstance().getIntSave(SAVE_ID_GAME_COINS, 0), 7);
    HideGiftButtons();
    frame->MenuOpen();
    frame->MenuClose();
    // Both values of the flag are tried, with empty callbacks, as the missing button has to be
    // tolerated on either path.
    frame->ActiveNextBtn({}, false);
    frame->ActiveNextBtn({}, true);
    frame->ActiveBackBtn({});
    frame->DoneBtnOn();
    frame->NextBtnOff();
    frame->FadeInTakeCameraBtn();
    frame->FadeInMapBtn();
    frame->FadeOutBtnsMenu();
    frame->EffectTakeCameraBtn();
    // DoneBtnOn and ActiveNextBtn were called before, but without a button nothing may count as
    // switched on.
    EXPECT_FALSE(frame->IsNextBtnOn());
    // Gives anything the calls above started with a delay the time to run against the missing
    // widgets.
    Run(1.0f);
    ShowWorld(&MXSceneManager::GoToGameScreen);
    ShowWorld(&MXSceneManager::GoToLevelSelectScreen);
    EXPECT_EQ(Manager().screen(), SCREEN_ROOM_SELECT);
}

}  // namespace
