#include "MXScene/MXLoading/MXLoadingScreen.h"

#include "MXData/MXAniTbl.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXStaticUIBackgroundTbl.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXSceneManager.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace engine;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_LOADING, MXLoadingScreen)

namespace {
constexpr const char* kDotNames[] = {"Image_dot1", "Image_dot2", "Image_dot3"};
constexpr float kAdPanelDrop = 160.0f;
const Size kCoverAdSize(400, 300);
constexpr const char* kClipWarmUp = "clip_warm_up";
}  // namespace

MXLoadingScreen::MXLoadingScreen(ELayoutId id) : MXLayoutLogic(id) {}

void MXLoadingScreen::InitUI(ui::Layout* panel) {
    loading_panel_ = GetChild<ui::Layout>(panel, "Panel_loading");
    MX_ASSERT_LOG(loading_panel_);
    loading_bg_ = GetChild<ui::ImageView>(loading_panel_, "Image_loading_bg");
    MX_ASSERT_LOG(loading_bg_);
    for (size_t i = 0; i < dots_.size(); ++i) {
        dots_[i] = GetChild<ui::ImageView>(loading_bg_, kDotNames[i]);
        MX_ASSERT_LOG(dots_[i]);
    }
    ad_panel_ = GetChild<ui::Layout>(loading_panel_, "Panel_ad");
    MX_ASSERT_LOG(ad_panel_);
    if (!loading_panel_) return;

    const Size size = loading_panel_->getContentSize();
    if (loading_bg_) {
        // The file puts the card at the panel's corner; its place is the panel's centre.
        loading_bg_->setPosition(loading_bg_->getPosition() + Vec2(size.width * 0.5f, size.height * 0.5f));
        loading_bg_pos_ = loading_bg_->getPosition();
    }
    if (ad_panel_) {
        ad_panel_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f - kAdPanelDrop));
        ad_panel_->setVisible(false);
    }
    FitResolution& fit = FitResolution::SharedFitResolution();
    fit.FitNodeRelativeEditor(loading_panel_, FitResolution::FIT_CENTER, FitResolution::FIT_CENTER);
    // The cover reaches 3:4 and 9:20 screens; on wider ones it runs on in mirrored copies.
    if (auto* cover = loading_panel_ ? GetChild<ui::ImageView>(loading_panel_, "Image_loading_cover") : nullptr)
        ui::Helper::extendMirroredX(cover, fit.design_size().width, -loading_panel_->getPositionX());
}

void MXLoadingScreen::OnDesignSizeChanged(const Size&) {
    // The panel moved with its fit; the cover's copies are laid again for the new width.
    auto* cover = loading_panel_ ? GetChild<ui::ImageView>(loading_panel_, "Image_loading_cover") : nullptr;
    if (!cover) return;
    ui::Helper::dropMirrored(cover);
    ui::Helper::extendMirroredX(cover, FitResolution::SharedFitResolution().design_size().width, -loading_panel_->getPositionX());
}

void MXLoadingScreen::Open() {
    HideLoading();
    step_ = 0;
    // Whatever cover ran belonged to the world before.
    ++cover_generation_;
    cover_running_ = false;
    ad_done_ = nullptr;
    if (MXRuntimeInfo::SharedRuntimeInfo().first_load()) {
        ShowLoading();
        // Stencil clipping's first frame costs a driver a build: paid here, not on a screen's.
        if (loading_panel_ && !loading_panel_->getChildByName(kClipWarmUp))
            if (ui::Layout* warm_up = ui::Layout::createClipWarmUp()) {
                warm_up->setName(kClipWarmUp);
                loading_panel_->addChild(warm_up, -1000);
            }
        // The pictures of every step decode on the engine's worker meanwhile, in the order the
        // steps need them: the atlases, the layouts built here, the home world's background and
        // layouts. Each step then only uploads, so no picture holds up a frame.
        PreloadAtLaunch();
        MXLayoutManager& layouts = MXLayoutManager::SharedLayoutManager();
        for (ELayoutId id : {LAYOUT_GAME_CONTENT, LAYOUT_GAME_MENU}) layouts.PreloadPictures(id);
        if (StaticUIBackground* home = MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl().static_ui_background(UI_BG_HOME))
            TextureCache::shared().preloadImage(home->background_file());
        for (ELayoutId id : MXSceneManager::WorldLayouts(SCREEN_HOME_PAGE)) layouts.PreloadPictures(id);
        DelayTimeFunc(kFirstStepDelay, this, &MXLoadingScreen::LoadGame);
    }
}

