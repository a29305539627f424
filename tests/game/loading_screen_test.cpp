// The loading screen: the launch from the splash through the start-up steps to the home world,
// and the timed cover before play.
#include <set>

#include "MXScene/MXBackground/MXGameBackground.h"
#include "MXScene/MXLoading/MXLoadingScreen.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "first_screens_support.h"

using namespace first_screens_test;

namespace {

// A dot that is null counts as hidden, and each shown dot adds one, so the result runs from 0 to
// 3.
int VisibleDots(const MXLoadingScreen& loading) {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += loading.dot(i) && loading.dot(i)->isVisible();
    return n;
}

class LoadingScreenTest : public FirstScreensFixture {
protected:
    // The test bodies keep this pointer across world switches: the same loading object is read
    // before and after the home world opens.
    static MXLoadingScreen* Loading() { return Logic<MXLoadingScreen>(LAYOUT_LOADING); }
};

// step() names the step that runs next, so a frame that moves it from 4 to 5 has just run step 4.
// The loop records what each step left behind, and the checks after it compare those records.
TEST_F(LoadingScreenTest, LaunchRunsEveryStepOncePerFrameAndOpensTheHomeWorld) {
    MXSceneManager& manager = MXSceneManager::SharedSceneManager();
    Launch();
    Run(0.5f);
    EXPECT_EQ(manager.current_scene(), nullptr) << "the splash shows for one second";
    // 0.5 s and 0.55 s make 1.05 s, just past the splash's one second.
    Run(0.55f);
    // No world existed: the loading world replaced the splash at once, without a fade.
    ASSERT_NE(manager.current_scene(), nullptr);
    EXPECT_EQ(manager.screen(), SCREEN_LOADING);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), manager.current_scene());
    MXLoadingScreen* loading = Loading();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->loading_panel()->isVisible());
    EXPECT_EQ(loading->step(), 0);

    // Frame by frame: which frame each step ran in and how many dots it showed.
    std::vector<int> step_frame(MXLoadingScreen::kLastStep + 1, -1);
    // -1 marks a step that never ran, so a skipped step cannot pass for one with no dots.
    std::vector<int> dots(MXLoadingScreen::kLastStep + 1, -1);
    // The set holds distinct world pointers, so a world seen on many frames counts once and an
    // extra world in between would raise the final size above two.
    std::set<MXSceneWorld*> worlds = {manager.current_scene()};
    // content_before_step_9 starts true and is cleared by an early build; the flags that start
    // false need an observation to set them.
    bool machines_after_step_0 = false, frames_after_step_5 = false, content_before_step_9 = true;
    bool content_after_step_9 = false, home_asked_before_16 = false, popups_before_home = false;
    // The limit of 180 frames ends the loop if the counter stalls, and the check after the loop
    // then fails instead of the test hanging.
    for (int frame = 0; frame < 180 && loading->step() <= MXLoadingScreen::kLastStep; ++frame) {
        const int before = loading->step();
        Step();
        worlds.insert(manager.current_scene());
        // Frames in which no step ran, such as the wait before step 0, leave no record.
        if (loading->step() == before) continue;
        ASSERT_EQ(loading->step(), before + 1) << "one step a frame";
        step_frame[before] = frame;
        dots[before] = VisibleDots(*loading);
        const bool content = MXLayoutManager::SharedLayoutManager().ExsitLayout(LAYOUT_GAME_CONTENT);
        if (before == 0) machines_after_step_0 = MXRuntimeInfo::SharedRuntimeInfo().game_fsm() != nullptr;
        if (before == 5) frames_after_step_5 = engine::SpriteFrameCache::shared().getSpriteFrameByName("msg_panel.png");
        if (before < 9 && content) content_before_step_9 = false;
        if (before == 9) content_after_step_9 = content;
        // Looked at one step before the last, because the last step is the one that switches the
        // screen to the home page.
        if (before == MXLoadingScreen::kLastStep - 1) {
            // The home world's pop-ups are built by the idle steps, not all in the switch's frame.
            popups_before_home = true;
            for (ELayoutId id : MXLoadingScreen::kHomePopups)
                popups_before_home = popups_before_home && MXLayoutManager::SharedLayoutManager().ExsitLayout(id);
        }
        if (before < MXLoadingScreen::kLastStep && manager.screen() != SCREEN_LOADING) home_asked_before_16 = true;
    }
    ASSERT_EQ(loading->step(), MXLoadingScreen::kLastStep + 1);

    // Half a second after the world showed, then exactly one step per frame.
    EXPECT_NEAR(step_frame[0], 30, 2);
    for (int s = 1; s <= MXLoadingScreen::kLastStep; ++s) EXPECT_EQ(step_frame[s], step_frame[s - 1] + 1) << s;
    // The dots cycle through four states: step 3 shows three, step 4 none, step 5 one again.
    for (int s = 0; s <= MXLoadingScreen::kLastStep; ++s) EXPECT_EQ(dots[s], s % 4) << "dots at step " << s;
    EXPECT_TRUE(machines_after_step_0);
    EXPECT_TRUE(frames_after_step_5);
    EXPECT_TRUE(content_before_step_9);
    EXPECT_TRUE(content_after_step_9) << "the play content is built during loading";
    EXPECT_FALSE(home_asked_before_16);
    EXPECT_TRUE(popups_before_home);
    EXPECT_EQ(manager.screen(), SCREEN_HOME_PAGE);
    EXPECT_FALSE(MXRuntimeInfo::SharedRuntimeInfo().first_load());

    // Nothing more is scheduled; the home world fades in and is the only other world.
    Run(2.0f);
    // Taken again after the fade, so a world swapped in after the last step is counted too.
    worlds.insert(manager.current_scene());
    EXPECT_EQ(loading->step(), 0) << "the home world's entry reset the counter";
    EXPECT_EQ(worlds.size(), 2u);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), manager.current_scene());
    for (ELayoutId id : {LAYOUT_GAME_BACKGROUND, LAYOUT_MENU_FRAME, LAYOUT_HOME_PAGE, LAYOUT_MESSAGE_BOX, LAYOUT_LOADING})
        EXPECT_TRUE(Attached(id)) << "layout " << id;
    if (Logic<StandInLogic>(LAYOUT_HOME_PAGE)) {
        EXPECT_EQ(StandInEntries()[LAYOUT_HOME_PAGE], 1);
    }
    EXPECT_FALSE(loading->loading_panel()->isVisible()) << "a later world never shows the cover by itself";
    auto* background = Logic<MXGameBackground>(LAYOUT_GAME_BACKGROUND);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->bgImg()->getTextureFile(), "ui/bg640x1136/bg_home.png");
}

