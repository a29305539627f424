// MXGamePass (layout 9, "ui/layout/game_pass.json"): the congratulation panel shown when a
// room is finished. The game flow machine's reward state opens it (the item menu calls
// EnterGamePass); it offers a replay of the room just left and one button that leads on: the
// spa to the makeover, the makeover to the dress-up, the dress-up to the photograph room and
// the photograph room back to the room choice (after a yes to "leave?").
//
// The panel bounces in with its ribbon and words, 0.3 s later the light behind it starts to
// turn and the buttons spin in; confetti falls from its top edge the whole time. The first
// button pressed answers for the panel: the others stay quiet until the panel opens again (or
// the leave question is answered no), so two quick taps can never send the game two ways.
#pragma once

#include <array>

#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXMenu/MXMenuPeers.h"

namespace engine {
class Ref;
namespace ui {
class Button;
class ImageView;
class Layout;
class Widget;
}  // namespace ui
}  // namespace engine

class MXGamePass : public MXLayoutLogic, public MXGamePassApi {
public:
    // Tags of the buttons that lead on (Button_spa ... Button_select).
    enum NextTag : int { TAG_SPA = 0, TAG_MAKEOVER = 1, TAG_DRESSUP = 2, TAG_PHOTOGRAPH = 3, TAG_SELECT = 4 };
    static constexpr int kNextCount = 5;
    static constexpr float kTitleDelay = 0.1f;
    static constexpr float kWordsDelay = 0.2f;
    static constexpr float kRevealDelay = 0.3f;
    static constexpr float kShadowFade = 0.2f;
    static constexpr float kShadowTurn = 4.0f;  // seconds a turn of the light
    static constexpr float kAdEndDelay = 0.5f;
    static constexpr float kThenDelay = 0.1f;   // after the panel has bounced out
    static constexpr float kBgRise = 50;        // the panel's and the light's offsets from the centre
    static constexpr float kShadowRise = 70;
    static constexpr float kConfettiDrop = 30;  // the confetti starts this far under the panel's top
    static constexpr int kConfettiZ = 50;
    static constexpr int kLeaveString = 30002;

    explicit MXGamePass(ELayoutId id);

    void InitUI(engine::ui::Layout* panel) override;
    // Every entry of the layout: the panel is hidden.
    void RefreshData() override;

    void EnterGamePass() override;
    // Bounces the panel out, hides it (and the host's native advert when `hide_ad`), and runs
    // `then` 0.1 s after the bounce.
    void ExitGamePass(bool hide_ad, Callback then);

    void ShowGamePass();
    void HideGamePass();
    void HideImgBg();
    void HideTitleImg();
    void HideTitleWords();
    void ShowShadowBg();
    void HideShadowBg();
    void ShowResetBtn();
    void HideResetBtn();
    void HideSpaBtn();
    void ShowMakeoverBtn();
    void HideMakeoverBtn();
    void ShowDressupBtn();
    void HideDressupBtn();
    void ShowPhotographBtn();
    void HidePhotographBtn();
    void ShowSelectBtn();
    void HideSelectBtn();

    void HandleNativeAd();
    void RefreshLayoutForNative();

    // The button that leads on from the room the game flow machine has just left (its previous
    // state: spa 1, dress-up 2, makeover 3, photograph 5); null for any other state.
    engine::ui::Button* NextButtonAfter(int previous_state) const;

    bool IsShowGamePass() const;
    engine::ui::Layout* root() const { return root_; }
    engine::ui::ImageView* bg() const { return bg_; }
    engine::ui::ImageView* title() const { return title_; }
    engine::ui::ImageView* words() const { return words_; }
    engine::ui::ImageView* shadow() const { return shadow_; }
    engine::ui::Button* reset_btn() const { return reset_btn_; }
    // By NextTag.
    engine::ui::Button* next_btn(int tag) const { return tag >= 0 && tag < kNextCount ? next_btns_[tag] : nullptr; }
    engine::ui::Layout* ad_panel() const { return ad_panel_; }

private:
    void Reveal();
    void onReplayBtnTouchCallback(engine::Ref* sender);
    void onNextBtnTouchCallback(engine::Ref* sender);
    // The click, the squash of the button, then `then`; nothing while another button answers.
    void Press(engine::ui::Widget* button, Callback then);
    // The photograph room is done: yes goes back to the room choice, no keeps the panel.
    void AskLeave();
    void Leave();
    engine::Vec2 Centre() const;

    engine::ui::Layout* root_ = nullptr;
    engine::ui::ImageView* bg_ = nullptr;
    engine::ui::ImageView* title_ = nullptr;
    engine::ui::ImageView* words_ = nullptr;
    engine::ui::ImageView* shadow_ = nullptr;
    engine::ui::Button* reset_btn_ = nullptr;
    std::array<engine::ui::Button*, kNextCount> next_btns_{};
    engine::ui::Layout* ad_panel_ = nullptr;
    // A button was pressed since the panel opened.
    bool answered_ = false;
    // Bumped by every entry and exit: the reveal of an older opening does nothing.
    int epoch_ = 0;
};
