// Room select built from its shipped layout, with the real loading screen for the play cover:
// the two questions, each room into play in its menu state, the back step at each question (the
// button and the back key), the rating panel's payment, the return from play, missing pieces,
// and pictures of both questions on four screen shapes (saved for a look, see world_pictures.h).
#include <gtest/gtest.h>

#include "engine/base/Random.h"

#include "MXData/MXSaveManage.h"
#include "MXData/MXStaticRoleTbl.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/MXLoading/MXLoadingScreen.h"
#include "MXScene/MXMenu/MXRoomSelectScreen.h"
#include "engine/armature/Armature.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "menus_support.h"
#include "store_states.h"
#include "world_pictures.h"

using namespace menus_test;
using engine::Vec2;

namespace {

class RoomSelectTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The pictures drift at random: the same drift on every run.
        engine::Random::shared().seed(1);
        // The player state (it loads the tables again), then the shipped room-select and
        // loading files with the menus' fixtures for the rest.
        tables_test::ResetAllTables();
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
        ASSERT_TRUE(MXUserInfo::SharedUserInfo().Initialize());
        tables_test::Reset(MXStaticUITbl::SharedStaticUITbl());
        ASSERT_TRUE(MXStaticUITbl::SharedStaticUITbl().Load("room_select/static_ui.json"));
        MXLayoutLogicFactory::Register(LAYOUT_ROOM_SELECT, Make<MXRoomSelectScreen>());
        MXLayoutLogicFactory::Register(LAYOUT_LOADING, Make<MXLoadingScreen>());
        MXRuntimeInfo::SharedRuntimeInfo().set_first_load(false);
        auto& host = engine::HostBridge::shared();
        host.registerMethod("isShowRate", "()Z", [this](const engine::HostArgs&) { return engine::HostValue(show_rate); });
        host.registerMethod("comment", "()V", [this](const engine::HostArgs&) {
            ++comments;
            return engine::HostValue();
        });
    }

    void TearDown() override {
        MXRuntimeInfo::SharedRuntimeInfo().set_current_role(nullptr);
        MXRuntimeInfo::SharedRuntimeInfo().set_first_load(true);
        MenuFixture::TearDown();
        MXUserInfo::SharedUserInfo().Clear();
    }

    static MXRoomSelectScreen* Rooms() { return Logic<MXRoomSelectScreen>(LAYOUT_ROOM_SELECT); }
    static int Coins() { return MXSaveManage::sharedInstance().getIntForKey(MXSaveKey::GAME_COINS, 0); }
    static int GameState() { return Game()->current_state_id(); }
    static bool Shown(engine::Node* node) { return node && node->isVisible() && node->getOpacity() == 255; }

    // Home page, then the start button's world: the room question, faded in. The play content
    // is built first, as the start-up load does.
    void OpenRoomSelect() {
        MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_GAME_CONTENT);
        ShowWorld(&MXSceneManager::GoToHomePageScreen);
        ShowWorld(&MXSceneManager::GoToLevelSelectScreen);
        ASSERT_NE(Rooms(), nullptr);
        ASSERT_EQ(Manager().screen(), SCREEN_ROOM_SELECT);
    }
    // A room tap and the cross-fade to the princess question.
    static void PickRoom(int mode) {
        Tap(Rooms()->room(mode));
        Run(1.5f);
    }

    bool show_rate = false;
    int comments = 0;
};

