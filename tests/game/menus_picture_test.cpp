// Pictures of the menus as the game draws them (saved for a look, see world_pictures.h): the home page
// on four screen shapes over the castle, the menu frame folded and open over the spa.
#include <gtest/gtest.h>

#include "MXData/MXSaveManage.h"
#include "engine/armature/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"
#include "menus_support.h"
#include "world_pictures.h"

using namespace menus_test;
using namespace world_pictures;
using engine::Director;
using engine::Vec2;

namespace {

using MenusPictureTest = WithPictures<MenuFixture>;

TEST_F(MenusPictureTest, HomePageTitleStartButtonAndHedgesOverTheCastleOnEveryShape) {
    struct Case {
        const char* name;
        float w, h;
    };
    for (const Case& c : {Case{"9x16", 1080, 1920}, Case{"2x3", 640, 960}, Case{"3x4", 1536, 2048}, Case{"9x20", 1080, 2400}}) {
        SCOPED_TRACE(c.name);
        MXLayoutManager::SharedLayoutManager().Clear();
        UseFrame(c.w, c.h);
        ShowWorld(&MXSceneManager::GoToHomePageScreen);
        Run(1.0f);  // the background is in; the title's wave is under way
        MXHomePageScreen* home = Home();
        // The same world without the home page's pieces, to compare against.
        MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_HOME_PAGE);
        layout->root()->setVisible(false);
        engine::Image bare = Shoot(std::string("home_bare_") + c.name);
        layout->root()->setVisible(true);
        engine::Image img = Shoot(std::string("home_") + c.name);
        for (engine::Node* piece : {static_cast<engine::Node*>(home->start_btn()), static_cast<engine::Node*>(home->music_on_btn()),
                                    static_cast<engine::Node*>(home->minigame_btn())}) {
            const Vec2 at = piece->convertToWorldSpaceAR(Vec2());
            // Below the centre: the coloured face, under its white gloss and sticker.
            EXPECT_TRUE(Differs(At(img, at.x, at.y - 25), At(bare, at.x, at.y - 25))) << piece->getName();
        }
        // The title's crown (solid gold, above the letters), and the hedges along the bottom.
        const Vec2 title = home->title()->convertToWorldSpaceAR(Vec2());  // the skeleton origin
        EXPECT_TRUE(Differs(At(img, title.x, title.y + 62), At(bare, title.x, title.y + 62))) << "title";
        // The hedge strip spans the bottom from edge to edge.
        const engine::Size design = Director::getInstance().getWinSize();
        for (float x : {4.0f, design.width * 0.5f, design.width - 5}) {
            int changed = 0;
            for (float y = 4; y < 150; y += 4) changed += Differs(At(img, x, y), At(bare, x, y));
            EXPECT_GT(changed, 5) << "hedge at x " << x;
        }
        // Later frames of the loop still draw it all.
        Run(1.7f);
        Shoot(std::string("home_later_") + c.name);
    }
}

TEST_F(MenusPictureTest, MenuFrameOverThePlayRoom) {
    UseFrame(1080, 1920);
    MXSaveManage::sharedInstance().setIntSave(SAVE_ID_GAME_COINS, 1250);
    ShowWorld(&MXSceneManager::GoToGameScreen);
    Background()->RefreshScreenBg(UI_BG_SPA, false);
    MXMenuFrame* frame = Frame();
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_MENU_FRAME);
    layout->root()->setVisible(false);
    engine::Image bare = Shoot("frame_bare");
    layout->root()->setVisible(true);
    engine::Image folded = Shoot("frame_folded");
    Tap(frame->menu_btn());
    Run(1.5f);
    frame->ActiveNextBtn({}, false);
    frame->ActiveBackBtn({});
    frame->ShowTakeCameraBtn();
    Run(0.3f);
    engine::Image open = Shoot("frame_open");
    const std::pair<engine::Image*, engine::Node*> shown[] = {
        {&folded, frame->menu_btn()}, {&folded, frame->coin_bg()},    {&open, frame->close_btn()},
        {&open, frame->map_btn()},    {&open, frame->sound_on_btn()}, {&open, frame->camera_btn()},
        {&open, frame->next_btn()},   {&open, frame->back_btn()},     {&open, frame->take_camera_btn()}};
    for (const auto& [img, node] : shown) {
        const Vec2 at = node->convertToWorldSpaceAR(Vec2());
        EXPECT_TRUE(Differs(At(*img, at.x, at.y), At(bare, at.x, at.y))) << node->getName();
    }
    // The counter's digits stand out from its cream window.
    const Vec2 digits = frame->coin_text()->convertToWorldSpaceAR(Vec2());
    int ink = 0;
    for (float dx = -50; dx <= 50; dx += 2) ink += Differs(At(folded, digits.x + dx, digits.y), At(folded, digits.x + 120, digits.y));
    EXPECT_GT(ink, 5);
}

}  // namespace
