// MXSnapshot (layout 8, "ui/layout/snapshot.json"): the photo. The menu frame's camera opens
// it: the screen flashes white, the room's background and the princess are drawn into a
// window-sized picture with the logo in its bottom-right corner, and the picture shows in a
// golden frame over the studio backdrop with three buttons: save ("Button_photo"), share
// ("Button_email", with the +20 badge until the first share) and close.
//
// Saving writes the picture to the file the host names and hands it to the host 1 s later
// (the desktop copies it into the pictures folder under a name of its own). A photo is written
// once: saving and sharing it again reuse the file. The first share of the installation pays
// 20 coins into the purse at once (stored and flushed); only the pop-up that shows them waits
// 5 s. The save button's message tells the truth: "saved" (string 30010) once the host has the
// photo in the gallery, after the hand-over; "could not be saved" (30012) when the picture
// cannot be written or the host cannot keep it. Then nothing is shared, the next tap tries
// again, and the screen stays closable.
//
// The editor lays the screen out for 640 x 960; the backdrop is stretched to the screen and
// the photo's place, frame and buttons spread with it, so the preview keeps the screen's shape.
// "Panel_photo" sits at the centre and its children are placed as offsets from it.
#pragma once

#include <functional>
#include <string>

#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXScreenApi.h"

namespace engine {
class Ref;
class RenderTexture;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class Widget;
}  // namespace ui
}  // namespace engine

class MXSnapshot : public MXLayoutLogic, public MXSnapshotApi, public MXSnapshotShowApi {
public:
    static constexpr float kEditorWidth = 640;
    static constexpr float kEditorHeight = 960;
    static constexpr float kFlashStep = 0.1f;      // in, then out
    static constexpr float kAdEndDelay = 0.5f;
    static constexpr float kPrepareDelay = 0.4f;   // from the camera button's coming to PrepareAhead's first step
    static constexpr float kFlushDelay = 1.0f;     // from the save to the hand-over to the host
    static constexpr float kRewardPopupDelay = 5.0f;
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr float kCloseScale = 0.2f;
    static constexpr float kFrameBorder = 30;      // the golden frame round the preview
    static constexpr int kShareCoins = 20;
    static constexpr int kSavedString = 30010;
    static constexpr int kNotSavedString = 30012;
    static constexpr int kPreviewZ = 1;
    static constexpr const char* kLogoFile = "snapshot/logo.png";
    static constexpr const char* kFlushKey = "MXSnapshot::flush";

    explicit MXSnapshot(ELayoutId id);
    ~MXSnapshot() override;

    void InitUI(engine::ui::Layout* panel) override;
    // Every entry: closed; the badge shows until the first share.
    void RefreshData() override;
    void Dispose() override;

    // Flash, photo, preview; `then` runs once when the screen has closed again. Ignored while
    // the screen shows; without the layout `then` runs at once.
    void ShowSnapshotWithAction(std::function<void()> then) override;
    bool IsShowSnapShot() const override;
    // Shrinks the photo away and closes; nothing while a share waits for its file.
    void HideSnapshotWithAction() override;
    void PrepareAhead() override;

    void ShowSnapshot();
    void HideSnapshot();
    // Takes the photo and shows it (the previous photo's pending hand-over goes first).
    // Draws the photo (the room's background, the princess, the logo) into its picture.
    void CapturePhoto();
    // The photo's preview in the panel, the photo taken first unless CapturePhoto just did.
    void RefreshSnapshot();
    void HideSnapshotWithActionComplete();
    // Writes this photo to its file unless that was done; true when the photo is in its file
    // (now or before). The hand-over to the host follows kFlushDelay later.
    bool saveCapturePicture();
    // Hands the written file to the host and goes on with a share that waited for it.
    void FlushCapturePicture();
    void CapturePictureComplete();
    void shareToEmailCallback(const std::string& path);

    void onCloseBtnClick();
    void onEmailClick();
    void onPhotoBtnClick();

    // The photo's size: the window in design units.
    static engine::Size PhotoSize();

    engine::ui::Layout* root() const { return root_; }
    engine::ui::ImageView* bg() const { return bg_; }
    engine::ui::Layout* photo_panel() const { return photo_panel_; }
    engine::ui::Layout* draw_panel() const { return draw_panel_; }
    engine::ui::ImageView* frame() const { return frame_; }
    engine::ui::Layout* flash() const { return flash_; }
    engine::ui::Button* close_btn() const { return close_btn_; }
    engine::ui::Button* email_btn() const { return email_btn_; }
    engine::ui::Button* photo_btn() const { return photo_btn_; }
    engine::ui::Widget* tips() const { return tips_; }
    engine::RenderTexture* render_texture() const { return render_texture_.get(); }
    engine::Sprite* preview() const { return preview_.get(); }
    const std::string& capture_path() const { return capture_path_; }
    bool share_requested() const { return share_requested_; }
    bool saved() const { return saved_; }
    bool flush_pending() const { return flush_pending_; }

private:
    // The photo's picture, made when there is none or its size changed; false when none can be.
    bool MakePicture();
    // Draws the photo's parts `first` to `last` (0 the room's background, 1 the princess, 2 the
    // logo) into its picture, cleared first when `first` is 0; false when no picture can be made.
    static constexpr int kPhotoParts = 3;
    bool DrawPhoto(int first = 0, int last = kPhotoParts - 1);
    void FirstShareReward();
    void CancelPendingFlush();
    void ShowMessage(int string_id);
    void DropPhoto();

    engine::ui::Layout* root_ = nullptr;
    engine::ui::ImageView* bg_ = nullptr;
    engine::ui::Layout* photo_panel_ = nullptr;
    engine::ui::Button* close_btn_ = nullptr;
    engine::ui::Button* email_btn_ = nullptr;
    engine::ui::Button* photo_btn_ = nullptr;
    engine::ui::Layout* draw_panel_ = nullptr;
    // Beside the design's widgets: the frame round the preview and the white of the flash.
    engine::ui::ImageView* frame_ = nullptr;
    engine::ui::Layout* flash_ = nullptr;
    engine::ui::Widget* tips_ = nullptr;
    engine::RefPtr<engine::RenderTexture> render_texture_;
    int prepare_generation_ = 0;  // PrepareAhead's steps run while it is theirs
    bool captured_ = false;       // CapturePhoto drew the photo the coming RefreshSnapshot shows
    engine::RefPtr<engine::Sprite> preview_;
    std::string capture_path_;
    bool share_requested_ = false;
    bool saved_ = false;
    bool flush_pending_ = false;
    bool announce_ = false;  // the save button waits for the hand-over to say how it went
    bool closing_ = false;
    std::function<void()> close_callback_;
    float sx_ = 1, sy_ = 1;
};