TEST_F(RoomSelectTest, BuildsFromItsLayoutAndEntersAtTheRoomQuestion) {
    UseFrame(384, 512);  // design 720 x 960: the panels move 40 right, the back button stays left
    show_rate = true;
    {
        engine::LogCapture log;
        ASSERT_NE(MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_ROOM_SELECT), nullptr);
        EXPECT_EQ(log.errorCount(), 0);
    }
    MXRoomSelectScreen* rooms = Rooms();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(rooms->room(i), nullptr);
        ASSERT_NE(rooms->role(i), nullptr);
        EXPECT_EQ(rooms->room(i)->getTag(), i);
        EXPECT_EQ(rooms->role(i)->getTag(), i);
        EXPECT_EQ(rooms->room(i)->getParent(), rooms->room_panel());
        EXPECT_EQ(rooms->role(i)->getParent(), rooms->role_panel());
    }
    EXPECT_EQ(rooms->room_panel()->getPosition(), Vec2(40, 0));
    EXPECT_EQ(rooms->role_panel()->getPosition(), Vec2(40, 0));
    EXPECT_EQ(rooms->home_btn()->getPosition(), Vec2(70, 890));
    ASSERT_NE(rooms->select_ani(), nullptr);
    EXPECT_EQ(rooms->select_ani()->getTag(), MXRoomSelectScreen::kSelectAni);
    EXPECT_EQ(rooms->select_ani()->getParent()->getName(), "LAYOUT_ROOM_SELECT");
    EXPECT_FALSE(rooms->select_ani()->isVisible());
    EXPECT_TRUE(rooms->rate_panel()->isVisible());
    EXPECT_EQ(rooms->rate_panel()->getBackGroundColorOpacity(), 255);
    EXPECT_TRUE(rooms->rate_close()->isTouchEnabled());

    OpenRoomSelect();
    EXPECT_TRUE(Shown(rooms->room_panel()));
    EXPECT_FALSE(rooms->role_panel()->isVisible());
    EXPECT_FALSE(Frame()->coin_bg()->isVisible());
    EXPECT_FALSE(Frame()->menu_panel()->isVisible());
    EXPECT_TRUE(Audio().isMusicPlaying());
    EXPECT_NE(Audio().musicPath().find("music_home"), std::string::npos);
    // Every picture drifts inside 50 x 50 around its place of the zigzag.
    Run(4);
    for (int i = 0; i < 3; ++i) {
        for (engine::Node* picture : {rooms->room(i), rooms->role(i)}) {
            const Vec2 at = picture->getPosition();
            EXPECT_LE(std::abs(at.x - MXRoomSelectScreen::kPlaces[i].x), 25) << picture->getName();
            EXPECT_LE(std::abs(at.y - MXRoomSelectScreen::kPlaces[i].y), 25) << picture->getName();
            EXPECT_GT(picture->getNumberOfRunningActions(), 0u) << picture->getName();
        }
    }
}

// Each room, with a different princess, into the play world in the room's menu state.
TEST_F(RoomSelectTest, EachRoomAndPrincessLeadThroughTheCoverIntoPlayInTheRoomsMenuState) {
    struct Case { int room; int role; int state; };
    for (const Case& c : {Case{ROOM_MODE_SPA, ROLE_PRINCESS_1, 1}, Case{ROOM_MODE_MAKEOVER, ROLE_PRINCESS_2, 3},
                          Case{ROOM_MODE_DRESSUP, ROLE_PRINCESS_3, 2}}) {
        SCOPED_TRACE(c.room);
        OpenRoomSelect();
        MXRoomSelectScreen* rooms = Rooms();
        Game()->GoState(Fsm::kRootStateId, 0);
        Audio().clearCalls();

        Tap(rooms->room(c.room));
        EXPECT_EQ(MXRuntimeInfo::SharedRuntimeInfo().room_mode(), c.room);
        EXPECT_FALSE(rooms->room(c.room)->isEnabled());
        // A second tap while the first one plays out is ignored.
        Tap(rooms->room((c.room + 1) % 3));
        Run(0.3f);
        EXPECT_EQ(MXRuntimeInfo::SharedRuntimeInfo().room_mode(), c.room);
        // The squash, then the sparkle over the picture, then the princess question.
        Run(0.4f);
        EXPECT_TRUE(rooms->select_ani()->isVisible());
        EXPECT_TRUE(rooms->select_ani()->getAnimation()->isPlaying());
        const engine::Node* picture = rooms->room(c.room);
        EXPECT_LT(rooms->select_ani()->getPosition().distance(
                      rooms->select_ani()->getParent()->convertToNodeSpace(picture->convertToWorldSpaceAR(Vec2()))),
                  30);
        Run(0.8f);
        EXPECT_FALSE(rooms->room_panel()->isVisible());
        EXPECT_TRUE(Shown(rooms->role_panel()));
        EXPECT_TRUE(rooms->role(c.role)->isEnabled());

        Tap(rooms->role(c.role));
        ASSERT_NE(MXRuntimeInfo::SharedRuntimeInfo().current_role(), nullptr);
        EXPECT_EQ(MXRuntimeInfo::SharedRuntimeInfo().current_role()->static_role()->id(), c.role + 1);
        Run(1.3f);  // squash, sparkle, half a second: the loading world
        EXPECT_EQ(Manager().screen(), SCREEN_LOADING);
        auto* content = Logic<FakeContent>(LAYOUT_GAME_CONTENT);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->calls, std::vector<std::string>{"refresh role"});
        Run(0.5f);
        auto* loading = Logic<MXLoadingScreen>(LAYOUT_LOADING);
        EXPECT_TRUE(loading->IsCoverRunning());
        EXPECT_FALSE(rooms->role(c.role)->isEnabled());
        Run(5.0f);
        EXPECT_EQ(Manager().screen(), SCREEN_LOADING);
        Run(0.5f);
        EXPECT_FALSE(loading->IsCoverRunning());
        EXPECT_EQ(Manager().screen(), SCREEN_PLAY);
        EXPECT_EQ(GameState(), c.state);
        Run(1.2f);
        content->calls.clear();
    }
}

