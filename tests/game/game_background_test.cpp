// The game background: the picture of each world, the 2 s cross-fade, and fades that are cut
// short (a new fade, a plain switch, a world entry) never leaving the picture dim.
#include <functional>

#include "MXData/MXStaticUIBackgroundTbl.h"
#include "MXScene/MXBackground/MXGameBackground.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "first_screens_support.h"

using namespace first_screens_test;

namespace {

const std::string kHome = "ui/bg640x1136/bg_home.png";
const std::string kRoomSelect = "ui/bg640x1136/bg_room_select.png";
const std::string kSpa = "ui/bg640x1136/bg_spa.png";
const std::string kDressup = "ui/bg640x1136/bg_dressup.png";
const std::string kMakeover = "ui/bg640x1136/bg_makeover.png";

class GameBackgroundTest : public FirstScreensFixture {
protected:
    void SetUp() override {
        FirstScreensFixture::SetUp();
        StartAtHome();
        bg = Logic<MXGameBackground>(LAYOUT_GAME_BACKGROUND);
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(bg->bgImg(), nullptr);
    }
    std::string Picture() const { return bg->bgImg()->getTextureFile(); }
    int Opacity() const { return bg->bgImg()->getOpacity(); }

    MXGameBackground* bg = nullptr;
};

TEST_F(GameBackgroundTest, PictureCoversTheScreenInItsOwnProportions) {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    engine::ui::ImageView* img = bg->bgImg();
    EXPECT_EQ(img->getContentSize(), engine::Size(640, 1136)) << "the picture keeps the size it is drawn at";
    EXPECT_FLOAT_EQ(img->getScaleX(), img->getScaleY()) << "never stretched";
    EXPECT_GE(img->getScaleX(), 1.0f);
    // Its middle band lies over the editor area: centred, no floor rise on a screen this tall.
    EXPECT_FLOAT_EQ(img->getPositionX(), design.width * 0.5f);
    EXPECT_FLOAT_EQ(img->getPositionY(), 480.0f);
    const engine::Rect r = img->getWorldBoundingBox();
    EXPECT_LE(r.minX(), 0.0f);
    EXPECT_LE(r.minY(), 0.0f);
    EXPECT_GE(r.maxX(), design.width);
    EXPECT_GE(r.maxY(), design.height);
}

TEST_F(GameBackgroundTest, EachShapeGetsTheDrawingMadeForItAndFallsBackToTheTablesPicture) {
    struct Case {
        float w, h;
        const char* spa;
    };
    for (const Case& c : {Case{384, 512, "ui/bg640x1136/bg_spa.png"}, Case{1920, 1080, "ui/bg_wide/bg_spa.png"},
                          Case{2340, 1080, "ui/bg_wide/bg_spa.png"}, Case{360, 800, "ui/bg_tall/bg_spa.png"},
                          Case{1080, 1800, "ui/bg640x1136/bg_spa.png"}, Case{1080, 1920, "ui/bg_tall/bg_spa.png"}}) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        engine::Director::getInstance().setOpenGLView(engine::GLView::create("Velmora", engine::Rect(0, 0, c.w, c.h)));
        FitResolution::SharedFitResolution().InitResolutionInfo();
        EXPECT_EQ(MXGameBackground::PictureForShape("ui/bg640x1136/bg_spa.png"), c.spa);
        // A background without a drawing of its own keeps the table's picture.
        EXPECT_EQ(MXGameBackground::PictureForShape("ui/bg640x1136/no_such.png"), "ui/bg640x1136/no_such.png");
        bg->RefreshScreenBg(UI_BG_SPA, false);
        const engine::Rect r = bg->bgImg()->getWorldBoundingBox();
        const engine::Size design = engine::Director::getInstance().getWinSize();
        EXPECT_FLOAT_EQ(bg->bgImg()->getScaleX(), bg->bgImg()->getScaleY());
        EXPECT_TRUE(r.minX() <= 0 && r.minY() <= 0 && r.maxX() >= design.width && r.maxY() >= design.height);
    }
}

TEST_F(GameBackgroundTest, EachWorldShowsItsPictureAtOnceAndPlayKeepsThePreviousOne) {
    EXPECT_EQ(Picture(), kHome);
    EXPECT_EQ(bg->bg_id(), UI_BG_HOME);
    MXSceneManager::SharedSceneManager().GoToLevelSelectScreen();
    // The layout comes over half a fade later, already showing its picture in full.
    for (int frame = 0; frame < 72; ++frame) {
        Step();
        if (Attached(LAYOUT_GAME_BACKGROUND)) {
            EXPECT_EQ(Picture(), kRoomSelect) << frame;
            EXPECT_EQ(Opacity(), 255) << frame;
        }
    }
    EXPECT_TRUE(Attached(LAYOUT_GAME_BACKGROUND));
    EXPECT_EQ(bg->bg_id(), UI_BG_ROOM_SELECT);
    GoTo(&MXSceneManager::GoToGameScreen);
    EXPECT_EQ(Picture(), kRoomSelect);
    GoTo(&MXSceneManager::GoToHomePageScreen);
    EXPECT_EQ(Picture(), kHome);
}