void MXLoadingScreen::PreloadAtLaunch() {
    for (const char* picture : kTextures) TextureCache::shared().preloadImage(picture);
    for (const char* atlas : kAtlases) SpriteFrameCache::shared().preloadSpriteFramesWithFile(atlas);
}

void MXLoadingScreen::Dispose() {
    for (const char* name : kTextures) TextureCache::shared().removeTextureForKey(name);
}

void MXLoadingScreen::ShowLoading() {
    if (loading_panel_) loading_panel_->setVisible(true);
}

void MXLoadingScreen::HideLoading() {
    if (loading_panel_) loading_panel_->setVisible(false);
}

void MXLoadingScreen::LoadingEffect() {
    const int shown = step_ % 4;
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i)
        if (dots_[i]) dots_[i]->setVisible(i < shown);
}

void MXLoadingScreen::LoadGame() {
    ShowLoading();
    LoadingEffect();
    DoStep(step_);
    ++step_;
    if (step_ <= kLastStep) DelayTimeFunc(0, this, &MXLoadingScreen::LoadGame);
}

void MXLoadingScreen::DoStep(int step) {
    if (step == 0) {
        MXUserInfo::SharedUserInfo().Initialize();
        // The skeletal animations' sheets join the pictures decoding in the background (the
        // table is read just now), the home page's first, as the table lists them.
        for (const auto& [id, ani] : MXAniTbl::SharedAniTbl().anis())
            if (ani) ArmatureDataManager::getInstance().preloadArmatureFile(ani->file_path());
    } else if (step >= 1 && step <= static_cast<int>(kAtlases.size())) {
        SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlases[step - 1]);
    } else if (step == 9) {
        // The play screen is the heaviest layout: built here, behind the dots.
        MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_GAME_CONTENT);
    } else if (step == 10) {
        // The tool menu right after it: building it activates the game flow machine, whose
        // reset (state 0) must run before the first room is asked for.
        MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_GAME_MENU);
    } else if (step > 10 && step < kLastStep) {
        // Idle steps before: the home world's pop-ups are built here, one a frame, so that the
        // switch to the home world does not build eight layouts in one frame.
        const int popup = step - 11;
        if (popup < static_cast<int>(kHomePopups.size())) MXLayoutManager::SharedLayoutManager().AddLayout(kHomePopups[popup]);
    } else if (step == kLastStep) {
        if (loading_panel_) loading_panel_->removeChildByName(kClipWarmUp);
        GoToHomePageScreen();
        MXRuntimeInfo::SharedRuntimeInfo().set_first_load(false);
    }
}

void MXLoadingScreen::ShowNativeAdLoading(std::function<void()> done) {
    if (cover_running_) {
        Log::debug("MXLoadingScreen: a cover already runs; the new request is ignored");
        return;
    }
    cover_running_ = true;
    ad_done_ = std::move(done);
    step_ = 0;
    if (ad_panel_) ad_panel_->setContentSize(kCoverAdSize);
    MXDataLevel::HideNativeAd();
    RefreshLayoutForNative();
    ScheduleCoverStep(kFirstStepDelay);
}

void MXLoadingScreen::HandleNativeAdLoading() {
    ShowLoading();
    LoadingEffect();
    ++step_;
    if (step_ <= kLastStep) {
        ScheduleCoverStep(kCoverStepDelay);
        return;
    }
    MXDataLevel::HideNativeAd();
    cover_running_ = false;
    std::function<void()> done = std::move(ad_done_);
    ad_done_ = nullptr;
    if (done) done();
}

void MXLoadingScreen::ScheduleCoverStep(float delay) {
    RefPtr<MXLoadingScreen> self(this);
    const int generation = cover_generation_;
    DelayTimeFunc(delay, Callback([self, generation] {
        if (self->cover_running_ && self->cover_generation_ == generation) self->HandleNativeAdLoading();
    }));
}

void MXLoadingScreen::RefreshLayoutForNative() {
    if (loading_bg_) loading_bg_->setPosition(loading_bg_pos_);
}

void MXLoadingScreen::GoToHomePageScreen() { MXSceneManager::SharedSceneManager().GoToHomePageScreen(); }