TEST_F(LoadingScreenTest, LayoutPutsTheCardInTheMiddleOfTheScreen) {
    StartAtHome();
    MXLoadingScreen* loading = Loading();
    ASSERT_NE(loading, nullptr);
    const engine::Size design = engine::Director::getInstance().getWinSize();
    // The fixed numbers below rest on this width: 360 is half of 720.
    ASSERT_FLOAT_EQ(design.width, 720);
    const engine::Vec2 card = loading->loading_bg()->convertToWorldSpaceAR(engine::Vec2());
    EXPECT_FLOAT_EQ(card.x, design.width * 0.5f);
    EXPECT_FLOAT_EQ(card.y, design.height * 0.5f);
    EXPECT_FLOAT_EQ(loading->loading_bg_pos().x, 360);
    EXPECT_FLOAT_EQ(loading->loading_bg_pos().y, 720);
    // The cover reaches every edge of the screen.
    const engine::Rect cover = loading->loading_panel()->getBoundingBox();
    EXPECT_LE(cover.minX(), 0);
    EXPECT_GE(cover.maxX(), design.width);
    EXPECT_LE(cover.minY(), 0);
    EXPECT_GE(cover.maxY(), design.height);
    EXPECT_FALSE(loading->ad_panel()->isVisible());
    EXPECT_FLOAT_EQ(loading->ad_panel()->getPositionX(), 360);
    // The ad panel's centre line sits 160 below the card's height of 720, at 560.
    EXPECT_FLOAT_EQ(loading->ad_panel()->getPositionY(), 720 - 160);
}

