/*
 * Runs one dialog panel that is reused for both kinds of question. Present resets it through
 * ShowMsg and brings in the text and just the buttons it is given; the ShowMsgWith… calls then
 * store the callbacks. OK and yes share one handler and one stored callback, no has its own, and
 * both ways out meet in CloseWith. closing_ ties these together: CloseWith sets it, ShowMsg and
 * HideMsg clear it. InitUI must come first, since it finds the widgets and hooks up the buttons.
 */
#include "MXScene/MXMsg/MXMessageBoxScreen.h"

#include "MXData/MXDataLevel.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXSound/MXSoundManage.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_MESSAGE_BOX, MXMessageBoxScreen)

namespace {
// Read in step with unused_, whose size drives the loop in InitUI. Both must keep the same length,
// five, or the loop would read past the names.
constexpr const char* kUnusedNames[] = {"Button_free", "Button_win", "Button_rate", "Image_rate_star",
                                        "Image_free_close"};
const Size kNativeAdSize(500, 300);

bool Showing(const ui::Widget* widget) { return widget && widget->isVisible(); }

// A handler that acts on release only.
void OnRelease(ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    widget->addTouchEventListener([action](Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::ENDED) action();
    });
}
}  // namespace

MXMessageBoxScreen::MXMessageBoxScreen(ELayoutId id) : MXLayoutLogic(id) {}

void MXMessageBoxScreen::InitUI(ui::Layout* panel) {
    root_ = panel;
    MX_ASSERT_LOG(root_);
    auto* bg = GetChild<ui::ImageView>(panel, "ImageView_bg");
    MX_ASSERT_LOG(bg);
    msg_text_ = GetChild<ui::Text>(bg, "Label_text");
    MX_ASSERT_LOG(msg_text_);
    ok_btn_ = GetChild<ui::Button>(bg, "Button_ok");
    MX_ASSERT_LOG(ok_btn_);
    yes_btn_ = GetChild<ui::Button>(bg, "Button_yes");
    MX_ASSERT_LOG(yes_btn_);
    no_btn_ = GetChild<ui::Button>(bg, "Button_no");
    MX_ASSERT_LOG(no_btn_);
    for (size_t i = 0; i < unused_.size(); ++i) {
        unused_[i] = GetChild<ui::Widget>(bg, kUnusedNames[i]);
        MX_ASSERT_LOG(unused_[i]);
    }
    ad_panel_ = GetChild<ui::Layout>(panel, "Panel_ad");
    MX_ASSERT_LOG(ad_panel_);

    if (ad_panel_) ad_panel_->setVisible(false);
    // The handlers live in widgets this logic owns: a raw pointer cannot outlive it.
    OnRelease(ok_btn_, [this] { onOkBtnClick(); });
    // Yes goes to the same handler as OK because ShowMsgWithYN stores its on_yes in ok_callback_.
    OnRelease(yes_btn_, [this] { onOkBtnClick(); });
    OnRelease(no_btn_, [this] { onCancelBtnClick(); });

    FitResolution& fit = FitResolution::SharedFitResolution();
    if (bg) fit.FitNodeRelativeEditor(bg, FitResolution::FIT_CENTER, FitResolution::FIT_CENTER);
    if (ad_panel_) fit.FitNodeRelativeEditor(ad_panel_, FitResolution::FIT_CENTER, FitResolution::FIT_CENTER);
    msg_bg_.set_widget(bg, true);
    // The root takes every touch while the dialog shows: it must cover the whole screen, not
    // only the editor's 640 x 960.
    if (root_) root_->setContentSize(Director::getInstance().getWinSize());
}

void MXMessageBoxScreen::RefreshData() { HideMsg(); }

