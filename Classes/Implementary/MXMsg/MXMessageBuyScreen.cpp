#include "Implementary/MXMsg/MXMessageBuyScreen.h"

#include "MXScene/MXMenu/CoinPayment.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXStaticResTbl.h"
#include "MXData/MXUserInfo.h"
#include "MXData/Utils.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXSound/MXSoundManage.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_MESSAGE_BUY, MXMessageBuyScreen)

namespace {
constexpr int kIconFrame = 1;

void Click() { MXSoundManage::sharedInstance().playSound(AUDIO_CLICK, false); }

// Whether the icon still has to be bought (an icon without a state counts as free).
bool CoinLocked(int icon_id) {
    MXUnlockInfo* info = MXUserInfo::SharedUserInfo().GetUnlockList().unlock_info(icon_id);
    return info && info->coin_lock();
}
}  // namespace

void MXMessageBuyScreen::InitUI(ui::Layout* root) {
    root_ = root;
    if (!MX_ASSERT_LOG(root_)) return;
    auto* board = GetChild<ui::ImageView>(root_, "ImageView_bg");
    MX_ASSERT_LOG(board);
    ok_btn_ = GetChild<ui::Button>(board, "Button_ok");
    MX_ASSERT_LOG(ok_btn_);
    close_btn_ = GetChild<ui::ImageView>(board, "Image_free_close");
    MX_ASSERT_LOG(close_btn_);
    item_ = GetChild<ui::ImageView>(board, "item");
    MX_ASSERT_LOG(item_);
    price_text_ = GetChild2<ui::Text>(item_, "xx", "Label_19", true);
    MX_ASSERT_LOG(price_text_);

    // The handlers live in widgets this logic owns: a raw pointer cannot outlive it.
    if (ok_btn_)
        ok_btn_->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
            onOkBtnClick(sender, static_cast<int>(type));
        });
    if (close_btn_)
        close_btn_->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
            onCancelBtnClick(sender, static_cast<int>(type));
        });
    if (board)
        FitResolution::SharedFitResolution().FitNodeRelativeEditor(board, FitResolution::FIT_CENTER,
                                                                   FitResolution::FIT_CENTER);
    board_.set_widget(board, true);
    // Modal on every screen shape: the root takes the touches of the whole screen.
    root_->setContentSize(Director::getInstance().getWinSize());
    root_->setTouchEnabled(true);
    root_->setVisible(false);
}

void MXMessageBuyScreen::RefreshData() { HideMsg(); }

bool MXMessageBuyScreen::IsShowMsg() const { return root_ && root_->isVisible(); }

void MXMessageBuyScreen::ShowMsg() {
    if (root_) root_->setVisible(true);
    if (ok_btn_) ok_btn_->setVisible(false);
    if (close_btn_) close_btn_->setVisible(false);
    Click();
}

void MXMessageBuyScreen::HideMsg() {
    ++generation_;
    closing_ = false;
    if (root_) root_->setVisible(false);
    MXDataLevel::HideNativeAd();
}

void MXMessageBuyScreen::ShowMsgWithOk(int icon_id, std::function<void()> on_paid, bool, bool) {
    StaticRes* icon = MXStaticResTbl::SharedStaticResTbl().static_icon_res(icon_id);
    if (!icon) {
        Log::error("MXMessageBuyScreen: icon %d has no record; it is not sold", icon_id);
        return;
    }
    const int price = icon->unlock_number();
    if (price <= 0 || price > kPriceMax) {
        Log::error("MXMessageBuyScreen: icon %d costs %d, outside 1..%d; it is not sold", icon_id, price, kPriceMax);
        return;
    }
    if (!CoinLocked(icon_id)) {
        // Bought or given already: it is put on without being paid for again.
        Log::debug("MXMessageBuyScreen: icon %d is free already; nothing to pay", icon_id);
        if (on_paid) on_paid();
        return;
    }
    ++generation_;
    closing_ = false;
    icon_id_ = icon_id;
    price_ = price;
    on_paid_ = std::move(on_paid);
    if (item_) item_->loadTexture(icon->res(), kIconFrame);
    if (price_text_) price_text_->setString(Utils::toStringFromIntForDigits(price_, 3));
    ShowMsg();
    NodeElasticAppear(board_.widget());
    NodeElasticAppear(ok_btn_, {}, kButtonDelay);
    NodeElasticAppear(close_btn_, {}, kButtonDelay);
}

void MXMessageBuyScreen::CloseThen(std::function<void()> then) {
    closing_ = true;
    Click();
    RefPtr<MXMessageBuyScreen> self(this);
    const int generation = generation_;
    auto finish = [self, generation, then] {
        if (self->generation_ != generation) return;  // another dialog took over meanwhile
        self->HideMsg();
        if (then) then();
    };
    if (board_.widget())
        NodeElasticDisAppear(board_.widget(), finish);
    else
        finish();
}

void MXMessageBuyScreen::onOkBtnClick(Ref*, int event) {
    if (event != static_cast<int>(ui::Widget::TouchEventType::ENDED) || closing_ || !IsShowMsg()) return;
    // What is bought is fixed now: the icon, its price and its completion as shown.
    const int price = price_;
    const int icon_id = icon_id_;
    std::function<void()> on_paid = on_paid_;
    CloseThen([price, icon_id, on_paid] {
        if (!CoinLocked(icon_id)) {
            // Unlocked meanwhile (a sign-in gift): put on, not paid for twice.
            if (on_paid) on_paid();
            return;
        }
        // The charge and the unlock the completion records reach the disk in one write; a
        // purse that is short shows its own dialog and nothing is charged or unlocked.
        coin_payment::Pay(-price, on_paid);
    });
}

void MXMessageBuyScreen::onCancelBtnClick(Ref*, int event) {
    if (event != static_cast<int>(ui::Widget::TouchEventType::ENDED) || closing_ || !IsShowMsg()) return;
    CloseThen({});
}
