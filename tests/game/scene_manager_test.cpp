// World switching: layout lists, open and close records, the one-second fade, re-attaching kept
// layouts, the guard against a second switch, mini games pushed over a world, the back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "MXData/GameStringTbl.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "screens_support.h"

using namespace screens_test;
using engine::Director;
using engine::RefPtr;

namespace {

// Shared base of the world, mini game and back key tests. The test layouts write a journal line
// for each step of their life, a verb and the layout id such as "Refresh 11", and the tests
// advance frames with Step() or Run() and read the lines back. What is expected therefore depends
// on how many frames have passed since the switch, so an added or removed Step() changes the
// meaning of the checks after it.
class SceneManagerTest : public ScreenFixture {
protected:
    // The layout must already be built, because the result of GetLayout is used without a check.
    static engine::Node* RootOf(ELayoutId id) { return Layouts().GetLayout(id)->root(); }
    static engine::Node* LayerOf(MXSceneWorld* world) { return world->game_layer(); }
    // Compares whole lines, so "Refresh 1" is not found in "Refresh 11".
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// With no world running there is nothing to fade from, so the new scene is the running one before
// a single frame has passed. Only the layout's In and Open steps wait for frames.
TEST_F(SceneManagerTest, LoadingWorldShowsAtOnceAndOpensItsLayoutNextFrames) {
    EXPECT_EQ(Manager().screen(), SCREEN_NONE);
    EXPECT_STREQ(MXSceneManager::ScreenName(Manager().screen()), "none");
    Manager().GoToLoadingScreen();
    MXSceneWorld* world = Manager().current_scene();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(Director::getInstance().getRunningScene(), world);
    EXPECT_EQ(Manager().screen(), SCREEN_LOADING);
    EXPECT_STREQ(MXSceneManager::ScreenName(Manager().screen()), "loading");
    // Building and refreshing happen inside the switch call itself, in this order. Neither In nor
    // Open may be in the journal yet.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Construct 2", "InitUI 2", "Refresh 2"}));

    engine::Node* root = RootOf(LAYOUT_LOADING);
    EXPECT_EQ(root->getParent(), LayerOf(world));
    EXPECT_EQ(LayerOf(world)->getTag(), MXSceneManager::kGameLayerTag);
    // Far above the 10 of the shop and the 2 of the background checked in the tests below, so the
    // loading cover draws over them.
    EXPECT_EQ(root->getLocalZOrder(), 1001);
    EXPECT_EQ(root->getName(), "LAYOUT_LOADING");

    // The in-animation starts the next frame; with a duration of 0, Open() one frame later.
    Step();
    EXPECT_EQ(Noted("In"), std::vector<std::string>{"In 2"});
    EXPECT_TRUE(Noted("Open").empty());
    Step();
    EXPECT_EQ(Noted("Open"), std::vector<std::string>{"Open 2"});
    // One record is enough here: the loading world opens its layout and has had nothing to close.
    ASSERT_EQ(world->translates().size(), 1u);
    EXPECT_EQ(world->translates()[0].type(), HANDLE_OPEN);
    EXPECT_EQ(world->layouts(), MXSceneManager::WorldLayouts(SCREEN_LOADING));
}

// Follows a switch between two worlds that share layouts through its three moments: the call,
// which writes the close records; the next frame, where the new world enters; and the end of the
// fade, where the old world exits. Shared roots must have moved to the new world by then, and the
// exit must not take them away again.
TEST_F(SceneManagerTest, HomeToPlayEntersSharedLayoutsBeforeTheOldWorldExitsThem) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    // The reference keeps the old world alive past the fade, so that its records and its emptied
    // child list can still be read at the end.
    RefPtr<MXSceneWorld> home = Manager().current_scene();
    Journal().clear();

    Manager().GoToGameScreen();
    EXPECT_EQ(Manager().screen(), SCREEN_PLAY);
    MXSceneWorld* play = Manager().current_scene();
    ASSERT_NE(play, home.get());
    // Close records for every home layout, in order, on the old world.
    std::vector<ELayoutId> closed;
    // The records are already there although no frame has run since the call; the Out steps
    // themselves come only when the fade ends.
    for (const LayoutRecord& r : home->translates())
        if (r.type() == HANDLE_CLOSE) closed.push_back(r.id());
    EXPECT_EQ(closed, MXSceneManager::WorldLayouts(SCREEN_HOME_PAGE));

