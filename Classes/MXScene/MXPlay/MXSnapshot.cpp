#include "MXScene/MXPlay/MXSnapshot.h"

#include "MXScene/MXMenu/CoinPayment.h"
#include "MXData/GameStringTbl.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXSaveManage.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXMenu/MXCoinReward.h"
#include "MXScene/MXMenu/MXMenuSupport.h"
#include "MXScene/MXSceneManager.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace menu_support;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_SNAPSHOT, MXSnapshot)

namespace {
// Null while that layout is missing; RefreshSnapshot then leaves the layer out of the picture.
Node* LayoutRoot(ELayoutId id) {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(id);
    return layout ? layout->root() : nullptr;
}

Scheduler& TheScheduler() { return Director::getInstance().getScheduler(); }
}  // namespace

MXSnapshot::MXSnapshot(ELayoutId id) : MXLayoutLogic(id) {}

MXSnapshot::~MXSnapshot() {
    // Drops a waiting hand-over without performing it, unlike Dispose, which hands the file on
    // first.
    CancelPendingFlush();
    DropPhoto();
}

Size MXSnapshot::PhotoSize() { return Director::getInstance().getWinSize(); }

// ---- set-up -----------------------------------------------------------------------------------

void MXSnapshot::InitUI(ui::Layout* panel) {
    root_ = panel;
    MX_ASSERT_LOG(root_);
    flash_ = GetChild<ui::Layout>(panel, "Panel_flash");
    bg_ = GetChild<ui::ImageView>(panel, "Image_bg");
    photo_panel_ = GetChild<ui::Layout>(panel, "Panel_photo");
    frame_ = GetChild<ui::ImageView>(photo_panel_, "Image_frame");
    draw_panel_ = GetChild<ui::Layout>(photo_panel_, "Panel_draw");
    close_btn_ = GetChild<ui::Button>(photo_panel_, "Button_close");
    email_btn_ = GetChild<ui::Button>(photo_panel_, "Button_email");
    photo_btn_ = GetChild<ui::Button>(photo_panel_, "Button_photo");
    tips_ = GetChild<ui::Widget>(email_btn_, "tips");
    for (Node* widget : std::initializer_list<Node*>{flash_, bg_, photo_panel_, frame_, draw_panel_, close_btn_,
                                                     email_btn_, photo_btn_, tips_})
        MX_ASSERT_LOG(widget);

    const Size screen = PhotoSize();
    // The two factors are kept apart because the screen's shape may differ from the editor's. A
    // screen 1.5 times as wide and equally high gives 1.5 and 1, so a 400 by 300 photo place
    // becomes 600 by 300.
    sx_ = screen.width / kEditorWidth;
    sy_ = screen.height / kEditorHeight;
    menu_support::Show(root_, false);
    // The root is the flash and takes every touch while the photo shows: the whole screen.
    if (root_) root_->setContentSize(screen);
    if (flash_) flash_->setContentSize(screen);
    if (bg_) bg_->setScale(sx_, sy_);
    // The photo's place keeps the screen's shape; the frame goes round it.
    if (draw_panel_) {
        const Size& size = draw_panel_->getContentSize();
        draw_panel_->setContentSize(Size(size.width * sx_, size.height * sy_));
        const Vec2 at = draw_panel_->getPosition();
        draw_panel_->setPosition(Vec2(at.x * sx_, at.y * sy_));
        if (frame_) {
            const Size& drawn = draw_panel_->getContentSize();
            // Works back from position and anchor to the lower left corner, so the frame is
            // centred on the place whatever its anchor. A 600 by 300 place at (100, 100) with
            // anchor (0, 0) puts the frame at (400, 250).
            const Vec2 corner = draw_panel_->getPosition() - Vec2(drawn.width * draw_panel_->getAnchorPoint().x,
                                                                  drawn.height * draw_panel_->getAnchorPoint().y);
            frame_->setContentSize(Size(drawn.width + 2 * kFrameBorder, drawn.height + 2 * kFrameBorder));
            frame_->setPosition(corner + Vec2(drawn.width / 2, drawn.height / 2));
        }
    }
    // The close button hangs from the backdrop's top right corner.
    if (close_btn_ && bg_) {
        // The content size leaves out the scale, so the backdrop's scale, set above, is multiplied
        // in. A scaled size of 1000 by 600 with a centred anchor and a 50 by 50 button gives (450,
        // 290).
        const Size bg_size(bg_->getContentSize().width * bg_->getScaleX(), bg_->getContentSize().height * bg_->getScaleY());
        const Vec2& anchor = bg_->getAnchorPoint();
        const Size& close = close_btn_->getContentSize();
        close_btn_->setPosition(Vec2(bg_size.width * anchor.x - close.width, bg_size.height * anchor.y - 0.2f * close.height));
    }
    // Only the places are scaled, not the buttons, so they keep their shape on a wider or taller
    // screen.
    for (ui::Button* button : {email_btn_, photo_btn_}) {
        if (!button) continue;
        const Vec2 at = button->getPosition();
        button->setPosition(Vec2(at.x * sx_, at.y * sy_));
    }
    Fit(bg_, FitResolution::FIT_CENTER, FitResolution::FIT_CENTER);
    Fit(photo_panel_, FitResolution::FIT_CENTER, FitResolution::FIT_CENTER);

    OnTouch(close_btn_, false, [this](Ref*) { onCloseBtnClick(); });
    OnTouch(email_btn_, false, [this](Ref*) { onEmailClick(); });
    OnTouch(photo_btn_, false, [this](Ref*) { onPhotoBtnClick(); });
}

