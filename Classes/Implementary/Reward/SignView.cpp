/*
 * Keeps the number of sign-in claims and the time of the last one in the store, and drives the
 * pop-up from them. RefreshData reads the store, repairs a stamp from the future, redraws the
 * cells through RefreshDay and queues the opening. A tap on the get button marks a claim as
 * pending; Claim runs after a short delay, checks the store afresh, writes, and shows the overlay,
 * whose closing closes the pop-up too. The static functions need only the store and the clock, so
 * ShopView calls the refill ones without a view. InitView has to come before RefreshData, which
 * returns at once when there is no panel.
 */
#include "Implementary/Reward/SignView.h"

#include <algorithm>
#include <cstdio>

#include "Implementary/Reward/PopupSupport.h"
#include "MXData/MXSaveManage.h"
#include "MXData/MXStaticResTbl.h"
#include "MXData/MXStaticReward.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXSound/MXSoundManage.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_SIGN, SignView)

namespace {
// The `kind` that createIcon takes for a picture file; loadTexture is given the same value for the
// cells.
constexpr int kRewardPictureFile = 0;
const Color3B kGrey(SignView::kClaimedGrey, SignView::kClaimedGrey, SignView::kClaimedGrey);
const Color3B kWhite(255, 255, 255);

MXSaveManage& Save() { return MXSaveManage::sharedInstance(); }

// Seconds from `then` to `now`, both as stored (64-bit; a hostile store may hold either end of
// the range), without overflow.
int64_t Since(int64_t then, int64_t now) {
    int64_t passed = 0;
    // On overflow the result sticks to the end of the range that keeps its sign: with `then` at
    // INT64_MIN and `now` at 1 it is INT64_MAX, a very long time ago, instead of a wrapped
    // negative number.
    if (__builtin_sub_overflow(now, then, &passed)) return now < then ? INT64_MIN : INT64_MAX;
    return passed;
}

// Due: the stamp is not in the future and more than a day minus a second lies behind it.
bool DayPassed(int64_t then) {
    const int64_t passed = Since(then, SignView::NowSeconds());
    // With 86399 s passed the answer is no, with 86400 s it is yes. A negative value means the
    // stamp lies in the future and is not due.
    return passed >= 0 && passed > SignView::kDaySeconds - 1;
}

std::string DayCellName(int day) {
    char name[16];
    std::snprintf(name, sizeof name, "Img_Day%d", day);
    return name;
}

void SetCellColour(ui::Widget* cell, const Color3B& colour) {
    // Cascading passes the colour on to the cell's children, so the picture inside turns grey with
    // it.
    cell->setCascadeColorEnabled(true);
    cell->setColor(colour);
}
}  // namespace

// ---- the stored days ----------------------------------------------------------------------------

// Whole seconds since the epoch, 64-bit: no wrap in 2038.
int64_t SignView::NowSeconds() { return Clock::nowSeconds(); }

int SignView::getLoginDay() { return Save().getIntForKey(MXSaveKey::LOGIN_DAY, MXSaveDefault::LOGIN_DAY); }

int64_t SignView::getLastLoginTime() {
    return Save().getInt64ForKey(MXSaveKey::LOGIN_DATE_TIME, MXSaveDefault::LOGIN_DATE_TIME);
}

// The stored day is the number of claims made, so 6 still allows the seventh claim and 7 ends the
// series however much time has passed.
bool SignView::isLoginRewardAvailable() { return DayPassed(getLastLoginTime()) && getLoginDay() <= kDays - 1; }

void SignView::saveLastLoginTime(int day, int64_t now) {
    // The batch joins the two values in one write; Claim wraps this call in a batch of its own to
    // add the unlock record.
    UserDefault::Batch batch;
    Save().setIntForKey(MXSaveKey::LOGIN_DAY, day);
    Save().setInt64ForKey(MXSaveKey::LOGIN_DATE_TIME, now);
}

int64_t SignView::getLastRewardDateTime() {
    return Save().getInt64ForKey(MXSaveKey::REWARD_DATE_TIME, MXSaveDefault::REWARD_DATE_TIME);
}

bool SignView::isShopRewardAvailable() { return DayPassed(getLastRewardDateTime()); }

void SignView::setLastRewardDateTime() { Save().setInt64ForKey(MXSaveKey::REWARD_DATE_TIME, NowSeconds()); }