    Step();  // the fade starts: the new world enters
    EXPECT_TRUE(Director::getInstance().isTransitioning());
    std::vector<std::string> refreshed = Noted("Refresh");
    for (int id : {6, 7, 9, 11, 8, 10, 2, 12, 19, 13, 18}) EXPECT_TRUE(Has(refreshed, "Refresh " + std::to_string(id))) << id;
    // 3 and 17 belong to the home world alone. 5 is the background, which the play world takes
    // over only half a fade later, so it is too early for it in this frame.
    for (int id : {3, 17, 5}) EXPECT_FALSE(Has(refreshed, "Refresh " + std::to_string(id))) << id;
    EXPECT_TRUE(Noted("Out").empty());

    Run(1.0f);
    EXPECT_FALSE(Director::getInstance().isTransitioning());
    std::vector<std::string> outs = Noted("Out");
    // Every home layout exits, the shared ones too, so the count equals the whole home list and
    // not just the layouts that play does not use.
    EXPECT_EQ(outs.size(), MXSceneManager::WorldLayouts(SCREEN_HOME_PAGE).size());
    for (int id : {3, 17, 11, 10, 2}) EXPECT_TRUE(Has(outs, "Out " + std::to_string(id))) << id;
    EXPECT_EQ(CountNoted("Refresh 3"), 0);
    EXPECT_EQ(CountNoted("Refresh 17"), 0);
    // A shared layout: entered by the new world first, exited by the old one after.
    auto at = [](const std::string& line) { return std::find(Journal().begin(), Journal().end(), line) - Journal().begin(); };
    // A line that is not in the journal gives the index past its end. A missing "Refresh 11"
    // therefore fails this check, and a missing "Out 11" has already failed in the loop above.
    EXPECT_LT(at("Refresh 11"), at("Out 11"));

    // The old world is emptied; roots the new world does not open stay parentless.
    EXPECT_EQ(home->getChildrenCount(), 0u);
    EXPECT_EQ(RootOf(LAYOUT_HOME_PAGE)->getParent(), nullptr);
    EXPECT_EQ(RootOf(LAYOUT_SIGN)->getParent(), nullptr);
    EXPECT_EQ(RootOf(LAYOUT_MENU_FRAME)->getParent(), LayerOf(play));
    EXPECT_EQ(RootOf(LAYOUT_SHOP)->getParent(), LayerOf(play));
    EXPECT_EQ(RootOf(LAYOUT_SHOP)->getLocalZOrder(), 10);
}

// The background root can hang under one world only, so it stays with the old one for the first
// half of the one-second fade. The two runs sit on either side of that half: 0.45 s is too early,
// and 0.45 + 0.1 = 0.55 s is past it.
TEST_F(SceneManagerTest, BackgroundIsAttachedHalfAFadeLater) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    RefPtr<MXSceneWorld> home = Manager().current_scene();
    Journal().clear();
    Manager().GoToLevelSelectScreen();
    Step();
    MXSceneWorld* rooms = Manager().current_scene();
    Run(0.45f);
    EXPECT_EQ(CountNoted("Refresh 5"), 0);
    EXPECT_EQ(RootOf(LAYOUT_GAME_BACKGROUND)->getParent(), LayerOf(home.get()));
    Run(0.1f);
    EXPECT_EQ(CountNoted("Refresh 5"), 1);
    EXPECT_EQ(RootOf(LAYOUT_GAME_BACKGROUND)->getParent(), LayerOf(rooms));
    EXPECT_EQ(RootOf(LAYOUT_GAME_BACKGROUND)->getLocalZOrder(), 2);
}