void MXSnapshot::RefreshData() {
    // A close cut short by a world switch must not leave the next photo's buttons dead.
    closing_ = false;
    if (root_) root_->setEnabled(true);
    HideSnapshot();
    // The hint shows for as long as no share is recorded, which is also as long as a share can
    // still earn coins.
    menu_support::Show(tips_, !MXSaveManage::sharedInstance().getBoolForKey(MXSaveKey::SHARE, MXSaveDefault::SHARE));
}

void MXSnapshot::Dispose() {
    // A written photo still waiting for the host goes now rather than never.
    if (flush_pending_) FlushCapturePicture();
    DropPhoto();
}

void MXSnapshot::DropPhoto() {
    // A second call finds nothing left to drop. The texture is otherwise kept from photo to photo
    // and let go only here.
    if (preview_) {
        preview_->removeFromParent();
        preview_.reset();
    }
    render_texture_.reset();
}

// ---- opening and closing ----------------------------------------------------------------------

bool MXSnapshot::IsShowSnapShot() const { return root_ && root_->isVisible(); }

void MXSnapshot::ShowSnapshotWithAction(std::function<void()> then) {
    if (IsShowSnapShot()) return;
    if (!root_) {
        // No screen to show: the room goes on as after a photo.
        if (then) then();
        return;
    }
    close_callback_ = std::move(then);
    closing_ = false;
    root_->setVisible(true);
    menu_support::Show(bg_, false);
    menu_support::Show(photo_panel_, false);
    menu_support::Show(flash_, true);
    root_->stopAllActions();
    root_->setOpacity(0);
    RefPtr<MXSnapshot> self(this);
    // The photo is taken at the flash's height (the screen is white), a frame of its own; the
    // panel with its preview comes as the flash has faded.
    root_->runAction(Sequence::create(FadeTo::create(kFlashStep, 255), CallFunc::create([self] { self->CapturePhoto(); }),
                                      FadeTo::create(kFlashStep, 0), CallFunc::create([self] {
                                          self->ShowSnapshot();
                                          self->RefreshSnapshot();
                                      })));
    MXDataLevel::ShowPopADBegin(false);
    DelayTimeFunc(kAdEndDelay, [] { MXDataLevel::ShowPopADEnd(false); });
}

void MXSnapshot::ShowSnapshot() {
    if (!root_) return;
    root_->setVisible(true);
    // The flash leaves the root at opacity 0, so full opacity has to be restored here.
    root_->setOpacity(255);
    menu_support::Show(flash_, false);
    if (bg_) {
        bg_->setVisible(true);
        // The last close left backdrop and photo panel shrunk. Full size is sx_ by sy_ for the
        // backdrop but 1 for the panel.
        bg_->setScale(sx_, sy_);
    }
    if (photo_panel_) {
        photo_panel_->setVisible(true);
        photo_panel_->setScale(1);
    }
}

void MXSnapshot::HideSnapshot() { menu_support::Show(root_, false); }

void MXSnapshot::HideSnapshotWithAction() {
    // A share under way holds the screen open until the host has the file, and a close already
    // running is not started twice.
    if (share_requested_ || closing_ || !IsShowSnapShot()) return;
    closing_ = true;
    root_->setEnabled(false);
    if (photo_panel_) {
        photo_panel_->stopAllActions();
        photo_panel_->runAction(EaseBackIn::create(ScaleTo::create(kCloseSeconds, kCloseScale)));
    }
    RefPtr<MXSnapshot> self(this);
    // Shared by both branches below, one of which runs it; the photo panel's own shrink has no
    // callback, so the screen is not closed twice.
    auto done = CallFunc::create([self] { self->HideSnapshotWithActionComplete(); });
    if (bg_) {
        bg_->stopAllActions();
        // The backdrop rests at sx_ by sy_, so the closing scale is multiplied by them to shrink
        // it by the same factor as the photo panel.
        bg_->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kCloseSeconds, kCloseScale * sx_, kCloseScale * sy_)),
                                        done));
    } else {
        root_->runAction(Sequence::create(DelayTime::create(kCloseSeconds), done));
    }
}

