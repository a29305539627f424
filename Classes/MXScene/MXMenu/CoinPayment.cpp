/*
 * Moves coins through the menu frame's purse: Pay() changes it, CollectMiniGameCoins() calls Pay()
 * with emptying the stored winnings as the record, and VideoCoins() only looks up an amount.
 */
#include "MXScene/MXMenu/CoinPayment.h"

#include "MXAssert.h"
#include "MXData/MXSaveManage.h"
#include "MXData/StaticEconomyTbl.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "engine/platform/UserDefault.h"

namespace coin_payment {
namespace {
constexpr int kVideoEconomyId = 1;
constexpr int kVideoCoinsDefault = 5;
}  // namespace

bool Pay(int delta, const std::function<void()>& record) {
    MXMenuFrame* frame = MenuPeer(MXMenuFrame, LAYOUT_MENU_FRAME);
    if (!frame) return false;
    // Opened before update_game_coin() stores the new total and closed on return, after `record`
    // has made its writes.
    engine::UserDefault::Batch batch;
    if (!frame->update_game_coin(delta)) return false;
    frame->set_game_coin();
    if (record) record();
    return true;
}

int CollectMiniGameCoins() {
    MXSaveManage& save = MXSaveManage::sharedInstance();
    const int coins = save.getIntForKey(MXSaveKey::MINI_GAME_COIN, MXSaveDefault::MINI_GAME_COIN);
    // With 12 stored, the purse gains 12, the key becomes 0 and 12 is returned; a refusal leaves
    // the 12 stored.
    if (!Pay(coins, [&save] { save.setIntForKey(MXSaveKey::MINI_GAME_COIN, 0); })) return -1;
    return coins;
}

int VideoCoins() {
    StaticEconomy* row = StaticEconomyTbl::SharedStaticEconomyTbl().static_economy(kVideoEconomyId);
    if (!MX_ASSERT_LOG(row && row->produce_coin() > 0)) return kVideoCoinsDefault;
    return row->produce_coin();
}

}  // namespace coin_payment