TEST_F(RoomSelectTest, BackStepsFromThePrincessToTheRoomsAndFromTheRoomsHome) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        OpenRoomSelect();
        MXRoomSelectScreen* rooms = Rooms();
        auto back = [&] { key ? Back() : Tap(rooms->home_btn()); };
        PickRoom(ROOM_MODE_MAKEOVER);
        ASSERT_TRUE(Shown(rooms->role_panel()));

        back();
        EXPECT_FALSE(rooms->home_btn()->isEnabled());
        Run(0.9f);  // the squash and the 0.2 s cross-fade
        EXPECT_EQ(Manager().screen(), SCREEN_ROOM_SELECT);
        EXPECT_TRUE(Shown(rooms->room_panel()));
        EXPECT_FALSE(rooms->role_panel()->isVisible());
        Run(0.4f);
        EXPECT_TRUE(rooms->home_btn()->isEnabled());
        EXPECT_TRUE(rooms->room(ROOM_MODE_SPA)->isEnabled());

        back();
        Run(0.7f);
        EXPECT_EQ(Manager().screen(), SCREEN_HOME_PAGE);
        Run(1.2f);
    }
}

TEST_F(RoomSelectTest, ThePrincessChosenTheBackStepIsIgnored) {
    OpenRoomSelect();
    MXRoomSelectScreen* rooms = Rooms();
    PickRoom(ROOM_MODE_SPA);
    Tap(rooms->role(ROLE_PRINCESS_2));
    Run(0.3f);
    Back();
    Run(1.5f);  // past the touch lock of a back step
    EXPECT_TRUE(rooms->leaving());
    EXPECT_FALSE(rooms->role(ROLE_PRINCESS_1)->isEnabled());
    EXPECT_FALSE(rooms->home_btn()->isEnabled());
    EXPECT_EQ(Manager().screen(), SCREEN_LOADING);
    Run(6);
    EXPECT_EQ(Manager().screen(), SCREEN_PLAY);
    EXPECT_EQ(GameState(), 1);
}

