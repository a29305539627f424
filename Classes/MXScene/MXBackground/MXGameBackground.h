// MXGameBackground (layout 5): the full-screen picture under every screen of the home,
// room-select and play worlds, chosen by EUIBackgroundId from the background table.
//
// Home and room select pick theirs on entry; play switches it (with a 2 s cross-fade through
// transparent) when the room or the photo mode changes. A new switch stops a fade still running
// and every entry shows the picture at full opacity, so an interrupted fade never leaves the
// background dim.
#pragma once

#include <string>

#include "MXData/MXDataEnums.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXMenu/MXMenuPeers.h"

namespace engine::ui {
class ImageView;
class Layout;
}  // namespace engine::ui

class MXGameBackground : public MXLayoutLogic, public MXGameBackgroundApi {
public:
    static constexpr float kFadeHalf = 1.0f;
    // The size the table's backgrounds are drawn at (the editor area is their middle band).
    static constexpr float kArtHeight = 1136.0f;
    // Up to a 3:4 screen the table's picture, evenly scaled a little, covers the width; wider
    // screens get the wide drawing (2240 x 1136), taller ones the tall drawing (640 x 1500).
    static constexpr float kWideFrom = 720.0f;
    // The drawing of `file` made for this screen's shape (ui/bg_wide/, ui/bg_tall/), or `file`.
    static std::string PictureForShape(const std::string& file);

    explicit MXGameBackground(ELayoutId id);

    void InitUI(engine::ui::Layout* panel) override;
    void RefreshData() override;

    // `id` an EUIBackgroundId. `fade`: out over 1 s, the new picture, in over 1 s; otherwise
    // at once.
    void RefreshScreenBg(int id, bool fade) override;
    void RefreshScreenBgComplete();

    engine::ui::ImageView* bgImg() const { return bg_img_; }
    EUIBackgroundId bg_id() const { return bg_id_; }

private:
    // Stops a running fade, shows the picture it was fading to, at full opacity.
    void StopFade();

    engine::ui::ImageView* bg_img_ = nullptr;
    EUIBackgroundId bg_id_ = UI_BG_NONE;
    bool swap_pending_ = false;  // a fade has not reached its swap yet
};