// Without this a stamp from the future would hold the refill back until the clock caught up with
// it. Moving it to now makes the next refill due one day from here; the call itself grants
// nothing.
bool SignView::MendShopRewardStamp() {
    const int64_t now = NowSeconds();
    const int64_t stamp = getLastRewardDateTime();
    if (Since(stamp, now) >= 0) return false;
    Log::error("SignView: the video refill time %lld is later than now (%lld); counted from now",
               static_cast<long long>(stamp), static_cast<long long>(now));
    setLastRewardDateTime();
    return true;
}

// ---- the pop-up ---------------------------------------------------------------------------------

void SignView::InitView(Node* root) {
    root_panel_ = popup_support::SetUpPanel(root, center_);
    if (!root_panel_) return;
    RefPtr<SignView> self(this);
    ui::Widget* close = ui::Helper::seekWidgetByName(root_panel_, "Btn_Close");
    MX_ASSERT_LOG(close);
    popup_support::OnPressRelease(close, {}, [self] { self->onCloseTouch(); });
    get_btn_ = ui::Helper::seekWidgetByName(root_panel_, "Img_Get");
    MX_ASSERT_LOG(get_btn_);
    if (get_btn_) delayShowNode(get_btn_, kButtonShowDelay, FORM_SHOW_NORMAL, false);
    popup_support::OnPressRelease(get_btn_, {}, [self] { self->onGetTouch(); });

    // Each cell shows its day's reward picture.
    for (int day = 1; day <= kDays; ++day) {
        ui::Widget* cell = ui::Helper::seekWidgetByName(root_panel_, DayCellName(day));
        if (!MX_ASSERT_LOG(cell)) continue;
        auto* picture = dynamic_cast<ui::ImageView*>(ui::Helper::seekWidgetByName(cell, "Img_Reward"));
        // Reward items are looked up by day number, 1 to 7. Where the item or its file name is
        // missing, the cell keeps the picture it has.
        StaticReward* reward = MXStaticReward::SharedStaticRewardTbl().static_ui_background(day);
        if (picture && reward && !reward->file().empty()) picture->loadTexture(reward->file(), kRewardPictureFile);
    }
}

bool SignView::is_open() const { return root_panel_ && root_panel_->isVisible(); }

void SignView::RefreshData() {
    if (!root_panel_) return;
    // Both are cleared before the cells are redrawn, because RefreshDay sets claim_day_ again for
    // the day on offer.
    claim_pending_ = false;
    claim_day_ = 0;
    const int64_t now = NowSeconds();
    int day = std::max(0, getLoginDay());
    if (Since(getLastLoginTime(), now) < 0) {
        Log::error("SignView: the last claim time %lld is later than now (%lld); the next claim counts from now",
                   static_cast<long long>(getLastLoginTime()), static_cast<long long>(now));
        // The day is capped at 7 and otherwise kept, so the repair neither loses nor adds a claim.
        // With the stamp at now, isLoginRewardAvailable below answers no.
        saveLastLoginTime(std::min(day, kDays), now);
    }
    // Three claims made give 4. Seven or more give 8, which no cell has, so every cell is drawn as
    // claimed.
    const int first_unclaimed = day <= kDays ? day + 1 : kDays + 1;
    bool due = isLoginRewardAvailable();
    if (due && !MXStaticReward::SharedStaticRewardTbl().static_ui_background(first_unclaimed)) {
        // Nothing to give for the day: it is not claimed (and so not lost) until the table has it.
        Log::error("SignView: no reward item %d in the reward table; no claim today", first_unclaimed);
        due = false;
    }
    for (int i = 1; i <= kDays; ++i) RefreshDay(i, first_unclaimed, due);

    SetGetButton(due);
    if (!due) return;
    RefPtr<SignView> self(this);
    // The opening is queued as an action, and the once-a-run flag and is_open are read when it
    // runs, not now. A pop-up that has opened or been closed in the meantime is therefore not
    // brought in again.
    DelayTimeFunc(root_panel_, 0, CallFunc::create([self] {
        if (!Save().getBoolForKey(MXSaveKey::SIGN_DAY, MXSaveDefault::SIGN_DAY) || self->is_open()) return;
        UIMenuIn(self->root_panel_, self->center_.node());
    }));
}

