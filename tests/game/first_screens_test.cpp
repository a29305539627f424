// The three first screens together: their shipped layouts carry every widget the code looks up,
// missing widgets give the assertion lines and nothing breaks, and pictures of the screens as
// drawn (saved as velmora_*.png for a look, see world_pictures.h).
#include <functional>

#include "Implementary/play/ShopView.h"
#include "MXScene/MXBackground/MXGameBackground.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXLoading/MXLoadingScreen.h"
#include "MXScene/MXMsg/MXMessageBoxScreen.h"
#include "engine/base/Log.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "first_screens_support.h"
#include "world_pictures.h"

using namespace first_screens_test;

namespace {

class FirstScreensTest : public FirstScreensFixture {};

TEST_F(FirstScreensTest, ShippedLayoutsHaveEveryWidgetTheirLogicLooksUp) {
    ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
    // The message box is built after the loading steps have put the UI atlases in the cache.
    for (const char* atlas : {"ui/ui_part_0.plist", "ui/ui_part_1.plist"})
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas));
    for (ELayoutId id : {LAYOUT_LOADING, LAYOUT_GAME_BACKGROUND, LAYOUT_MESSAGE_BOX}) {
        engine::LogCapture log;
        MXLayout* layout = MXLayoutManager::SharedLayoutManager().AddLayout(id);
        ASSERT_NE(layout, nullptr) << id;
        EXPECT_EQ(log.errorCount(), 0) << "layout " << id << ": " << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(layout->root()->getName(), MXLayoutTable::RootName(id));
        EXPECT_TRUE(layout->ui()->isVisible());
    }
    // Logic gives null when the layout is not there, and ids without a registered class get a
    // StandInLogic in the set-up, so these lines also check that the real classes are registered.
    EXPECT_NE(Logic<MXLoadingScreen>(LAYOUT_LOADING), nullptr);
    EXPECT_NE(Logic<MXGameBackground>(LAYOUT_GAME_BACKGROUND), nullptr);
    EXPECT_NE(Logic<MXMessageBoxScreen>(LAYOUT_MESSAGE_BOX), nullptr);
    // The loading root passes touches through: it is on every world, above everything.
    EXPECT_FALSE(MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_LOADING)->ui()->isTouchEnabled());
}

// One row per screen. The id decides which class the factory makes, and `use` casts to that class
// unchecked, so the two must be changed together.
struct MissingCase {
    ELayoutId id;
    const char* source;
    int lines;  // one per widget looked up
    // Everything the screen offers, run on the empty screen.
    std::function<void(MXLayoutLogic*)> use;
};
// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of
// MissingCase; failures then name the source instead of dumping the bytes of the row.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.source; }

// The parameter interface is mixed in by itself because the fixture already brings the
// ::testing::Test base; TestWithParam would add a second one.
class FirstScreensMissingTest : public FirstScreensFixture, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(FirstScreensMissingTest, MissingWidgetsAreAssertedAndTheScreenGoesOn) {
    const MissingCase& c = GetParam();
    StartAtHome();
    // This is a separate instance beside the logic that the home world may hold, made directly so
    // that it can be given an empty panel.
    engine::RefPtr<MXLayoutLogic> logic = engine::RefPtr<MXLayoutLogic>::adopt(MXLayoutLogicFactory::Create(c.id));
    ASSERT_NE(logic, nullptr);
    engine::RefPtr<engine::ui::Layout> empty(engine::ui::Layout::create());
    empty->setContentSize(engine::Size(640, 960));
    // Capturing starts after the home world is up, and the count is taken before RefreshData, so
    // the lines counted come from InitUI alone. The match is exact: a lookup added to a screen's
    // InitUI means raising the number in its row.
    engine::LogCapture log;
    logic->InitUI(empty.get());
    EXPECT_EQ(log.count(std::string(c.source) + " function:InitUI line:"), c.lines);
    logic->RefreshData();
    logic->Open();
    c.use(logic.get());
    // 6 s is 360 frames, which lets timers and actions started by `use` run on without their
    // widgets before the screen is closed.
    Run(6.0f);
    logic->Close();
    logic->Dispose();
}

