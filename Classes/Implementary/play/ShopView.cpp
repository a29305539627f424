/*
 * Runs the shop board with its two ways to earn coins: a row for rewarded videos, limited per day,
 * and a row for the mini game. EnterShop starts the countdown, refills the daily count if due,
 * redraws the rows and only then animates the board in; ExitShop reverses the animation. The video
 * row merely opens RewardMess, which later calls back into Refreshcount and RefreshOnlineReward
 * once a video is paid. animating_ is shared by the handlers and refresh methods, so that nothing
 * enables a row or closes the board in mid-animation. The count and its refill stamp live in the
 * store and are read afresh each time.
 */
#include "Implementary/play/ShopView.h"

#include <algorithm>

#include "MXScene/MXMenu/CoinPayment.h"
#include "Implementary/Reward/RewardMess.h"
#include "Implementary/Reward/SignView.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXSaveManage.h"
#include "MXData/MXStaticResTbl.h"
#include "MXData/Utils.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXMenu/MXCoinReward.h"
#include "MXScene/MXSceneManager.h"
#include "MXSound/MXSoundManage.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_SHOP, ShopView)

namespace {
MXSaveManage& Save() { return MXSaveManage::sharedInstance(); }

// Accepts null, so a widget missing from the layout costs only its own display; SetEnabled below
// does the same.
void Show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void SetEnabled(ui::Widget* widget, bool on) {
    if (widget) widget->setEnabled(on);
}

// A widget of the shop layout by name, anywhere below `root`; a missing one is asserted.
template <class T = ui::Widget>
T* Seek(Node* root, const char* name) {
    // A null root, a missing name and a widget of another class all give null. Lookups can
    // therefore be chained: if the video row is missing, the searches inside it yield null too.
    auto* widget = root ? dynamic_cast<T*>(ui::Helper::seekWidgetByName(root, name)) : nullptr;
    if (!MX_ASSERT_LOG(widget)) Log::debug("ShopView: no widget \"%s\" of the expected class", name);
    return widget;
}

// A plain node by name anywhere below `root`.
Node* SeekNode(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (Node* direct = root->getChildByName(name)) return direct;
    for (Node* child : root->getChildren())
        if (Node* found = SeekNode(child, name)) return found;
    return nullptr;
}

// Decides whether the video row is shown at all; AdvertReady below decides whether a listed row
// can be used at the moment.
bool VideoRowListed() { return MXDataLevel::getisIncludeAd() && MXDataLevel::getisShowJiLi(); }
bool AdvertReady() { return MXDataLevel::hasAwardVideoAd() || MXDataLevel::hasAwardINTERSTITIALAd(); }

void LoadGameRes(ui::ImageView* view, int res_id) {
    StaticRes* res = MXStaticResTbl::SharedStaticResTbl().static_game_res(res_id);
    // If the table has no such entry, the view keeps its present picture.
    if (!MX_ASSERT_LOG(res) || !view) return;
    view->loadTexture(res->res(), res->texture_res_type());
}
}  // namespace

ShopView::~ShopView() {
    // The countdown is scheduled with this object as its target and captures a bare `this`, so it
    // must not outlive the shop.
    if (Director* director = Director::peekInstance()) director->getScheduler().unscheduleAllForTarget(this);
}

