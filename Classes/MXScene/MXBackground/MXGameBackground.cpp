#include "MXScene/MXBackground/MXGameBackground.h"

#include "MXData/MXStaticUIBackgroundTbl.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXSceneManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace engine;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_GAME_BACKGROUND, MXGameBackground)

MXGameBackground::MXGameBackground(ELayoutId id) : MXLayoutLogic(id) {}

void MXGameBackground::InitUI(ui::Layout* panel) {
    bg_img_ = GetChild<ui::ImageView>(panel, "Image_bg");
    MX_ASSERT_LOG(bg_img_);
    bg_id_ = UI_BG_HOME;
    if (!bg_img_) return;
    // The picture keeps its own size and proportions; FitNodeBackground places and scales it.
    bg_img_->ignoreContentAdaptWithSize(true);
    FitResolution::SharedFitResolution().FitNodeBackground(bg_img_);
}

std::string MXGameBackground::PictureForShape(const std::string& file) {
    // Each background is also drawn wider (landscape and 3:4 screens) and taller (phones taller
    // than 9:16) from the same art; a shape without its own drawing uses the table's picture.
    const Size design = FitResolution::SharedFitResolution().design_size();
    const size_t slash = file.find_last_of('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const char* folder = nullptr;
    if (design.width > kWideFrom + 0.5f) folder = "ui/bg_wide/";
    else if (design.height > kArtHeight + 0.5f) folder = "ui/bg_tall/";
    if (!folder) return file;
    const std::string shaped = folder + name;
    return FileUtils::shared().isFileExist(shaped) ? shaped : file;
}

void MXGameBackground::RefreshData() {
    StopFade();
    switch (MXSceneManager::SharedSceneManager().screen()) {
        case SCREEN_ROOM_SELECT: RefreshScreenBg(UI_BG_ROOM_SELECT, false); break;
        case SCREEN_HOME_PAGE: RefreshScreenBg(UI_BG_HOME, false); break;
        case SCREEN_PLAY: break;  // play sets its own picture
        default: RefreshScreenBg(UI_BG_NONE, false); break;
    }
}

void MXGameBackground::RefreshScreenBg(int id, bool fade) {
    bg_id_ = static_cast<EUIBackgroundId>(id);
    if (!fade || !bg_img_) {
        StopFade();
        RefreshScreenBgComplete();
        return;
    }
    // A fade still running is replaced; the new one fades out from wherever it had got to.
    bg_img_->stopAllActions();
    swap_pending_ = true;
    RefPtr<MXGameBackground> self(this);
    bg_img_->runAction(Sequence::create(FadeOut::create(kFadeHalf),
                                        CallFunc::create([self] { self->RefreshScreenBgComplete(); }),
                                        FadeIn::create(kFadeHalf)));
}

void MXGameBackground::RefreshScreenBgComplete() {
    swap_pending_ = false;
    if (!bg_img_) return;
    if (bg_id_ == UI_BG_NONE) {
        bg_img_->getRenderer()->clear();
        return;
    }
    StaticUIBackground* row = MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl().static_ui_background(bg_id_);
    if (!MX_ASSERT_LOG(row)) return;
    bg_img_->loadTexture(PictureForShape(row->background_file()), ui::Widget::TextureResType::LOCAL);
    FitResolution::SharedFitResolution().FitNodeBackground(bg_img_);
}

void MXGameBackground::StopFade() {
    if (!bg_img_) return;
    // A fade stopped before its swap would leave the old picture up for good (a room entered in
    // the frame the background attaches): the swap is finished instead.
    // (The move to another world's layer stops the fade's actions too, so a flag tells.)
    bg_img_->stopAllActions();
    bg_img_->setOpacity(255);
    if (swap_pending_) RefreshScreenBgComplete();
}
