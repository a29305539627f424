/*
 * Finds the coin picture through two tables, from the free-coins shop item to its reward row and
 * that row's file, and hands it with the amount to the reward pop-up.
 */
#include "MXScene/MXMenu/MXCoinReward.h"

#include "MXAssert.h"
#include "MXData/MXStaticReward.h"
#include "MXData/StaticShopTbl.h"
#include "MXScene/MXMenu/MXMenuPeers.h"

namespace coin_reward {
namespace {
constexpr int kRewardPictureLocal = 0;
}

std::string CoinRewardPicture() {
    StaticShopItem* item = StaticShopTbl::SharedStaticShopTbl().static_shop_item(SHOP_ITEM_FREE_COINS);
    if (!MX_ASSERT_LOG(item)) return "";
    StaticReward* reward = MXStaticReward::SharedStaticRewardTbl().static_ui_background(item->reward_item());
    if (!MX_ASSERT_LOG(reward)) return "";
    return reward->file();
}

void ShowCoinRewardPopup(int coins) {
    const std::string picture = CoinRewardPicture();
    // Empty means a missing row, already logged, or a row without a file.
    if (picture.empty()) return;
    if (MXRewardPopupApi* popup = MenuPeer(MXRewardPopupApi, LAYOUT_BUY_SUCCESS))
        popup->createIcon(picture, kRewardPictureLocal, 1.0f, {}, coins);
}

}  // namespace coin_reward