// The suffix of each test is the layout's root name; Google Test needs these to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, FirstScreensMissingTest,
    ::testing::Values(
        MissingCase{LAYOUT_LOADING, "Classes/MXScene/MXLoading/MXLoadingScreen", 6,
                    [](MXLayoutLogic* l) {
                        auto* loading = static_cast<MXLoadingScreen*>(l);
                        loading->LoadingEffect();
                        loading->ShowLoading();
                        loading->RefreshLayoutForNative();
                        // The cover still keeps its time without its pictures.
                        auto done = std::make_shared<int>(0);
                        // The counter is shared because the screen may keep the callback after
                        // this lambda has returned; a captured reference to a local would dangle
                        // by then.
                        loading->ShowNativeAdLoading([done] { ++*done; });
                        // 336 frames. Run is in the fixture's public part so that this lambda,
                        // which is outside the class, can call it.
                        FirstScreensFixture::Run(5.6f);
                        EXPECT_EQ(*done, 1);
                    }},
        MissingCase{LAYOUT_MESSAGE_BOX, "Classes/MXScene/MXMsg/MXMessageBoxScreen", 11,
                    [](MXLayoutLogic* l) {
                        auto* box = static_cast<MXMessageBoxScreen*>(l);
                        auto answers = std::make_shared<int>(0);
                        box->ShowMsgWithYN("?", [answers] { ++*answers; }, [answers] { ++*answers; });
                        // This replaces the yes/no question while it is unanswered. All three
                        // callbacks raise the same counter, so the total of 1 below also shows
                        // that the earlier question's callbacks were not run on top of this one.
                        box->ShowMsgWithOk("!", [answers] { ++*answers; }, true, true);
                        box->HandleDefaultBtn();  // no button: nothing
                        box->onOkBtnClick();
                        EXPECT_EQ(*answers, 1) << "without its panel the answer comes at once";
                        EXPECT_FALSE(box->IsShowMsg());
                    }},
        MissingCase{LAYOUT_GAME_BACKGROUND, "Classes/MXScene/MXBackground/MXGameBackground", 1,
                    [](MXLayoutLogic* l) {
                        auto* bg = static_cast<MXGameBackground*>(l);
                        bg->RefreshScreenBg(UI_BG_SPA, true);
                        bg->RefreshScreenBg(UI_BG_NONE, false);
                        // The id follows the last request even though there is no image to change.
                        EXPECT_EQ(bg->bg_id(), UI_BG_NONE);
                    }}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(MXLayoutTable::RootName(info.param.id)); });

// The menu frame reaches the dialog through its interfaces; home shows its background again.
TEST_F(FirstScreensTest, MenuFrameAsksTheDialogsAndGoesHome) {
    StartAtHome();
    GoTo(&MXSceneManager::GoToGameScreen);
    auto* frame = Logic<MXMenuFrame>(LAYOUT_MENU_FRAME);
    auto* box = Logic<MXMessageBoxScreen>(LAYOUT_MESSAGE_BOX);
    // Fetched in the game world but read again after the switch home, so the test relies on this
    // logic outliving the world it was fetched in.
    auto* bg = Logic<MXGameBackground>(LAYOUT_GAME_BACKGROUND);
    ASSERT_TRUE(frame && box && bg);

    // Not enough coins: the OK form.
    EXPECT_FALSE(frame->update_game_coin(-1000000));
    ASSERT_TRUE(box->IsShowMsg());
    EXPECT_TRUE(box->ok_btn()->isVisible());
    EXPECT_FALSE(box->msg_text()->getString().empty());
    Run(1.0f);
    Tap(box->ok_btn());
    // With its panel present the box does not have to answer within the tap itself, so the result
    // is read 30 frames later.
    Run(0.5f);
    EXPECT_FALSE(box->IsShowMsg());
    // Its OK opened the shop, which takes every touch until it is left.
    auto* shop = Logic<ShopView>(LAYOUT_SHOP);
    ASSERT_TRUE(shop && shop->is_open());
    // Without leaving the shop the tap on the menu button below would not get through.
    shop->ExitShop();
    Run(0.5f);
    EXPECT_FALSE(shop->is_open());

    // The house button of the open menu asks before going home.
    Tap(frame->menu_btn());
    Run(1.5f);
    ASSERT_TRUE(frame->menu_open());
    Tap(frame->map_btn());
    Run(1.0f);
    ASSERT_TRUE(box->IsShowMsg());
    // The visible yes button tells the question form from the OK form checked earlier.
    EXPECT_TRUE(box->yes_btn()->isVisible());
    Tap(box->yes_btn());
    Run(0.5f);
    EXPECT_EQ(MXSceneManager::SharedSceneManager().screen(), SCREEN_HOME_PAGE);
    // The screen id has changed after 30 frames, but the picture is checked only after another 72,
    // the same 1.2 s that GoTo allows for a fade.
    Run(1.2f);
    EXPECT_EQ(bg->bgImg()->getTextureFile(), "ui/bg640x1136/bg_home.png");
    EXPECT_EQ(bg->bgImg()->getOpacity(), 255);
}