void ShopView::InitView(Node* root) {
    shop_panel_ = GetChild<ui::Layout>(root, "Panel_shop");
    particle_new_ = SeekNode(root, "Particle_new");
    MX_ASSERT_LOG(particle_new_);
    // Leaves shop_panel_ null; EnterShop and is_open test it, so the shop then simply never opens.
    if (!shop_panel_) return;
    // Modal: the dimmed panel covers the whole screen; a touch on it outside the board leaves.
    shop_panel_->setContentSize(root->getContentSize());
    auto* board = GetChild<ui::ImageView>(shop_panel_, "Image_bg");
    tip_ = Seek<ui::Text>(shop_panel_, "Txt_Tip");
    get_panel_ = Seek<ui::Layout>(shop_panel_, "Panel_get");
    star_node_ = SeekNode(get_panel_, "Node_star");
    num_text_ = Seek<ui::Text>(get_panel_, "Text_num");
    MX_ASSERT_LOG(star_node_);
    FitResolution& fit = FitResolution::SharedFitResolution();
    if (tip_) fit.FitNodeRelativeEditor(tip_, FitResolution::FIT_CENTER, FitResolution::FIT_BOTTOM);
    if (board) {
        fit.FitNodeRelativeEditor(board, FitResolution::FIT_CENTER, FitResolution::FIT_CENTER);
        board_.InitObj(board, true);
    }
    token_title_ = Seek<ui::ImageView>(board, "Image_token_title");
    shop_title_ = Seek<ui::ImageView>(board, "Image_shop_title");
    coin_node_ = SeekNode(board, "Node_coin");
    MX_ASSERT_LOG(coin_node_);
    ad_image_ = Seek(board, "Image_ad");
    auto* video_row = Seek<ui::ImageView>(coin_node_, "Image_stamp1");
    auto* game_row = Seek<ui::ImageView>(coin_node_, "Image_stamp2");
    if (video_row) {
        video_row->setTag(kVideoRowTag);
        video_row_.InitObj(video_row, true);
    }
    if (game_row) {
        game_row->setTag(kMiniGameRowTag);
        // Remembers the row as a game object; RefreshShop later moves it between pos1 and pos2.
        game_row_.InitObj(game_row, true);
    }
    pos1_ = SeekNode(coin_node_, "pos1");
    pos2_ = SeekNode(coin_node_, "pos2");
    MX_ASSERT_LOG(pos1_ && pos2_);
    time_image_ = Seek(video_row, "Image_time");
    time_text_ = Seek<ui::Text>(time_image_, "Text_time");
    pay_text_ = Seek<ui::Text>(video_row, "Text_pay");
    no_video_text_ = Seek<ui::Text>(video_row, "Text_novideo");
    video_coins_text_ = Seek<ui::Text>(video_row, "Text_coins");

    // The handlers live in widgets this logic owns: a raw pointer cannot outlive it.
    shop_panel_->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
        // Acts on release only, and not while the board is moving, since a second animation would
        // then start over the first.
        if (type == ui::Widget::TouchEventType::ENDED && !animating_) ExitShop();
    });
    if (board) board->setTouchEnabled(true);  // a touch on the board is not one outside it
    if (token_title_)
        AddTouchListenerNormal(token_title_, [this](Ref*) { RefreshShop(0); });
    if (ui::Widget* close = Seek(board, "Image_close"))
        AddTouchListenerNormal(close, [this](Ref*) {
            if (!animating_) ExitShop();
        });
    if (video_row) AddTouchListenerNormal(video_row, [this](Ref*) { onVideoRowTouch(); });
    if (game_row)
        AddTouchListenerNormal(game_row, [this](Ref*) { onMiniGameRowTouch(); }, false, AUDIO_CLICK, kRowReenable);
    shop_panel_->setVisible(false);
}

void ShopView::RefreshData() {
    Show(shop_panel_, false);
    Show(star_node_, false);
    Show(num_text_, false);
    Show(get_panel_, false);
    Show(particle_new_, false);
    Show(tip_, MXDataLevel::getIsShowADTip());
    // EnterShop and the closing handlers refuse to work while this is set, so the reset lets the
    // shop open again even if an animation never reported its end.
    animating_ = false;
}

bool ShopView::is_open() const { return shop_panel_ && shop_panel_->isVisible(); }

// The refill in Initcount comes before RefreshShop so that the rows are drawn from the new count.
// An open shop goes through the same steps but gets no second sound or animation.
void ShopView::EnterShop(bool, int menu) {
    if (!shop_panel_ || animating_) return;
    InitOnlineReward();
    Initcount();
    RefreshShop(menu);
    if (is_open()) return;  // already showing: refreshed in place
    // Locking has to follow RefreshShop, which enables the rows as its last step while animating_
    // is still false. The animation's completion undoes both locks.
    LockShopBoard();
    LockPurchaseBtn();
    MXSoundManage::sharedInstance().playSound(AUDIO_SHOP_OPEN, false);
    UIMenuIn(shop_panel_, board_.node(), [this] {
        UnlockShopBoard();
        UnlockPurchaseBtn();
    });
}

void ShopView::ExitShop() {
    // A shop that is already hidden plays no sound and starts no animation.
    if (!is_open()) return;
    LockShopBoard();
    LockPurchaseBtn();
    MXSoundManage::sharedInstance().playSound(AUDIO_SHOP_CLOSE, false);
    UIMenuOut(shop_panel_, board_.node(), [this] {
        UnlockShopBoard();
        UnlockPurchaseBtn();
    });
}