// The guard has to hold in two different phases: after the switch call but before its first frame,
// and in the middle of the fade. Each refused call leaves one log line and changes neither the
// screen id nor the current scene.
TEST_F(SceneManagerTest, SecondSwitchOrMiniGameDuringAFadeIsIgnoredAndLogged) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    int launches = 0;
    MXSceneManager::SetMiniGameLauncher([&](const MXMiniGameHooks&) -> engine::Scene* {
        ++launches;
        return engine::Scene::create();
    });
    Manager().GoToGameScreen();
    MXSceneWorld* play = Manager().current_scene();
    engine::LogCapture log;
    Manager().GoToLevelSelectScreen();  // still pending
    Step();
    Run(0.3f);
    Manager().GoToHomePageScreen();  // mid-fade
    Manager().EnterMiniGame({}, {});
    EXPECT_EQ(log.count("GoToLevelSelectScreen ignored"), 1);
    EXPECT_EQ(log.count("GoToHomePageScreen ignored"), 1);
    EXPECT_EQ(log.count("EnterMiniGame ignored"), 1);
    // The refusal comes before the launcher is asked, so no mini game scene is built only to be
    // thrown away.
    EXPECT_EQ(launches, 0);
    // Together with the 0.3 s above this passes the one-second fade, so the guard must have let go
    // by the checks below.
    Run(1.0f);
    EXPECT_EQ(Manager().screen(), SCREEN_PLAY);
    EXPECT_EQ(Manager().current_scene(), play);
    EXPECT_EQ(Director::getInstance().getRunningScene(), play);
    EXPECT_FALSE(Manager().IsSwitching());
    // Once the fade is over, switching works again.
    Manager().GoToHomePageScreen();
    EXPECT_EQ(Manager().screen(), SCREEN_HOME_PAGE);
}

// A delayed call belongs to the world that is current when it is made. The first is made under
// home, which is gone after the one-second fade, before its 1.5 s are up. The second is made right
// after the switch call, when play is already the current world, so it runs once within the 3 s.
TEST_F(SceneManagerTest, DelayedCallsDieWithTheirWorld) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    int old_world_calls = 0, new_world_calls = 0;
    MXLayoutLogic::DelayTimeFunc(1.5f, MXLayoutLogic::Callback([&] { ++old_world_calls; }));
    Manager().GoToGameScreen();
    MXLayoutLogic::DelayTimeFunc(1.5f, MXLayoutLogic::Callback([&] { ++new_world_calls; }));
    Run(3.0f);
    EXPECT_EQ(old_world_calls, 0);
    EXPECT_EQ(new_world_calls, 1);
}

// The switch turns off the root widget of a layout and leaves the controls below it as they are. A
// control's own flag thus survives closing and opening, while isEnabledInTree() also takes the
// parents into account.
TEST_F(SceneManagerTest, TouchSwitchOfThePlayLayouts) {
    ShowWorld(&MXSceneManager::GoToGameScreen);
    auto enabled = [](ELayoutId id) { return Layouts().GetLayout(id)->ui()->isEnabled(); };
    // In each, a control that is off on its own (a locked tool, a spent button) and one that is on.
    std::vector<std::pair<engine::ui::Widget*, engine::ui::Widget*>> controls;
    for (ELayoutId id : {LAYOUT_GAME_CONTENT, LAYOUT_GAME_MENU, LAYOUT_MENU_FRAME}) {
        engine::ui::Widget* off = engine::ui::Widget::create();
        engine::ui::Widget* on = engine::ui::Widget::create();
        off->setEnabled(false);
        Layouts().GetLayout(id)->ui()->addChild(off);
        Layouts().GetLayout(id)->ui()->addChild(on);
        controls.emplace_back(off, on);
    }
    Manager().CloseTouchble();
    for (ELayoutId id : {LAYOUT_GAME_CONTENT, LAYOUT_GAME_MENU, LAYOUT_MENU_FRAME}) EXPECT_FALSE(enabled(id)) << id;
    // Only the control that is on by itself tells anything here; the other one is off in either
    // case.
    for (auto& [off, on] : controls) EXPECT_FALSE(on->isEnabledInTree());
    EXPECT_TRUE(enabled(LAYOUT_SNAPSHOT));
    Manager().OpenTouchble();
    for (ELayoutId id : {LAYOUT_GAME_CONTENT, LAYOUT_GAME_MENU, LAYOUT_MENU_FRAME}) EXPECT_TRUE(enabled(id)) << id;
    for (auto& [off, on] : controls) {
        EXPECT_FALSE(off->isEnabled()) << "a control off on its own was woken";
        EXPECT_TRUE(on->isEnabledInTree());
    }
    // Node-file layouts have no widget root to switch.
    Manager().current_scene()->SetUiTouchble(LAYOUT_SHOP, false);
    EXPECT_NE(Layouts().GetLayout(LAYOUT_SHOP)->uiaction(), nullptr);
}

// ---- mini games -------------------------------------------------------------------------------

