// SignView (layout 17): the daily sign-in of the home world. Seven day cells; one claim a day,
// each unlocking for good the icon of that day's reward item and showing the day's picture on
// the reward overlay. Every home-world entry refreshes the cells and, once a run ("sign_day",
// set at launch), opens the pop-up by itself while a claim is due. After the seventh claim it
// offers nothing more.
//
// Days count claims, not dates: a claim is due more than 86399 s after the last one. A claim
// writes the day, its time and the unlock record in one store write, so a kill during a claim
// either claims the day with its icon or neither. The claim reckons the day from the store when
// it runs, and the get button is off from the tap until the next entry, so a double tap claims
// once and the day counter never skips or repeats. A stored time later than now (the clock set
// back, or a claim made while it ran far ahead) is pulled back to now: the next claim waits one
// day from here instead of until that far future. The class also keeps the stamp of the shop's
// daily refill of rewarded videos (same rules).
#pragma once

#include <cstdint>

#include "MXScene/GameObject.h"
#include "MXScene/MXLayoutLogic.h"

namespace engine {
namespace ui {
class Layout;
class Widget;
}  // namespace ui
}  // namespace engine

class SignView : public MXLayoutLogic {
public:
    static constexpr int kDays = 7;
    static constexpr int64_t kDaySeconds = 86400;  // due when more than 86399 s have passed
    static constexpr int kHighlightTag = 1000;
    static constexpr const char* kHighlightFile = "libao/csb/Effect_RectangleSingleParticle.csb";
    static constexpr const char* kHighlightAnimation = "animation0";
    static constexpr uint8_t kClaimedGrey = 166;
    static constexpr float kButtonShowDelay = 0.1f;
    static constexpr float kTapDelay = 0.2f;
    static constexpr float kCloseTouchOff = 0.5f;

    explicit SignView(ELayoutId id) : MXLayoutLogic(id) {}

    void InitView(engine::Node* root) override;
    void RefreshData() override;

    // The clock as the stamps are stored: whole seconds since the epoch, as a 32-bit int.
    static int64_t NowSeconds();

    static int getLoginDay();
    static int64_t getLastLoginTime();
    static bool isLoginRewardAvailable();
    // Writes the day and its time in one flush.
    static void saveLastLoginTime(int day, int64_t now);
    static int64_t getLastRewardDateTime();
    static bool isShopRewardAvailable();
    static void setLastRewardDateTime();
    // Pulls a refill stamp later than now back to now; true when it did.
    static bool MendShopRewardStamp();

    // The claim the get button starts (0.2 s after the tap); nothing when none is due.
    void Claim();

    engine::ui::Layout* root_panel() const { return root_panel_; }
    engine::ui::Widget* get_button() const { return get_btn_; }
    int claim_day() const { return claim_day_; }
    bool is_open() const;

private:
    void onCloseTouch();
    void onGetTouch();
    // Closes the pop-up; it opens by itself no more in this run.
    void ClosePopup();
    void SetGetButton(bool on);
    void RefreshDay(int day, int first_unclaimed, bool due);

    engine::ui::Layout* root_panel_ = nullptr;
    GameObject center_;
    engine::ui::Widget* get_btn_ = nullptr;
    int claim_day_ = 0;
    // A tap has asked for the claim that has not run yet.
    bool claim_pending_ = false;
};