void ShopView::RefreshShop(int menu) {
    // Page 0 is the only one there is; another number is logged and treated as 0.
    if (menu != 0) Log::error("ShopView: no page %d; the coin page shows", menu);
    Show(coin_node_, true);
    Show(ad_image_, true);
    LoadGameRes(token_title_, kTokenTitleRes);
    LoadGameRes(shop_title_, kShopTitleRes);
    if (token_title_)
        if (Node* text = token_title_->getChildByName("Text_title")) text->setScale(kTokenTitleTextScale);
    if (shop_title_) shop_title_->setScale(1.0f);

    const bool listed = VideoRowListed();
    if (ui::Widget* row = video_row()) row->setVisible(listed);
    if (video_coins_text_) video_coins_text_->setString("+" + std::to_string(coin_payment::VideoCoins()));
    RefreshVideoRow();
    if (game_row_.node()) {
        // Without the video row the game row moves up into the first place, so no gap is left
        // above it.
        Node* place = listed ? pos2_ : pos1_;
        if (place) game_row_.node()->setPosition(place->getPosition());
    }
    // Skipped during an animation, whose completion enables the rows itself.
    if (!animating_) UnlockPurchaseBtn();
}

void ShopView::RefreshVideoRow() {
    ui::Widget* row = video_row();
    if (!row) return;
    // Grey, with a word on why, whenever a tap would bring nothing.
    const bool ready = AdvertReady();
    const bool left = videos_left() > 0;
    // Full colour needs an advert and a video left. With an advert ready but 0 videos left the row
    // is grey and shows kNoVideosLeftText; with neither, the text about the missing advert wins.
    const uint8_t c = ready && left ? 255 : kNoAdvertGrey;
    row->setCascadeColorEnabled(true);
    row->setColor(Color3B(c, c, c));
    if (no_video_text_) {
        no_video_text_->setVisible(!ready || !left);
        no_video_text_->setString(ready ? kNoVideosLeftText : kNoAdvertText);
    }
    // Enabling is left alone while the board moves or is hidden, because this method is also
    // reached from ShowCount and would otherwise undo LockPurchaseBtn.
    if (!animating_ && is_open()) SetEnabled(row, VideoRowLive());
}

// The one test for whether a tap may do something, used both to enable the row and again when it
// is tapped. Visibility counts because RefreshShop hides a row that is not listed.
bool ShopView::VideoRowLive() const {
    return video_row() && video_row()->isVisible() && AdvertReady() && videos_left() > 0;
}

void ShopView::LockShopBoard() { animating_ = true; }
void ShopView::UnlockShopBoard() { animating_ = false; }

void ShopView::LockPurchaseBtn() {
    SetEnabled(video_row(), false);
    SetEnabled(mini_game_row(), false);
    SetEnabled(token_title_, false);
}

void ShopView::UnlockPurchaseBtn() {
    // The video row is not simply switched on: its state is worked out anew, since the advert or
    // the count may have changed while it was locked.
    SetEnabled(video_row(), VideoRowLive());
    SetEnabled(mini_game_row(), true);
    SetEnabled(token_title_, true);
}

// ---- the online reward's countdown --------------------------------------------------------------

void ShopView::InitOnlineReward() {
    Scheduler& scheduler = Director::getInstance().getScheduler();
    // The first tick runs at once, so the time shown is right before the scheduler's next turn.
    // Nothing is scheduled when the reward is ready, and a countdown already running is not
    // doubled.
    if (!TickCountdown() || scheduler.isScheduled(kCountdownKey, this)) return;
    scheduler.schedule(
        [this](float) {
            // Stops itself once the reward is ready. RefreshOnlineReward, called after a payment,
            // starts it again for the next wait.
            if (!TickCountdown()) Director::getInstance().getScheduler().unschedule(kCountdownKey, this);
        },
        this, 0, false, kCountdownKey);
}

void ShopView::RefreshOnlineReward() { InitOnlineReward(); }