TEST_F(GameBackgroundTest, CrossFadeSwapsThePictureAtTheDarkestPoint) {
    GoTo(&MXSceneManager::GoToGameScreen);
    bg->RefreshScreenBg(UI_BG_SPA, true);
    EXPECT_EQ(bg->bg_id(), UI_BG_SPA);
    int swapped_at = -1, darkest = 255;
    for (int frame = 1; frame <= 130; ++frame) {
        Step();
        darkest = std::min(darkest, Opacity());
        if (swapped_at < 0 && Picture() == kSpa) swapped_at = frame;
        if (frame == 30 || frame == 90) {
            EXPECT_NEAR(Opacity(), 128, 8) << "half-way out and half-way in, frame " << frame;
        }
    }
    EXPECT_NEAR(swapped_at, 60, 1) << "after 1 s";
    EXPECT_LE(darkest, 5);
    EXPECT_EQ(Opacity(), 255) << "2 s in all";
    EXPECT_EQ(bg->bgImg()->getNumberOfRunningActions(), 0u);
}

struct Interruption {
    const char* name;
    // What happens half a second into a fade to the spa picture.
    std::function<void(MXGameBackground*)> cut;
    const std::string* shown;  // the picture afterwards
    // The world's entry reaches the background half a fade later, in the black: the first fade
    // gets to its swap before that.
    bool spa_ever_shown;
    // Frames after the cut until the new picture shows: a new fade swaps 1 s after it started.
    int swap_frame;
};
void PrintTo(const Interruption& c, std::ostream* os) { *os << c.name; }

class GameBackgroundCutTest : public GameBackgroundTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(GameBackgroundCutTest, ACutFadeEndsAtFullOpacity) {
    const Interruption& c = GetParam();
    GoTo(&MXSceneManager::GoToGameScreen);
    bg->RefreshScreenBg(UI_BG_SPA, true);
    Run(0.5f);
    ASSERT_LT(Opacity(), 200);
    c.cut(bg);
    bool spa_seen = false;
    int swapped_at = Picture() == *c.shown ? 0 : -1;
    for (int frame = 1; frame <= 240; ++frame) {
        Step();
        spa_seen = spa_seen || Picture() == kSpa;
        if (swapped_at < 0 && Picture() == *c.shown) swapped_at = frame;
    }
    EXPECT_NEAR(swapped_at, c.swap_frame, 2);
    EXPECT_EQ(Picture(), *c.shown);
    EXPECT_EQ(Opacity(), 255);
    EXPECT_EQ(spa_seen, c.spa_ever_shown);
    EXPECT_EQ(bg->bgImg()->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, GameBackgroundCutTest,
    ::testing::Values(
        Interruption{"ByAnotherFade", [](MXGameBackground* b) { b->RefreshScreenBg(UI_BG_DRESSUP, true); }, &kDressup,
                     false, 60},
        Interruption{"ByAPlainSwitch", [](MXGameBackground* b) { b->RefreshScreenBg(UI_BG_MAKEOVER, false); },
                     &kMakeover, false, 0},
        Interruption{"ByAWorldEntry",
                     [](MXGameBackground*) { MXSceneManager::SharedSceneManager().GoToLevelSelectScreen(); },
                     &kRoomSelect, true, 30}),
    [](const ::testing::TestParamInfo<Interruption>& info) { return std::string(info.param.name); });

TEST_F(GameBackgroundTest, EveryRowLoadsNoneEmptiesAndAMissingRowIsAsserted) {
    for (const auto& [id, row] : MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl().static_ui_background_tbl()) {
        bg->RefreshScreenBg(id, false);
        EXPECT_EQ(Picture(), row->background_file()) << id;
        EXPECT_TRUE(bg->bgImg()->getRenderer()->hasPicture()) << id;
    }
    EXPECT_EQ(MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl().static_ui_background_tbl().size(), 11u);

    bg->RefreshScreenBg(UI_BG_NONE, false);
    EXPECT_FALSE(bg->bgImg()->getRenderer()->hasPicture());
    EXPECT_EQ(bg->bgImg()->getContentSize(), engine::Size(640, 1136)) << "no picture keeps the last one's size";

    bg->RefreshScreenBg(UI_BG_HOME, false);
    engine::LogCapture log;
    bg->RefreshScreenBg(42, false);
    EXPECT_EQ(log.count("Classes/MXScene/MXBackground/MXGameBackground function:RefreshScreenBgComplete line:"), 1);
    EXPECT_EQ(Picture(), kHome) << "the picture shown stays";
}

}  // namespace

// A room entered as the play world opens starts its fade before the background is attached
// (half a fade later); the attach finishes the swap instead of stopping it half-way.
TEST_F(GameBackgroundTest, RoomPictureShowsWhenItsFadeIsCutByTheAttach) {
    MXSceneManager::SharedSceneManager().GoToGameScreen();
    Step();
    bg->RefreshScreenBg(UI_BG_SPA, true);
    bool attached_dim = false;
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        if (Attached(LAYOUT_GAME_BACKGROUND) && Picture() != kSpa) attached_dim = true;
    }
    EXPECT_FALSE(attached_dim) << "from its attach on it shows the room";
    EXPECT_EQ(Picture(), kSpa);
    EXPECT_EQ(Opacity(), 255);
}