class MiniGameTest : public SceneManagerTest {
protected:
    // The launcher keeps a copy of the hooks and a reference to the pushed scene, so a test can
    // play the part of the mini game and call back into the salon. The world is read after the
    // home page is fully shown, because the tests compare it with the scene that returns after the
    // pop.
    void SetUp() override {
        SceneManagerTest::SetUp();
        MXSceneManager::SetMiniGameLauncher([this](const MXMiniGameHooks& h) -> engine::Scene* {
            hooks = h;
            hub = engine::Scene::create();
            return hub.get();
        });
        ShowWorld(&MXSceneManager::GoToHomePageScreen);
        world = Manager().current_scene();
    }
    // What the toolkit does on leaving: report the code, then pop back to the salon.
    void Leave(int code) {
        // The code is reported while the mini game scene is still on top, so the salon can only
        // store it here and has to run the callback after its world has come back.
        hooks.result(code);
        Director::getInstance().popScene();
    }
    MXMiniGameHooks hooks;
    RefPtr<engine::Scene> hub;
    MXSceneWorld* world = nullptr;
};

// Code 1 runs the first callback, 0 and 2 run the second, and an unknown code such as 7 runs
// neither. The callbacks wait one more frame after the world's return, hence the check for zero
// between the two steps.
TEST_F(MiniGameTest, ResultCodesRunTheStoredCallbacksOneFrameLater) {
    struct Case {
        int code;
        int first, second;
    };
    for (const Case& c : {Case{1, 1, 0}, Case{0, 0, 1}, Case{2, 0, 1}, Case{7, 0, 0}}) {
        int first = 0, second = 0;
        Manager().EnterMiniGame([&] { ++first; }, [&] { ++second; });
        Step();
        ASSERT_EQ(Director::getInstance().getRunningScene(), hub.get());
        Leave(c.code);
        Step();  // popped back: the world enters again
        EXPECT_EQ(Director::getInstance().getRunningScene(), world);
        EXPECT_EQ(first + second, 0) << c.code;
        Step();
        EXPECT_EQ(first, c.first) << c.code;
        EXPECT_EQ(second, c.second) << c.code;
        // Coming back attaches the background again half a second later. The run lets that finish
        // before the next round pushes a scene over the world.
        Run(0.6f);
    }
}

TEST_F(MiniGameTest, ReturningReentersEveryLayoutWithoutTearingRootsDown) {
    // A long tween on a kept root must survive the re-entry (and its completion still run).
    engine::Node* home_root = RootOf(LAYOUT_HOME_PAGE);
    bool tween_done = false;
    // The tween and the delayed enable below are both still pending when the mini game opens.
    // After the return the test runs 0.6 + 2.5 = 3.1 s, enough for the 3 s tween and the 2 s delay
    // even if neither moved while the world was covered.
    home_root->runAction(engine::Sequence::create(engine::MoveBy::create(3.0f, engine::Vec2(10, 0)),
                                                  engine::CallFunc::create([&] { tween_done = true; })));
    engine::ui::Widget* button = engine::ui::Helper::seekWidgetByName(home_root, "Button_ok");
    MXLayoutLogic::delayEnableWidget(button, 2.0f);
    Journal().clear();

    Manager().EnterMiniGame({}, {});
    Step();
    EXPECT_TRUE(Noted("Out").empty());  // a pushed scene closes nothing
    Leave(2);
    Step();
    for (ELayoutId id : MXSceneManager::WorldLayouts(SCREEN_HOME_PAGE)) {
        // The background comes back half a second later than the rest and is counted after the
        // next run.
        if (id == LAYOUT_GAME_BACKGROUND) continue;
        EXPECT_EQ(CountNoted("Refresh " + std::to_string(id)), 1) << id;
        EXPECT_EQ(RootOf(id)->getParent(), LayerOf(world)) << id;
    }
    Run(0.6f);
    EXPECT_EQ(CountNoted("Refresh 5"), 1);
    EXPECT_EQ(CountNoted("Open 3"), 1);
    Run(2.5f);
    EXPECT_TRUE(tween_done);
    EXPECT_TRUE(button->isTouchEnabled());

    // One keyboard listener, the new one.
    auto* box = Logic<TestMessageBox>(LAYOUT_MESSAGE_BOX);
    // With the dialog up, the back key presses its default button. A listener left over from
    // before the mini game would press it a second time, so a count of exactly one shows that the
    // old listener is gone.
    box->showing = true;
    Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    EXPECT_EQ(box->default_presses, 1);
}