TEST_F(RoomSelectTest, RatingPaysThirtyCoinsAtOnceAndShowsThePopUpFiveSecondsLater) {
    show_rate = true;
    OpenRoomSelect();
    MXRoomSelectScreen* rooms = Rooms();
    ASSERT_TRUE(rooms->rate_panel()->isVisible());
    const int before = Coins();
    // The pop-up's stand-in is built when the pop-up is first asked for.
    auto shown = [] {
        auto* popup = Logic<FakeRewardPopup>(LAYOUT_BUY_SUCCESS);
        return popup ? popup->shown : 0;
    };

    {
        StoreStates disk(engine::UserDefault::storePath());
        Tap(rooms->rate_panel());
        Run(0.25f);
        EXPECT_FALSE(rooms->rate_panel()->isVisible());
        EXPECT_EQ(comments, 1);
        // Rated and paid in one write: no state on disk has the one without the other.
        ASSERT_FALSE(disk.states().empty());
        for (const StoreStates::State& state : disk.states())
            EXPECT_EQ(StoreStates::Value(state, "is_rate") == "true",
                      StoreStates::Value(state, "GAME_COINS") == std::to_string(before + MXRoomSelectScreen::kRateCoins));
    }
    Store().reload();  // what a start after a kill would find
    EXPECT_TRUE(Store().getBoolForKey("is_rate"));
    EXPECT_EQ(Coins(), before + MXRoomSelectScreen::kRateCoins);
    EXPECT_EQ(shown(), 0);

    // Off to the home page before the pop-up is due: it shows all the same, once.
    Tap(rooms->home_btn());
    Run(4.7f);
    EXPECT_EQ(Manager().screen(), SCREEN_HOME_PAGE);
    EXPECT_EQ(shown(), 0);
    Run(0.3f);
    ASSERT_EQ(shown(), 1);
    auto* popup = Logic<FakeRewardPopup>(LAYOUT_BUY_SUCCESS);
    EXPECT_EQ(popup->number, 30);
    EXPECT_EQ(popup->kind, 0);
    EXPECT_FALSE(popup->picture.empty());
    Run(6);
    EXPECT_EQ(Coins(), before + MXRoomSelectScreen::kRateCoins);

    // Back on the screen the panel asks again; its close button only hides it.
    ShowWorld(&MXSceneManager::GoToLevelSelectScreen);
    ASSERT_TRUE(rooms->rate_panel()->isVisible());
    Tap(rooms->rate_close());
    Run(0.25f);
    EXPECT_FALSE(rooms->rate_panel()->isVisible());
    Run(6);
    EXPECT_EQ(Coins(), before + MXRoomSelectScreen::kRateCoins);
    EXPECT_EQ(comments, 1);

    // A pop-up still pending when the layout is destroyed goes with it; the coins stay paid.
    ShowWorld(&MXSceneManager::GoToLevelSelectScreen);
    Tap(rooms->rate_panel());
    Run(0.25f);
    EXPECT_EQ(comments, 2);
    EXPECT_EQ(Coins(), before + 2 * MXRoomSelectScreen::kRateCoins);
    MXLayoutManager::SharedLayoutManager().RemoveLayout(LAYOUT_ROOM_SELECT);
    Run(6);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(Coins(), before + 2 * MXRoomSelectScreen::kRateCoins);
}

TEST_F(RoomSelectTest, TheRatingPanelStaysHiddenUnlessTheHostAsks) {
    OpenRoomSelect();
    EXPECT_FALSE(Rooms()->rate_panel()->isVisible());
}

TEST_F(RoomSelectTest, BackFromPlayShowsTheRoomQuestionAgain) {
    OpenRoomSelect();
    MXRoomSelectScreen* rooms = Rooms();
    PickRoom(ROOM_MODE_DRESSUP);
    Tap(rooms->role(ROLE_PRINCESS_3));
    Run(8);
    ASSERT_EQ(Manager().screen(), SCREEN_PLAY);

    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    ShowWorld(&MXSceneManager::GoToLevelSelectScreen);
    EXPECT_FALSE(rooms->leaving());
    EXPECT_TRUE(Shown(rooms->room_panel()));
    EXPECT_EQ(rooms->role_panel()->getOpacity(), 255);
    EXPECT_FALSE(rooms->role_panel()->isVisible());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rooms->room(i)->isEnabled());
        EXPECT_TRUE(rooms->role(i)->isEnabled());
        EXPECT_EQ(rooms->room(i)->getScale(), 1);
    }
    EXPECT_TRUE(rooms->home_btn()->isEnabled());
}

TEST_F(RoomSelectTest, MissingWidgetsAreAssertedAndTheBackStepStillWorks) {
    engine::RefPtr<MXRoomSelectScreen> bare(new MXRoomSelectScreen(LAYOUT_ROOM_SELECT));
    bare->autorelease();
    engine::RefPtr<engine::ui::Layout> empty(engine::ui::Layout::create());  // as its layout would
    {
        engine::LogCapture log;
        bare->InitUI(empty.get());
        // Back button, two panels, six pictures, the rating panel and its close picture.
        EXPECT_EQ(log.count("Classes/MXScene/MXMenu/MXRoomSelectScreen function:InitUI line:"), 11);
        EXPECT_EQ(log.errorCount(), 11);
    }
    OpenRoomSelect();
    bare->RefreshData();
    bare->Open();
    bare->HandleBack();
    Run(0.7f);
    EXPECT_EQ(Manager().screen(), SCREEN_HOME_PAGE);
}

