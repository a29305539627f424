// RewardMess (layout 19): the free-reward pop-up. Once the host bridge's 120-second online
// reward is ready, its button plays a rewarded video (or, without one, a rewarded
// interstitial); the host's completion pays the coins of a video (5) into the purse, counts the
// video off the shop's daily allowance in the same store write, and shows the reward overlay.
//
// The pop-up listens for the host's "reward" notification for as long as it exists, hidden or
// not, so a video completed from anywhere pays through it. While the reward is still waiting,
// or no video can be had, the pop-up says so and its button does nothing.
#pragma once

#include <functional>

#include "MXScene/GameObject.h"
#include "MXScene/MXLayoutLogic.h"

namespace engine {
class Ref;
namespace ui {
class Layout;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

class RewardMess : public MXLayoutLogic {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kRewardLog = "reward--------2222222222";
    static constexpr const char* kResumeKey = "test resume";
    static constexpr const char* kStateTickKey = "RewardMess::state";
    static constexpr const char* kNoVideoText = "No video right now. Try again later!";
    static constexpr const char* kWaitText = "Next video in %s";
    static constexpr const char* kReadyText = "Watch a video for %d coins!";
    static constexpr float kTapDelay = 0.2f;
    static constexpr float kTouchOff = 0.5f;
    static constexpr float kButtonShowDelay = 0.1f;
    static constexpr float kButtonDanceDelay = 1.0f;

    explicit RewardMess(ELayoutId id);
    ~RewardMess() override;

    void InitView(engine::Node* root) override;
    void RefreshData() override;

    // Keeps both callbacks (nothing runs them) and pops the pop-up in unless it shows already.
    void EnterRewardMess(Callback first, Callback second);
    // The payment of one watched video.
    void rewardAD(engine::Ref* object);

    engine::ui::Layout* root_panel() const { return root_panel_; }
    engine::ui::Widget* get_button() const { return get_btn_; }
    bool is_open() const;

private:
    void onGetTouch();
    void onCloseTouch();
    void GetFlow();
    void Close() override;
    // The line under the button: ready, the time left, or no video.
    void RefreshState();

    GameObject center_;
    engine::ui::Layout* root_panel_ = nullptr;
    engine::ui::Widget* get_btn_ = nullptr;
    engine::ui::Widget* close_btn_ = nullptr;
    engine::ui::Text* state_text_ = nullptr;
    Callback first_;
    Callback second_;
};