// Each hook is called the way a mini game would call it, on a host without ad methods. The
// questions must still give an answer, and the show and hide calls must return without doing harm
// to the test run.
TEST_F(MiniGameTest, HooksAreBoundToTheSalon) {
    Manager().EnterMiniGame({}, {});
    ASSERT_TRUE(hooks.isSoundEnabled && hooks.isNativeAdLoaded && hooks.isRejectPopAndNative && hooks.result);
    EXPECT_EQ(hooks.isSoundEnabled(), MXSoundManage::sharedInstance().isSoundOn());
    MXSoundManage::sharedInstance().setSoundOn(false);
    // The hook asks the sound manager at each call, so a change made after the mini game was
    // launched is seen too.
    EXPECT_FALSE(hooks.isSoundEnabled());
    EXPECT_FALSE(hooks.isNativeAdLoaded());
    // This hook is left empty, so code that uses it has to test it before calling.
    EXPECT_FALSE(static_cast<bool>(hooks.isPopAdLoaded));
    // No host method for native-with-pop: the mini games may not combine them.
    EXPECT_TRUE(hooks.isRejectPopAndNative());
    for (auto* op : {&hooks.hideNativeAd, &hooks.showLoadingNativeAd, &hooks.showPop1, &hooks.showPop2,
                     &hooks.showPop2AndConfirm, &hooks.showNormalPopAd, &hooks.hidePopAd, &hooks.showBannerAd,
                     &hooks.hideBannerAd}) {
        ASSERT_TRUE(static_cast<bool>(*op));
        (*op)();
    }
    hooks.showNativeAd(engine::Rect(0, 0, 10, 10));
    // The bridge's pacing decides: a fresh timer allows a pop-up, a reset one does not.
    MXDataLevel::sharedInstance().Tick(1.0f);
    EXPECT_TRUE(hooks.isShowRandomPopAvailable());
    MXDataLevel::sharedInstance().ResetPopAdLimit();
    EXPECT_FALSE(hooks.isShowRandomPopAvailable());
}

// An empty launcher stands for a build without mini games: the request is logged and the salon
// world stays the running scene.
TEST_F(MiniGameTest, WithoutTheMiniGameModuleNothingIsPushed) {
    MXSceneManager::SetMiniGameLauncher({});
    engine::LogCapture log;
    Manager().EnterMiniGame({}, {});
    Step();
    EXPECT_EQ(Director::getInstance().getRunningScene(), world);
    EXPECT_TRUE(log.contains("the mini games are not available"));
}

// ---- back key ---------------------------------------------------------------------------------

class BackKeyTest : public SceneManagerTest {
protected:
    // The string table is needed because the back key's questions are looked up by id and compared
    // with the text the dialog shows.
    void SetUp() override {
        SceneManagerTest::SetUp();
        ASSERT_TRUE(GameStringTbl::SharedGameStringTbl().Load("data/strings.json"));
        MXRuntimeInfo::SharedRuntimeInfo().Initialize();
    }
    // Puts back the shared state this fixture set up, and only then lets the base fixture take
    // down its own. The tables and the scheduler are singletons and would otherwise carry over
    // into the next test.
    void TearDown() override {
        FsmScheduler::SharedFsmScheduler().Clear();
        GameStringTbl::SharedGameStringTbl().Clear();
        GameStringTbl::SharedGameStringTbl().DestroyJson();
        SceneManagerTest::TearDown();
    }
    // The false marks a key release, which is what the world reacts to; a key press, sent with
    // true, does nothing.
    static void Back() { Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Back, false); }
    static TestMessageBox* Box() { return Logic<TestMessageBox>(LAYOUT_MESSAGE_BOX); }
};