TEST_F(RoomSelectTest, WithoutPlayContentAndLoadingLogicTheirStepsAreSkipped) {
    MXLayoutLogicFactory::Register(LAYOUT_GAME_CONTENT, Make<MXLayoutLogic>());
    MXLayoutLogicFactory::Register(LAYOUT_LOADING, Make<MXLayoutLogic>());
    OpenRoomSelect();
    // A plain logic leaves the loading cover up, over everything.
    MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_LOADING)->root()->setVisible(false);
    PickRoom(ROOM_MODE_SPA);
    engine::LogCapture log;
    Tap(Rooms()->role(ROLE_PRINCESS_1));
    Run(8);
    EXPECT_EQ(log.count("Classes/MXScene/MXMenu/MXRoomSelectScreen function:operator() line:"), 2);
    EXPECT_EQ(Manager().screen(), SCREEN_LOADING);
    EXPECT_EQ(GameState(), 0);
}

TEST_F(RoomSelectTest, RoomsMapToTheirMenuStates) {
    EXPECT_EQ(MXRoomSelectScreen::RoomMenuState(ROOM_MODE_SPA), 1);
    EXPECT_EQ(MXRoomSelectScreen::RoomMenuState(ROOM_MODE_MAKEOVER), 3);
    EXPECT_EQ(MXRoomSelectScreen::RoomMenuState(ROOM_MODE_DRESSUP), 2);
    EXPECT_EQ(MXRoomSelectScreen::RoomMenuState(3), -1);
    EXPECT_EQ(MXRoomSelectScreen::RoomMenuState(-1), -1);
}

using RoomSelectPictureTest = world_pictures::WithPictures<RoomSelectTest>;

TEST_F(RoomSelectPictureTest, BothQuestionsDrawEveryPictureOnEveryShape) {
    using namespace world_pictures;
    struct Case { const char* name; float w, h; };
    show_rate = true;
    for (const Case& c : {Case{"9x16", 1080, 1920}, Case{"2x3", 640, 960}, Case{"3x4", 1536, 2048}, Case{"9x20", 1080, 2400}}) {
        SCOPED_TRACE(c.name);
        MXLayoutManager::SharedLayoutManager().Clear();
        UseFrame(c.w, c.h);
        OpenRoomSelect();
        MXRoomSelectScreen* rooms = Rooms();
        engine::Node* root = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_ROOM_SELECT)->root();
        // Against the black clear colour, not the room's pastel wall: a lilac card that drifts
        // over a lilac wall must still count as drawn.
        if (MXLayout* bg = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_BACKGROUND)) bg->root()->setVisible(false);
        root->setVisible(false);
        const engine::Image bare = Shoot(std::string("room_select_bare_") + c.name);
        root->setVisible(true);
        // Each question: every picture, the back button and the rating panel stand out from the
        // background, and all of it lies on the screen.
        const engine::Size design = engine::Director::getInstance().getWinSize();
        for (const char* question : {"rooms", "princesses"}) {
            const engine::Image img = Shoot(std::string("room_select_") + question + "_" + c.name);
            const bool at_rooms = std::string(question) == "rooms";
            std::vector<engine::Node*> pieces = {rooms->home_btn(), rooms->rate_panel()};
            for (int i = 0; i < 3; ++i) pieces.push_back(at_rooms ? rooms->room(i) : rooms->role(i));
            for (engine::Node* piece : pieces) {
                const engine::Size& size = piece->getContentSize();
                const Vec2 centre = piece->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
                const Vec2 low = piece->convertToWorldSpace(Vec2());
                const Vec2 high = piece->convertToWorldSpace(Vec2(size.width, size.height));
                EXPECT_GE(low.x, 0) << piece->getName();
                EXPECT_GE(low.y, 0) << piece->getName();
                EXPECT_LE(high.x, design.width) << piece->getName();
                EXPECT_LE(high.y, design.height) << piece->getName();
                int changed = 0;
                for (float dx : {-0.3f, 0.0f, 0.3f})
                    for (float dy : {-0.3f, 0.0f, 0.3f}) {
                        const float x = centre.x + dx * size.width, y = centre.y + dy * size.height;
                        changed += Differs(At(img, x, y), At(bare, x, y));
                    }
                EXPECT_GE(changed, 5) << piece->getName();
            }
            if (at_rooms) {
                PickRoom(ROOM_MODE_DRESSUP);
                Run(0.5f);
            }
        }
    }
}

}  // namespace