// Draws the time left and returns true while the reward is still waiting; callers use that result
// to start or stop the schedule. When the wait is over, the same call hides the time image.
bool ShopView::TickCountdown() {
    MXDataLevel& bridge = MXDataLevel::sharedInstance();
    const bool waiting = !bridge.IsOnlineRewardComing();
    // A row that cannot be used says why instead of counting down.
    Show(time_image_, waiting && AdvertReady() && videos_left() > 0);
    if (waiting && time_text_) time_text_->setString(bridge.GetOnlineRewardComingTime());
    return waiting;
}

// ---- the daily videos ---------------------------------------------------------------------------

int ShopView::videos_left() const {
    const int stored = Save().getIntForKey(MXSaveKey::SHOP_JILI_COUNT, MXSaveDefault::SHOP_JILI_COUNT);
    // Bounds whatever the store holds: -2 reads as 0, and a number above the daily limit reads as
    // the limit.
    return std::clamp(stored, 0, kDailyVideos);
}

void ShopView::Initcount() {
    // Mending comes first so that the test below sees a usable stamp. A stamp just mended has 0 s
    // behind it, so mending does not itself bring a refill.
    SignView::MendShopRewardStamp();
    if (SignView::isShopRewardAvailable()) {
        // The count and its stamp go out in one write. Apart, an interruption between them could
        // leave a full count with the old stamp, and the next entry would refill it again.
        UserDefault::Batch batch;
        Save().setIntForKey(MXSaveKey::SHOP_JILI_COUNT, kDailyVideos);
        SignView::setLastRewardDateTime();
    }
    const int stored = Save().getIntForKey(MXSaveKey::SHOP_JILI_COUNT, MXSaveDefault::SHOP_JILI_COUNT);
    // Only logs: the odd value stays in the store until the next refill or payment overwrites it,
    // and readers see the bounded one.
    if (stored != videos_left())
        Log::error("ShopView: %d videos left today is outside 0..%d; %d kept", stored, kDailyVideos, videos_left());
    ShowCount(videos_left());
}

void ShopView::Refreshcount() {
    // Never goes below zero: 1 becomes 0, and 0 stays 0 when a video is paid after the allowance
    // is used up.
    const int left = std::max(0, videos_left() - 1);
    Save().setIntForKey(MXSaveKey::SHOP_JILI_COUNT, left);
    ShowCount(left);
}

void ShopView::ShowCount(int count) {
    if (pay_text_) pay_text_->setString(Utils::toStringFromIntForDigits(count, 3));
    // The row depends on the count, so taking the last video off turns it grey at once.
    RefreshVideoRow();
}

// ---- the rows -----------------------------------------------------------------------------------

void ShopView::onVideoRowTouch() {
    // Tested again at the tap, because an advert can have gone since the row was last enabled.
    if (!VideoRowLive()) return;
    RewardMess* reward = MenuPeer(RewardMess, LAYOUT_REWARD_MESS);
    if (reward) reward->EnterRewardMess({}, {});
}

void ShopView::onMiniGameRowTouch() {
    RefPtr<ShopView> self(this);
    // Both ways out of the mini game lead to the same method and differ only in the flag. `self`
    // keeps the shop alive until one of them is called.
    MXSceneManager::SharedSceneManager().EnterMiniGame([self] { self->BackFromMiniGame(true); },
                                                       [self] { self->BackFromMiniGame(false); });
}

void ShopView::BackFromMiniGame(bool won) {
    // The winnings are paid at once (a delay dies with the world or the process); only the
    // music and the overlay wait.
    const int paid = won ? coin_payment::CollectMiniGameCoins() : -1;
    RefPtr<ShopView> self(this);
    DelayTimeFunc(kBackFromMiniGame, Callback([self, paid] {
        RestartHomeMusic();
        if (paid >= 0) coin_reward::ShowCoinRewardPopup(paid);
        self->UnlockPurchaseBtn();
    }));
}

void ShopView::RestartHomeMusic() {
    MXSoundManage& sound = MXSoundManage::sharedInstance();
    // With the sound switched off by the player nothing is restarted, and the switch below is not
    // flipped on against their wish.
    if (!sound.isSoundOn()) return;
    // The mini games stopped the music; it counts as playing until the switch flips.
    sound.setSoundOn(false);
    sound.setSoundOn(true);
    // The shop can be open over either screen, so the track is chosen by the one showing now.
    const bool play = MXSceneManager::SharedSceneManager().screen() == SCREEN_PLAY;
    sound.playMusic(play ? AUDIO_MUSIC_PLAY : AUDIO_MUSIC_HOME);
}