void MXSnapshot::HideSnapshotWithActionComplete() {
    // Undoes the CloseTouchble that RefreshSnapshot made when the photo came up.
    MXSceneManager::SharedSceneManager().OpenTouchble();
    if (root_) root_->setEnabled(true);
    HideSnapshot();
    closing_ = false;
    // Moved out and cleared before the call, because the callback may open the next photo and
    // store a new one, which clearing afterwards would wipe out.
    std::function<void()> callback = std::move(close_callback_);
    close_callback_ = nullptr;
    if (callback) callback();
}

// ---- the photo --------------------------------------------------------------------------------

bool MXSnapshot::MakePicture() {
    const Size size = PhotoSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    // A picture of another size (the window changed shape) is made again.
    const Texture2D* made = render_texture_ ? render_texture_->getTexture() : nullptr;
    if (render_texture_ && (!made || made->getPixelsWide() != w || made->getPixelsHigh() != h)) render_texture_.reset();
    if (!render_texture_) render_texture_ = RenderTexture::create(w, h);
    return render_texture_ != nullptr;
}

bool MXSnapshot::DrawPhoto(int first, int last) {
    if (!MakePicture()) return false;
    const Size size = PhotoSize();
    render_texture_->setPosition(Vec2(size.width / 2, size.height / 2));
    if (first == 0) render_texture_->beginWithClear(0, 0, 0, 1);
    else render_texture_->begin();
    for (int part = first; part <= last; ++part) {
        if (part < 2) {
            if (Node* layer = LayoutRoot(part == 0 ? LAYOUT_GAME_BACKGROUND : LAYOUT_GAME_CONTENT)) render_texture_->visitNode(layer);
        } else if (RefPtr<Sprite> logo{Sprite::create(kLogoFile)}) {
            const Size& l = logo->getContentSize();
            logo->setPosition(Vec2(size.width - l.width / 2, l.height / 2));
            render_texture_->visitNode(logo.get());
        }
    }
    render_texture_->end();
    return true;
}

void MXSnapshot::PrepareAhead() {
    // Once the button's first frames (busy drawing the room coming in) are past, one piece a
    // frame: the picture, the background drawn into it, then the princess and the logo. Not
    // while a photo shows: its picture is the preview's.
    const int generation = ++prepare_generation_;
    RefPtr<MXSnapshot> self(this);
    auto step = [self, generation](int first, int last, Callback next) {
        return Callback([self, generation, first, last, next] {
            if (self->prepare_generation_ != generation || self->IsShowSnapShot()) return;
            if (first < 0 ? !self->MakePicture() : !self->DrawPhoto(first, last)) return;
            if (next) DelayTimeFunc(0, next);
        });
    };
    DelayTimeFunc(kPrepareDelay, step(-1, -1, step(0, 0, step(1, kPhotoParts - 1, nullptr))));
}

void MXSnapshot::CapturePhoto() {
    MXSceneManager::SharedSceneManager().CloseTouchble();
    // The last photo's file is about to be written again: hand it over first.
    if (flush_pending_) FlushCapturePicture();
    ++prepare_generation_;  // a preparation still under way is overtaken
    captured_ = DrawPhoto();
    if (!captured_) {
        const Size size = PhotoSize();
        Log::error("MXSnapshot: no %dx%d picture could be made; the photo stays empty", static_cast<int>(size.width),
                   static_cast<int>(size.height));
    }
}

void MXSnapshot::RefreshSnapshot() {
    // Taken at the flash's height already, or now.
    if (!captured_) CapturePhoto();
    captured_ = false;
    const Size size = PhotoSize();

    if (preview_) preview_->removeFromParent();
    preview_.reset();
    if (render_texture_ && draw_panel_) {
        preview_ = Sprite::createWithTexture(render_texture_->getTexture());
        if (preview_) {
            const Size& place = draw_panel_->getContentSize();
            preview_->setAnchorPoint(Vec2(0, 0));
            preview_->setPosition(Vec2(0, 0));
            preview_->setFlippedY(true);
            preview_->setScale(place.width / size.width, place.height / size.height);
            draw_panel_->addChild(preview_.get(), kPreviewZ);
        }
    }
    capture_path_.clear();
    share_requested_ = false;
    saved_ = false;
    announce_ = false;
}