void MXMessageBoxScreen::ShowMsg() {
    closing_ = false;
    if (root_) root_->setVisible(true);
    // The buttons start hidden so that only those handed to Present come back. Otherwise an OK
    // dialog shown after a yes/no one would keep its no button, and HandleDefaultBtn, which tests
    // no_btn_ first, would cancel instead of confirm.
    for (ui::Widget* w : {static_cast<ui::Widget*>(ok_btn_), static_cast<ui::Widget*>(yes_btn_),
                          static_cast<ui::Widget*>(no_btn_)})
        if (w) w->setVisible(false);
    for (ui::Widget* w : unused_)
        if (w) w->setVisible(false);
    MXSoundManage::sharedInstance().playSound(AUDIO_CLICK, false);
}

void MXMessageBoxScreen::HideMsg() {
    closing_ = false;
    if (root_) root_->setVisible(false);
    MXDataLevel::HideNativeAd();
}

bool MXMessageBoxScreen::IsShowMsg() const { return Showing(root_); }

void MXMessageBoxScreen::Present(const std::string& text, std::initializer_list<ui::Button*> buttons) {
    ShowMsg();
    if (msg_text_) {
        msg_text_->setString(text);
        FadeInNode(msg_text_, true, kTextFadeIn);
    }
    NodeElasticAppear(msg_bg_.widget());
    for (ui::Button* button : buttons) NodeElasticAppear(button, {}, kButtonDelay);
}

void MXMessageBoxScreen::ShowMsgWithOk(const std::string& text, std::function<void()> on_ok, bool with_native_ad,
                                       bool with_pop_ad) {
    Present(text, {ok_btn_});
    // cancel_callback_ may still hold the handler of an earlier yes/no dialog. The one button
    // shown here leads to ok_callback_ alone.
    ok_callback_ = std::move(on_ok);
    if (with_pop_ad) {
        MXDataLevel::ShowPopADBegin(false);
        DelayTimeFunc(kPopAdEndDelay, Callback([] { MXDataLevel::ShowPopADEnd(false); }));
    }
    if (with_native_ad)
        HandleNativeAd();
    else
        RefreshLayoutForNative();
}

void MXMessageBoxScreen::ShowMsgWithYN(const std::string& text, std::function<void()> on_yes,
                                       std::function<void()> on_no) {
    Present(text, {yes_btn_, no_btn_});
    ok_callback_ = std::move(on_yes);
    cancel_callback_ = std::move(on_no);
    MXDataLevel::ShowPopADBegin(false);
    HandleNativeAd();
    DelayTimeFunc(kPopAdEndDelay, Callback([] { MXDataLevel::ShowPopADEnd(false); }));
}

void MXMessageBoxScreen::onOkBtnClick() { CloseWith(true); }

void MXMessageBoxScreen::onCancelBtnClick() { CloseWith(false); }

void MXMessageBoxScreen::CloseWith(bool ok) {
    if (closing_) return;
    closing_ = true;
    MXSoundManage::sharedInstance().playSound(AUDIO_CLICK, false);
    // The bounce finishes later, so the closure holds a reference that keeps this object alive
    // until then.
    RefPtr<MXMessageBoxScreen> self(this);
    auto finish = [self, ok] {
        // A copy: the callback may show the next dialog and store new callbacks.
        std::function<void()> callback = ok ? self->ok_callback_ : self->cancel_callback_;
        // Hiding comes before the callback. The other way round, a callback that shows the next
        // dialog would have it hidden again at once.
        self->HideMsg();
        if (callback) callback();
    };
    if (msg_bg_.widget())
        NodeElasticDisAppear(msg_bg_.widget(), finish);
    else
        finish();
}

void MXMessageBoxScreen::HandleDefaultBtn() {
    // The visible buttons tell which dialog is up: no for a yes/no dialog, OK otherwise. The back
    // key therefore declines a question and confirms a plain message.
    if (Showing(no_btn_))
        onCancelBtnClick();
    else if (Showing(ok_btn_) || Showing(yes_btn_))
        onOkBtnClick();
}

void MXMessageBoxScreen::HandleNativeAd() {
    if (ad_panel_) ad_panel_->setContentSize(kNativeAdSize);
    RefreshLayoutForNative();
}

void MXMessageBoxScreen::RefreshLayoutForNative() { msg_bg_.GoInitialPos(); }
