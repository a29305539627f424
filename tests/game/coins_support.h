// Shared set-up of the coin screens' tests: the menus' fixture (services in a temp store, the
// shipped tables and atlases, the real home page, menu frame, message box and background) with
// the player state and the real shop, price dialog, sign-in, reward overlay and free-reward
// pop-up built from their shipped files.
#pragma once

#include <string>

#include "Implementary/MXMsg/MXMessageBuyScreen.h"
#include "Implementary/Reward/BuySuccessForm.h"
#include "Implementary/Reward/RewardMess.h"
#include "Implementary/Reward/SignView.h"
#include "Implementary/play/ShopView.h"
#include "MXData/MXSaveManage.h"
#include "MXData/MXStaticResTbl.h"
#include "MXData/MXUserInfo.h"
#include "engine/base/Clock.h"
#include "menus_support.h"

namespace coins_test {

using menus_test::MenuFixture;

class CoinsFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        tables_test::ResetAllTables();
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
        ASSERT_TRUE(MXUserInfo::SharedUserInfo().Initialize());
        tables_test::Reset(MXStaticUITbl::SharedStaticUITbl());
        ASSERT_TRUE(MXStaticUITbl::SharedStaticUITbl().Load("coins/static_ui.json"));
        MXLayoutLogicFactory::Register(LAYOUT_SHOP, Make<ShopView>());
        MXLayoutLogicFactory::Register(LAYOUT_MESSAGE_BUY, Make<MXMessageBuyScreen>());
        MXLayoutLogicFactory::Register(LAYOUT_SIGN, Make<SignView>());
        MXLayoutLogicFactory::Register(LAYOUT_BUY_SUCCESS, Make<BuySuccessForm>());
        MXLayoutLogicFactory::Register(LAYOUT_REWARD_MESS, Make<RewardMess>());
        // A fixed day, as the program's own scripted runs have.
        engine::Clock::pin(kMonday);
        Store().setBoolForKey(MXSaveKey::SIGN_DAY, true);
    }

    void TearDown() override {
        MenuFixture::TearDown();
        MXUserInfo::SharedUserInfo().Clear();
        engine::Clock::unpin();
    }

    // Monday 2 March 2026, 09:00 UTC.
    static constexpr double kMonday = 1772442000;

    static ShopView* Shop() { return Logic<ShopView>(LAYOUT_SHOP); }
    static MXMessageBuyScreen* PriceDialog() { return Logic<MXMessageBuyScreen>(LAYOUT_MESSAGE_BUY); }
    static SignView* Sign() { return Logic<SignView>(LAYOUT_SIGN); }
    static BuySuccessForm* Overlay() { return Logic<BuySuccessForm>(LAYOUT_BUY_SUCCESS); }
    static RewardMess* FreeReward() { return Logic<RewardMess>(LAYOUT_REWARD_MESS); }

    static int Coins() { return MXSaveManage::sharedInstance().getIntForKey(MXSaveKey::GAME_COINS, 0); }
    static void SetCoins(int coins) { Store().setIntegerForKey(MXSaveKey::GAME_COINS, coins); }
    static std::string Record() { return Store().getStringForKey(MXSaveKey::UNLOCK_ICON_RES_RECORD, "{}"); }
    static bool CoinLocked(int icon) {
        MXUnlockInfo* info = MXUserInfo::SharedUserInfo().GetUnlockList().unlock_info(icon);
        return info && info->coin_lock();
    }
    // The store file as it is on the disk now.
    std::string OnDisk() const {
        std::string text;
        engine::FileUtils::shared().readFile(dir() + "/store.json", text);
        return text;
    }
    // Touches the top overlay of the reward pop-up away.
    static void CloseOverlay() {
        engine::Node* panel = Overlay()->root_panel();
        for (engine::Node* child : panel->getChildren())
            if (child->getName() == BuySuccessForm::kOverlayName) {
                Tap(child);
                return;
            }
        ADD_FAILURE() << "no overlay shows";
    }
};

}  // namespace coins_test
