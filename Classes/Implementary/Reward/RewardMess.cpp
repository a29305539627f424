/*
 * Pays the coins of a watched advert and runs the pop-up that starts one. A tap goes through
 * onGetTouch to GetFlow, which asks the MXDataLevel bridge for the online reward and starts a
 * video or an interstitial. Payment comes back separately: rewardAD is reached from the
 * notification observer or from the gift completion, so it does not need the pop-up to be open.
 * EnterRewardMess also starts a repeating tick that keeps the state line and the button's shade
 * current. Without the panel InitView finds, the pop-up cannot open.
 */
#include "Implementary/Reward/RewardMess.h"

#include <cstdio>

#include "MXScene/MXMenu/CoinPayment.h"
#include "Implementary/Reward/PopupSupport.h"
#include "Implementary/play/ShopView.h"
#include "MXData/MXDataLevel.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXMenu/MXCoinReward.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXSound/MXSoundManage.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_REWARD_MESS, RewardMess)

namespace {
// An advert of either kind will do here; GetFlow prefers the video when both are on hand.
bool AnyAdvert() { return MXDataLevel::hasAwardVideoAd() || MXDataLevel::hasAwardINTERSTITIALAd(); }
}  // namespace

RewardMess::RewardMess(ELayoutId id) : MXLayoutLogic(id) {
    NotificationCenter::shared().addObserver(this, MXDataLevel::kRewardNotification,
                                             [this](Ref* object) { rewardAD(object); });
}

RewardMess::~RewardMess() {
    NotificationCenter::shared().removeAllObservers(this);
    // peekInstance may give null, and teardown then goes on without a Director. Unscheduling drops
    // the state tick, whose lambda holds a bare `this`.
    if (Director* director = Director::peekInstance()) director->getScheduler().unscheduleAllForTarget(this);
}

void RewardMess::InitView(Node* root) {
    root_panel_ = popup_support::SetUpPanel(root, center_);
    if (!root_panel_) return;
    get_btn_ = ui::Helper::seekWidgetByName(root_panel_, "Img_Get");
    close_btn_ = ui::Helper::seekWidgetByName(root_panel_, "Btn_Close");
    state_text_ = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(root_panel_, "Text_state"));
    MX_ASSERT_LOG(get_btn_);
    MX_ASSERT_LOG(close_btn_);
    MX_ASSERT_LOG(state_text_);

    RefPtr<RewardMess> self(this);
    ui::Widget* get = get_btn_;
    popup_support::OnPressRelease(get_btn_, [get] { get->setRotation(0); }, [self] { self->onGetTouch(); });
    popup_support::OnPressRelease(close_btn_, {}, [self] { self->onCloseTouch(); });
    if (get_btn_) {
        delayShowNode(get_btn_, kButtonShowDelay);
        RefPtr<ui::Widget> keep(get_btn_);
        // `keep` holds the button alive until the timer has fired or been dropped.
        Director::getInstance().getScheduler().scheduleOnce([keep](float) { ButtonActionForever(keep.get()); }, this,
                                                            kButtonDanceDelay, kResumeKey);
    }
}

void RewardMess::RefreshData() {
    if (root_panel_) root_panel_->setVisible(false);
}

bool RewardMess::is_open() const { return root_panel_ && root_panel_->isVisible(); }

void RewardMess::EnterRewardMess(Callback first, Callback second) {
    first_ = std::move(first);
    second_ = std::move(second);
    // The callbacks above are replaced even when the pop-up already shows; only the entry
    // animation and the tick are skipped.
    if (!root_panel_ || root_panel_->isVisible()) return;
    RefreshState();
    UIMenuIn(root_panel_, center_.node());
    if (get_btn_) ButtonActionForever(get_btn_);
    // The line under the button follows the online-reward timer while the pop-up shows.
    // Keyed to this object, which drops it when it goes.
    Director::getInstance().getScheduler().schedule(
        [this](float) {
            // The tick ends itself the first time it finds the pop-up hidden, so Close need not
            // stop it.
            if (is_open()) RefreshState();
            else Director::getInstance().getScheduler().unschedule(kStateTickKey, this);
        },
        this, 0.25f, false, kStateTickKey);
}