// ---- pictures --------------------------------------------------------------------------------

class FirstScreensPictureTest : public world_pictures::WithPictures<FirstScreensFixture> {
protected:
    static engine::Color4B At(const engine::Image& img, float x, float y) { return world_pictures::At(img, x, y); }
    // Sums the three colour channels and ignores alpha: (40, 40, 39) gives 119 and is dark, (40,
    // 40, 40) gives 120 and is not.
    static bool Dark(const engine::Color4B& c) { return c.r + c.g + c.b < 120; }
    static bool Differs(const engine::Color4B& a, const engine::Color4B& b) { return world_pictures::Differs(a, b); }
};

TEST_F(FirstScreensPictureTest, LoadingScreenCoversTheScreenWithItsCardAndDots) {
    Launch();
    // 63 frames, just past the start-up step that comes one second after launch and opens the
    // loading world.
    Run(1.05f);
    MXLoadingScreen* loading = Logic<MXLoadingScreen>(LAYOUT_LOADING);
    ASSERT_NE(loading, nullptr);
    // Stop right after the step that shows three dots.
    for (int frame = 0; frame < 120 && loading->step() < 4; ++frame) Step();
    ASSERT_EQ(loading->step(), 4);
    engine::Image img = Shoot("loading");
    // Sample points are in design units, so with a 720 x 960 design the far corner is read at
    // (717, 957).
    const engine::Size design = engine::Director::getInstance().getWinSize();
    // The cover reaches every corner; the card's cream face sits in the middle.
    for (engine::Vec2 corner : {engine::Vec2(2, 2), engine::Vec2(design.width - 3, 2), engine::Vec2(2, design.height - 3),
                                engine::Vec2(design.width - 3, design.height - 3)})
        EXPECT_FALSE(Dark(At(img, corner.x, corner.y))) << corner.x << "," << corner.y;
    const engine::Vec2 card = loading->loading_bg()->convertToWorldSpaceAR(engine::Vec2());
    // Compares a point 60 above the card's anchor with one near the left edge at half height.
    // Asking just for a difference keeps the check independent of the exact artwork.
    EXPECT_TRUE(Differs(At(img, card.x, card.y + 60), At(img, 20, design.height * 0.5f))) << "the card stands out";
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 dot = loading->dot(i)->convertToWorldSpaceAR(engine::Vec2());
        EXPECT_TRUE(Differs(At(img, dot.x, dot.y), At(img, dot.x, dot.y + 20))) << "dot " << i << " shows";
    }
}

TEST_F(FirstScreensPictureTest, MessageBoxOverTheRoomSelectBackground) {
    StartAtHome();
    Shoot("home_world");
    GoTo(&MXSceneManager::GoToLevelSelectScreen);
    auto* box = Logic<MXMessageBoxScreen>(LAYOUT_MESSAGE_BOX);
    ASSERT_NE(box, nullptr);
    engine::Image before = Shoot("room_select_world");
    // The question is never answered here, so empty callbacks will do; the box is still open when
    // the tear-down clears the layouts.
    box->ShowMsgWithYN("Do you want to go back home?", {}, {});
    Run(1.0f);
    engine::Image img = Shoot("message_box");
    const engine::Vec2 centre = box->msg_bg().widget()->convertToWorldSpaceAR(engine::Vec2());
    // The same point is read in both pictures, so a difference comes from what was drawn after
    // `before` was taken.
    EXPECT_TRUE(Differs(At(img, centre.x, centre.y + 40), At(before, centre.x, centre.y + 40))) << "the panel shows";
    for (engine::ui::Widget* button : {static_cast<engine::ui::Widget*>(box->yes_btn()),
                                       static_cast<engine::ui::Widget*>(box->no_btn())}) {
        const engine::Vec2 at = button->convertToWorldSpaceAR(engine::Vec2());
        EXPECT_FALSE(Dark(At(img, at.x, at.y + 30))) << button->getName();
    }
    // The background fills the whole screen.
    const engine::Size design = engine::Director::getInstance().getWinSize();
    // Read from `before`, where the box is not yet open, at two opposite corners.
    EXPECT_FALSE(Dark(At(before, 2, 2)));
    EXPECT_FALSE(Dark(At(before, design.width - 3, design.height - 3)));
}

}  // namespace