// Resets one cell and then draws it in one of three states: claimed (grey with a check), on offer
// today (white with the highlight), or still to come (white and plain). The reset has to come
// first because the cells are reused at each refresh.
void SignView::RefreshDay(int day, int first_unclaimed, bool due) {
    auto* cell = ui::Helper::seekWidgetByName(root_panel_, DayCellName(day));
    if (!cell) return;
    cell->setTouchEnabled(false);
    cell->setTag(day + 1);
    auto* check = ui::Helper::seekWidgetByName(cell, "Img_Check");
    if (check) check->setVisible(false);
    if (auto* bonus = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(cell, "Txt_Bonus_Num"))) {
        bonus->setString("X 0");
        bonus->setVisible(false);
    }
    // The highlight of an earlier refresh goes; today's is made anew.
    if (Node* old = cell->getChildByTag(kHighlightTag)) old->removeFromParentAndCleanup(true);
    if (day < first_unclaimed) {
        if (check) check->setVisible(true);
        SetCellColour(cell, kGrey);
        return;
    }
    SetCellColour(cell, kWhite);
    // When no claim is due, the first unclaimed day looks like the later ones.
    if (!due || day != first_unclaimed) return;
    RefPtr<Node> glow = ui::LayoutReader::loadNode(kHighlightFile);
    if (!glow) return;  // logged by the reader; the day is still claimable
    const Size& size = cell->getContentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setTag(kHighlightTag);
    cell->addChild(glow.get());
    if (ui::ActionTimeline* timeline = ui::LayoutReader::loadTimeline(kHighlightFile)) {
        glow->runAction(timeline);
        timeline->gotoFrameAndPause(0);
        timeline->play(kHighlightAnimation, true);
    }
    claim_day_ = first_unclaimed;
}

// Touch and colour change together, so a grey button is also one that does not respond.
void SignView::SetGetButton(bool on) {
    if (!get_btn_) return;
    get_btn_->setEnabled(on);
    SetCellColour(get_btn_, on ? kWhite : kGrey);
}

void SignView::onCloseTouch() {
    auto* close = ui::Helper::seekWidgetByName(root_panel_, "Btn_Close");
    // The button stays off for 0.5 s and the closing starts after 0.2 s, so a quick second tap
    // does not queue a second closing.
    delayEnableWidget(close, kCloseTouchOff);
    RefPtr<SignView> self(this);
    DelayTimeFunc(close, kTapDelay, CallFunc::create([self] { self->ClosePopup(); }));
}

void SignView::onGetTouch() {
    // Drops a tap while an earlier one waits for its Claim, or when no day is on offer.
    if (claim_pending_ || claim_day_ <= 0) return;
    claim_pending_ = true;
    // Off until the next entry: one tap, one claim.
    SetGetButton(false);
    RefPtr<SignView> self(this);
    // Not delayExecute on the panel: switching its touch off would let taps through to the home page.
    DelayTimeFunc(root_panel_, kTapDelay, CallFunc::create([self] { self->Claim(); }));
}

void SignView::ClosePopup() {
    RefPtr<SignView> self(this);
    UIMenuOut(root_panel_, center_.node(), [self] {
        if (self->root_panel_) self->root_panel_->setVisible(false);
        // Written once the closing animation reports its end. RefreshData's queued opening reads
        // this flag, so later entries in the same run leave the pop-up shut.
        Save().setBoolForKey(MXSaveKey::SIGN_DAY, false);
    });
}

void SignView::Claim() {
    claim_pending_ = false;
    claim_day_ = 0;
    // Reckoned now, from the store: the clock or another claim may have moved since the tap.
    if (!isLoginRewardAvailable()) {
        Log::error("SignView: no claim is due any more");
        return;
    }
    // Two claims stored give day 3. The check above has limited the stored day to 6, so the result
    // is at most 7.
    const int day = std::max(0, getLoginDay()) + 1;
    StaticReward* reward = MXStaticReward::SharedStaticRewardTbl().static_ui_background(day);
    // Returning before anything is written keeps the day unclaimed when the table has no item for
    // it.
    if (!MX_ASSERT_LOG(reward)) return;
    {
        // The day, its time and the unlock record reach the disk in one write.
        UserDefault::Batch batch;
        saveLastLoginTime(day, NowSeconds());
        const int icon = reward->item_icon_id();
        // An icon id of -1 skips the unlock, yet the day still counts as claimed. The record is
        // added only when UnlockForever returns true.
        if (icon != -1 && MXUserInfo::SharedUserInfo().GetUnlockList().UnlockForever(icon))
            MXStaticResTbl::SharedStaticResTbl().AddUnlockRecord(icon);
    }
    RefPtr<SignView> self(this);
    // The pop-up stays under the overlay until the overlay is touched away. With no overlay to
    // wait for, it closes directly.
    if (MXRewardPopupApi* overlay = MenuPeer(MXRewardPopupApi, LAYOUT_BUY_SUCCESS))
        overlay->createIcon(reward->file(), kRewardPictureFile, 1.0f, [self] { self->ClosePopup(); }, 0);
    else
        ClosePopup();
}
