// MXLoadingScreen (layout 2): the start-up loader and, later, the timed cover shown before play.
//
// At start-up Open() starts decoding the atlases' pictures in the background and runs
// LoadGame() half a second after the world shows, then once a frame: player data and machines,
// the sprite atlases one per frame (each only uploads its decoded picture), the play content and
// the tool menu layouts, the home world's pop-ups, then the home world (17 steps while three dots
// cycle). The layout stays in every later world, so ShowNativeAdLoading(done) reuses it as a
// 5.3 s cover of cycling dots; `done` runs at its end.
// Every Open() (each world entry) hides the cover and cancels a cover still running.
#pragma once

#include <array>
#include <functional>

#include "MXScene/MXLayoutLogic.h"
#include "engine/base/Geometry.h"

namespace engine::ui {
class ImageView;
class Layout;
}  // namespace engine::ui

class MXLoadingScreen : public MXLayoutLogic {
public:
    // The last step: it opens the home world.
    static constexpr int kLastStep = 16;
    static constexpr float kFirstStepDelay = 0.5f;
    static constexpr float kCoverStepDelay = 0.3f;
    // What step 1 to 6 load, in order.
    static constexpr std::array<const char*, 6> kAtlases = {
        "ani/MonsterAnimation/monster_ani.plist", "ani/ItemAnimation/item_ani.plist",
        "ani/ItemAnimation/game_ani.plist",       "ui/ui_part_0.plist",
        "ui/ui_part_1.plist",                     "ui/ui_part_2.plist"};
    // The home world's pop-ups, built by steps 11 to 15.
    static constexpr std::array<ELayoutId, 5> kHomePopups = {LAYOUT_SHOP, LAYOUT_MESSAGE_BUY, LAYOUT_SIGN,
                                                             LAYOUT_REWARD_MESS, LAYOUT_BUY_SUCCESS};
    // The pictures of the layout file, dropped from the texture cache with the layout.
    static constexpr std::array<const char*, 4> kTextures = {"loading.jpg", "loading/loading_bg.png",
                                                             "loading/loading.png", "loading/dot.png"};

    explicit MXLoadingScreen(ELayoutId id);
    // Starts decoding the loading screen's own pictures (those found already) and the atlases'
    // in the background; the application calls it at launch, so the splash's second gives the
    // decoder a head start. Open() does it otherwise.
    static void PreloadAtLaunch();

    void InitUI(engine::ui::Layout* panel) override;
    void OnDesignSizeChanged(const engine::Size& old_design) override;
    void Open() override;
    void Dispose() override;

    void ShowLoading();
    void HideLoading();
    // Shows step mod 4 dots (0, 1, 2, 3).
    void LoadingEffect();
    // One start-up step; schedules the next one for the next frame until the last.
    void LoadGame();
    // The cover before play: `done` runs 5.3 s later. A request while one runs is ignored.
    void ShowNativeAdLoading(std::function<void()> done);
    void HandleNativeAdLoading();
    void RefreshLayoutForNative();
    void GoToHomePageScreen();

    int step() const { return step_; }
    bool IsCoverRunning() const { return cover_running_; }
    engine::ui::Layout* loading_panel() const { return loading_panel_; }
    engine::ui::ImageView* loading_bg() const { return loading_bg_; }
    const engine::Vec2& loading_bg_pos() const { return loading_bg_pos_; }
    engine::ui::ImageView* dot(int i) const { return dots_[i]; }
    engine::ui::Layout* ad_panel() const { return ad_panel_; }

private:
    // The work of one start-up step.
    void DoStep(int step);
    // The next cover step after `delay`, dropped when the cover has ended or been replaced.
    void ScheduleCoverStep(float delay);

    engine::ui::Layout* loading_panel_ = nullptr;
    engine::ui::ImageView* loading_bg_ = nullptr;
    engine::Vec2 loading_bg_pos_;
    std::array<engine::ui::ImageView*, 3> dots_{};
    int step_ = 0;
    engine::ui::Layout* ad_panel_ = nullptr;
    std::function<void()> ad_done_;
    // Fault-proofing of the cover: one at a time, and a world entry ends it (its steps belong
    // to the world that asked for it).
    bool cover_running_ = false;
    int cover_generation_ = 0;
};