// A missing advert is tested before the timer: with no advert and time still to wait, the line
// reads kNoVideoText and not the countdown. The button is coloured only when an advert and the
// online reward are both ready.
void RewardMess::RefreshState() {
    if (!state_text_) return;
    MXDataLevel& bridge = MXDataLevel::sharedInstance();
    char text[96];
    if (!AnyAdvert())
        std::snprintf(text, sizeof text, "%s", kNoVideoText);
    else if (!bridge.IsOnlineRewardComing())
        std::snprintf(text, sizeof text, kWaitText, bridge.GetOnlineRewardComingTime().c_str());
    else
        std::snprintf(text, sizeof text, kReadyText, coin_payment::VideoCoins());
    state_text_->setString(text);
    if (get_btn_) {
        const bool ready = AnyAdvert() && bridge.IsOnlineRewardComing();
        if (ready) SetSpriteShader(get_btn_);
        else SetGreyShader(get_btn_);
    }
}

void RewardMess::onGetTouch() {
    // Touch is switched off for 0.5 s while the flow starts after 0.2 s, so a second tap cannot
    // queue another GetFlow in between.
    delayEnableWidget(get_btn_, kTouchOff);
    RefPtr<RewardMess> self(this);
    DelayTimeFunc(get_btn_, kTapDelay, CallFunc::create([self] { self->GetFlow(); }));
}

void RewardMess::onCloseTouch() {
    delayEnableWidget(close_btn_, kTouchOff);
    RefPtr<RewardMess> self(this);
    DelayTimeFunc(close_btn_, kTapDelay, CallFunc::create([self] { self->Close(); }));
}

void RewardMess::GetFlow() {
    MXDataLevel& bridge = MXDataLevel::sharedInstance();
    // Still waiting: the pop-up stays and says how long.
    if (!bridge.IsOnlineRewardComing()) return;
    if (MXDataLevel::hasAwardVideoAd()) {
        bridge.GetOnlineReward([] { MXDataLevel::sharedInstance().PlayVideoAD({}, {}); });
    } else if (MXDataLevel::hasAwardINTERSTITIALAd()) {
        RefPtr<RewardMess> self(this);
        // The completion is set before ShowGift so that it is in place when the interstitial
        // reports back. rewardAD ignores its argument, so nullptr serves.
        bridge.GetOnlineReward([self] {
            // An interstitial reports back through the gift completion, which runs once.
            MXDataLevel::sharedInstance().SetGiftCompletion([self] { self->rewardAD(nullptr); });
            MXDataLevel::sharedInstance().ShowGift({}, {});
        });
    } else {
        Log::debug("RewardMess: no video or interstitial to show; nothing collected");
    }
    // The video, interstitial and no-advert branches all end here; only the waiting case above
    // leaves the pop-up open.
    Close();
}

void RewardMess::Close() {
    if (!root_panel_ || !root_panel_->isVisible()) return;
    UIMenuOut(root_panel_, center_.node());
}

void RewardMess::rewardAD(Ref*) {
    Log::debug("%s", kRewardLog);
    const int coins = coin_payment::VideoCoins();
    ShopView* shop = MenuPeer(ShopView, LAYOUT_SHOP);
    // The coins and the video counted off today's allowance go to the disk together.
    if (!coin_payment::Pay(coins, [shop] {
            if (shop) shop->Refreshcount();
        }))
        return;
    // Reached only when Pay returned true; after a false return neither the countdown nor the
    // overlay is touched.
    if (shop) shop->RefreshOnlineReward();
    coin_reward::ShowCoinRewardPopup(coins);
}
