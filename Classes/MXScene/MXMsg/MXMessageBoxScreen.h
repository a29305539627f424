// MXMessageBoxScreen (layout 10): the game's one modal dialog, with an OK button or yes and no.
//
// A Show… call fills the text, bounces the panel in and then its buttons; a button bounces the
// panel out, hides the dialog and only then runs its callback. From the first click until the
// dialog is hidden (or shown anew) further clicks and the back key do nothing, so one dialog
// never runs two callbacks. Every world entry hides the dialog.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXScreenApi.h"

namespace engine::ui {
class Button;
class ImageView;
class Layout;
class Text;
class Widget;
}  // namespace engine::ui

class MXMessageBoxScreen : public MXLayoutLogic, public MXMessageBoxApi, public MXMessageOkApi {
public:
    static constexpr float kTextFadeIn = 0.2f;
    static constexpr float kButtonDelay = 0.2f;
    static constexpr float kPopAdEndDelay = 0.5f;

    explicit MXMessageBoxScreen(ELayoutId id);

    void InitUI(engine::ui::Layout* panel) override;
    void RefreshData() override;

    void ShowMsg();
    void HideMsg();
    bool IsShowMsg() const override;

    void ShowMsgWithOk(const std::string& text, std::function<void()> on_ok, bool with_native_ad = false,
                       bool with_pop_ad = false) override;
    void ShowMsgWithYN(const std::string& text, std::function<void()> on_yes, std::function<void()> on_no) override;

    void onOkBtnClick();
    void onCancelBtnClick();
    void HandleDefaultBtn() override;

    void HandleNativeAd();
    void RefreshLayoutForNative();

    // A button was clicked and the dialog bounces out.
    bool IsClosing() const { return closing_; }
    engine::ui::Widget* root() const { return root_; }
    const MXWidget& msg_bg() const { return msg_bg_; }
    engine::ui::Text* msg_text() const { return msg_text_; }
    engine::ui::Button* ok_btn() const { return ok_btn_; }
    engine::ui::Button* yes_btn() const { return yes_btn_; }
    engine::ui::Button* no_btn() const { return no_btn_; }
    engine::ui::Layout* ad_panel() const { return ad_panel_; }

private:
    // ShowMsg, the text and the bounce of the panel and then of `buttons`.
    void Present(const std::string& text, std::initializer_list<engine::ui::Button*> buttons);
    // The shared end of both buttons: bounce out, hide, then the ok or the cancel callback.
    void CloseWith(bool ok);

    engine::ui::Widget* root_ = nullptr;
    MXWidget msg_bg_;
    engine::ui::Text* msg_text_ = nullptr;
    engine::ui::Button* ok_btn_ = nullptr;
    engine::ui::Button* yes_btn_ = nullptr;
    engine::ui::Button* no_btn_ = nullptr;
    // "Button_free", "Button_win", "Button_rate", "Image_rate_star", "Image_free_close": kept hidden.
    std::array<engine::ui::Widget*, 5> unused_{};
    std::function<void()> ok_callback_;
    std::function<void()> cancel_callback_;
    engine::ui::Layout* ad_panel_ = nullptr;
    bool closing_ = false;
};