// One back key does one thing: a shown message box takes it first, then a shown photo, and only
// then the world's own step. The first case has both up and expects one default press and no photo
// hidden.
TEST_F(BackKeyTest, DialogsFirstThenTheWorldsOwnStep) {
    struct Case {
        const char* name;
        void (MXSceneManager::*go)();
        bool msg, snapshot;
        // Expected counts after one key: default presses in the message box, photos hidden, back
        // steps of room select, and questions asked.
        int defaults, hides, backs, asked;
    };
    const Case cases[] = {
        {"home, dialog up", &MXSceneManager::GoToHomePageScreen, true, true, 1, 0, 0, 0},
        {"rooms, photo up", &MXSceneManager::GoToLevelSelectScreen, false, true, 0, 1, 0, 0},
        {"rooms", &MXSceneManager::GoToLevelSelectScreen, false, false, 0, 0, 1, 0},
        {"play, dialog up", &MXSceneManager::GoToGameScreen, true, false, 1, 0, 0, 0},
        {"play", &MXSceneManager::GoToGameScreen, false, false, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        ShowWorld(c.go);
        TestMessageBox* box = Box();
        auto* snapshot = Logic<TestSnapshot>(LAYOUT_SNAPSHOT);
        auto* rooms = Logic<TestRoomSelect>(LAYOUT_ROOM_SELECT);
        box->showing = c.msg;
        // The logics are kept from world to world, so their counters have to be cleared for each
        // case.
        box->default_presses = box->asked = 0;
        snapshot->showing = c.snapshot;
        snapshot->hides = 0;
        // The first case runs before room select has been opened, so its logic may not exist yet.
        if (rooms) rooms->backs = 0;
        Back();
        EXPECT_EQ(box->default_presses, c.defaults) << c.name;
        EXPECT_EQ(snapshot->hides, c.hides) << c.name;
        EXPECT_EQ(rooms ? rooms->backs : 0, c.backs) << c.name;
        EXPECT_EQ(box->asked, c.asked) << c.name;
        box->showing = snapshot->showing = false;
    }
}

// The state id is set directly, without running the states themselves, since the back key only
// looks at the id. In state 4 the key is swallowed; in state 2 it brings up the question.
TEST_F(BackKeyTest, PlayAsksToLeaveExceptInTheRewardState) {
    ShowWorld(&MXSceneManager::GoToGameScreen);
    Fsm* game = MXRuntimeInfo::SharedRuntimeInfo().game_fsm();
    ASSERT_NE(game, nullptr);
    game->set_current_state_id(4);
    Back();
    EXPECT_EQ(Box()->asked, 0);
    game->set_current_state_id(2);
    Back();
    ASSERT_EQ(Box()->asked, 1);
    EXPECT_EQ(Box()->shown_text, GameStringTbl::SharedGameStringTbl().str(30002));
    // Without this check, a string missing from the table could make two empty texts compare equal
    // above.
    EXPECT_FALSE(Box()->shown_text.empty());
    ASSERT_TRUE(static_cast<bool>(Box()->yes));
    Box()->yes();
    // The screen id changes as soon as the switch is requested, so no frame has to run before this
    // check.
    EXPECT_EQ(Manager().screen(), SCREEN_HOME_PAGE);
}

TEST_F(BackKeyTest, HomePageAsksToQuitAndYesEndsTheGame) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    engine::LogCapture log;
    Back();  // the desktop host has no exit flow: the dialog comes at once
    ASSERT_EQ(Box()->asked, 1);
    EXPECT_EQ(Box()->shown_text, GameStringTbl::SharedGameStringTbl().str(30001));
    // Asking must not end anything yet; only the yes callback does.
    EXPECT_FALSE(Director::getInstance().isEnding());
    Box()->yes();
    EXPECT_TRUE(Director::getInstance().isEnding());
    EXPECT_TRUE(log.contains("ExitADComplte isHaved = false"));
}

// The loading world has no back step, and the key must pass there without an error in the log. On
// the home page, another key or a mere press of the back key must not bring up the quit question.
TEST_F(BackKeyTest, OtherKeysLoadingWorldAndMissingScreens) {
    ShowWorld(&MXSceneManager::GoToLoadingScreen);
    engine::LogCapture log;
    Back();
    EXPECT_EQ(log.errorCount(), 0);
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Menu, false);
    Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Back, true);
    EXPECT_EQ(Box()->asked, 0);

    // Room select without its screen: asserted, nothing else happens.
    Layouts().RemoveLayout(LAYOUT_ROOM_SELECT);
    // Removing the layout alone is not enough: entering the world would build it again from the
    // registered factory.
    MXLayoutLogicFactory::Unregister(LAYOUT_ROOM_SELECT);
    ShowWorld(&MXSceneManager::GoToLevelSelectScreen);
    // Drops what the switch itself logged, so the message found below comes from the key.
    log.clear();
    Back();
    EXPECT_TRUE(log.contains("Classes/MXScene/MXSceneWorld function:onKeyReleased line:"));
}

}  // namespace