bool MXSnapshot::saveCapturePicture() {
    // This photo is already on disk, so nothing is written again. If the host has it too, a share
    // asked for since then goes out now; otherwise it waits for the timer.
    if (!capture_path_.empty()) {
        CapturePictureComplete();
        return true;
    }
    const std::string path = MXDataLevel::GetCaptureImgPath();
    if (path.empty()) {
        Log::error("MXSnapshot: the host gives no place for the photo; it is not saved");
        return false;
    }
    if (!render_texture_ || !render_texture_->saveToFile(path)) {
        Log::error("MXSnapshot: the photo could not be written to \"%s\"; nothing is handed on", path.c_str());
        return false;
    }
    // Only a written file counts, so a failed save can be tried again.
    capture_path_ = path;
    // Tells RefreshSnapshot and Dispose that a hand-over is owed, so they can do it ahead of the
    // timer.
    flush_pending_ = true;
    RefPtr<MXSnapshot> self(this);
    TheScheduler().scheduleOnce([self](float) { self->FlushCapturePicture(); }, this, kFlushDelay, kFlushKey);
    return true;
}

void MXSnapshot::CancelPendingFlush() {
    if (!flush_pending_) return;
    flush_pending_ = false;
    // The director is looked at for null because the destructor also comes this way.
    if (Director* director = Director::peekInstance()) director->getScheduler().unschedule(kFlushKey, this);
}

void MXSnapshot::FlushCapturePicture() {
    CancelPendingFlush();
    if (capture_path_.empty()) return;
    const bool announce = announce_;
    announce_ = false;
    if (!MXDataLevel::FlushCapturePicture(capture_path_)) {
        // Not in the photos: nothing to share, and the next tap tries again from the start.
        capture_path_.clear();
        const bool share = share_requested_;
        share_requested_ = false;
        if (announce || share) ShowMessage(kNotSavedString);
        return;
    }
    saved_ = true;
    if (announce) ShowMessage(kSavedString);
    CapturePictureComplete();
}

void MXSnapshot::ShowMessage(int string_id) {
    if (MXMessageOkApi* box = MenuPeer(MXMessageOkApi, LAYOUT_MESSAGE_BOX))
        box->ShowMsgWithOk(GameStringTbl::SharedGameStringTbl().str(string_id),
                           [] { MXSceneManager::SharedSceneManager().CloseTouchble(); }, false, false);
}

void MXSnapshot::CapturePictureComplete() {
    // Called after each of the two events, and passes only when both have happened. Email pressed
    // first: the timer's call shares. Photo saved and handed over first: the email press shares at
    // once.
    if (!saved_ || !share_requested_) return;
    shareToEmailCallback(capture_path_);
    share_requested_ = false;
    // Later shares find the record set and pay nothing.
    if (!MXSaveManage::sharedInstance().getBoolForKey(MXSaveKey::SHARE, MXSaveDefault::SHARE)) FirstShareReward();
}

// Share takes no path; the host was given the file by FlushCapturePicture, which saved_ shows has
// run.
void MXSnapshot::shareToEmailCallback(const std::string&) { MXDataLevel::Share(); }

void MXSnapshot::FirstShareReward() {
    // Paid now, in the same write as the record of the first share: a delay would lose the
    // coins with the world or the process, and a kill between two writes either the coins or
    // the record. Without the purse nothing is recorded, and the next share pays.
    if (!coin_payment::Pay(kShareCoins, [] { MXSaveManage::sharedInstance().setBoolForKey(MXSaveKey::SHARE, true); }))
        return;
    menu_support::Show(tips_, false);
    // Only the popup waits; the coins are already in the purse if it never appears.
    DelayTimeFunc(kRewardPopupDelay, [] { coin_reward::ShowCoinRewardPopup(kShareCoins); });
}

// ---- buttons ----------------------------------------------------------------------------------

void MXSnapshot::onPhotoBtnClick() {
    Click();
    // The message tells what happened: "saved" only once the photo is in the photos.
    if (!saveCapturePicture()) {
        ShowMessage(kNotSavedString);
        return;
    }
    if (saved_) ShowMessage(kSavedString);  // this photo was saved before
    else announce_ = true;                  // told when the hand-over is done
}

void MXSnapshot::onEmailClick() {
    if (share_requested_) return;
    share_requested_ = true;
    Click();
    // Without a file there is nothing to share, and the screen must stay closable.
    if (!saveCapturePicture()) {
        share_requested_ = false;
        ShowMessage(kNotSavedString);
    }
}

void MXSnapshot::onCloseBtnClick() {
    Click();
    // Whether the screen may close now is decided there, so a tap during a share has no effect on
    // it.
    HideSnapshotWithAction();
}