TEST_F(LoadingScreenTest, PlayCoverRunsItsFullTimeOnceAndWorldEntriesEndIt) {
    StartAtHome();
    MXLoadingScreen* loading = Loading();
    ASSERT_NE(loading, nullptr);
    ASSERT_FALSE(loading->loading_panel()->isVisible());
    int first = 0, second = 0;
    // Moved away first, so that the position check after the request proves the card was put back.
    loading->loading_bg()->setPosition(engine::Vec2(5, 5));
    loading->ShowNativeAdLoading([&] { ++first; });
    EXPECT_EQ(loading->loading_bg()->getPosition(), loading->loading_bg_pos()) << "the card back at its place";
    EXPECT_EQ(loading->ad_panel()->getContentSize(), engine::Size(400, 300));
    // Overlapping requests are ignored (a second `done` would open play twice).
    Run(2.0f);
    loading->ShowNativeAdLoading([&] { ++second; });
    EXPECT_TRUE(loading->loading_panel()->isVisible());
    EXPECT_FALSE(loading->ad_panel()->isVisible());
    // 2.0 s and 3.2 s make 5.2 s since the first request, just short of its end; the next 0.25 s
    // carries it to 5.45 s.
    Run(3.2f);
    EXPECT_EQ(first, 0) << "not before 5.3 s";
    Run(0.25f);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(loading->IsCoverRunning());
    // Had the overlapping request been queued or started its own timer, it would have answered
    // within these 6 s.
    Run(6.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // The next request starts from the first step again, whatever the counter held.
    ASSERT_EQ(loading->step(), MXLoadingScreen::kLastStep + 1);
    loading->ShowNativeAdLoading([&] { ++second; });
    Run(5.2f);
    EXPECT_EQ(second, 0);
    Run(0.35f);
    EXPECT_EQ(second, 1);

    // A world switch while it runs ends it: the new world's entry hides the cover.
    int third = 0;
    loading->ShowNativeAdLoading([&] { ++third; });
    Run(1.0f);
    GoTo(&MXSceneManager::GoToLevelSelectScreen);
    EXPECT_FALSE(loading->loading_panel()->isVisible());
    EXPECT_FALSE(loading->IsCoverRunning());
    // This reaches 7 s after the request, well past 5.3 s, so a callback that survived the switch
    // would have fired by now.
    Run(6.0f);
    EXPECT_EQ(third, 0);
    EXPECT_FALSE(loading->loading_panel()->isVisible());
    loading->ShowNativeAdLoading([&] { ++third; });
    Run(5.6f);
    EXPECT_EQ(third, 1) << "a new request after the switch runs";
}

TEST_F(LoadingScreenTest, DisposeDropsTheLoadingPictures) {
    StartAtHome();
    engine::TextureCache& textures = engine::TextureCache::shared();
    // The pictures must be in the cache beforehand, or finding them gone at the end would prove
    // nothing.
    for (const char* name : MXLoadingScreen::kTextures) EXPECT_NE(textures.getTextureForKey(name), nullptr) << name;
    MXLayoutManager::SharedLayoutManager().RemoveLayout(LAYOUT_LOADING);
    // Objects waiting in the autorelease pool still hold their references until it is drained, so
    // the cache is read only after that.
    engine::AutoreleasePool::shared().drain();
    for (const char* name : MXLoadingScreen::kTextures) EXPECT_EQ(textures.getTextureForKey(name), nullptr) << name;
}

}  // namespace
