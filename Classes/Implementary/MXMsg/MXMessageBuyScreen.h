// MXMessageBuyScreen (layout 13): the coin price dialog of a coin-locked variant. It shows the
// icon and its price; OK charges the price through the menu frame's purse and, when the purse
// had enough, runs the caller's completion (which unlocks the icon); close charges nothing.
//
// The dialog is modal: its root covers the screen and takes every touch while it shows. The
// first OK or close closes it to every further tap until the next ShowMsgWithOk, so a double tap
// pays once. The price and the completion are the ones of the icon shown when OK was tapped. The
// charge and whatever the completion writes (the unlock record) go to the disk in one store
// write. An icon without a record, or with a price outside 1..999999, is not sold at all (one
// log line; nothing shows, nothing is paid or unlocked).
#pragma once

#include <functional>

#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXMenu/MXMenuPeers.h"

namespace engine {
class Ref;
namespace ui {
class Button;
class ImageView;
class Layout;
class Text;
}  // namespace ui
}  // namespace engine

class MXMessageBuyScreen : public MXLayoutLogic, public MXMessageBuyApi {
public:
    static constexpr int kPriceMax = 999999;  // the purse never holds more
    static constexpr float kButtonDelay = 0.2f;

    explicit MXMessageBuyScreen(ELayoutId id) : MXLayoutLogic(id) {}

    void InitUI(engine::ui::Layout* root) override;
    void RefreshData() override;

    void ShowMsgWithOk(int icon_id, std::function<void()> on_paid, bool flag1, bool flag2) override;
    void ShowMsg();
    void HideMsg();
    bool IsShowMsg() const;

    int price() const { return price_; }
    int icon_id() const { return icon_id_; }
    engine::ui::Layout* root() const { return root_; }
    engine::ui::Button* ok_button() const { return ok_btn_; }
    engine::ui::ImageView* close_button() const { return close_btn_; }
    engine::ui::Text* price_text() const { return price_text_; }

private:
    void onOkBtnClick(engine::Ref* sender, int event);
    void onCancelBtnClick(engine::Ref* sender, int event);
    // Bounces the board out, then hides the dialog and runs `then`; a later dialog cancels it.
    void CloseThen(std::function<void()> then);

    engine::ui::Layout* root_ = nullptr;
    MXWidget board_;
    engine::ui::Button* ok_btn_ = nullptr;
    engine::ui::ImageView* close_btn_ = nullptr;
    engine::ui::ImageView* item_ = nullptr;
    engine::ui::Text* price_text_ = nullptr;
    int price_ = 0;
    std::function<void()> on_paid_;
    int icon_id_ = 0;
    // The first tap closes the dialog to further taps until the next one shows.
    bool closing_ = false;
    // Bumped by every dialog shown or hidden: a bounce-out of an older one does nothing.
    int generation_ = 0;
};
