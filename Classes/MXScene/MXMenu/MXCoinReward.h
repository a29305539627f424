// The reward pop-up that follows every coin gain on the menus (mini-game winnings, the rating
// reward): layout 18 showing the picture of the reward shop item 1 refers to, and the amount.
#pragma once

#include <string>

namespace coin_reward {

// The picture every coin reward shows ("" with an assertion line when a table row is missing).
std::string CoinRewardPicture();

// The pop-up for `coins` (a file picture, scale 1, no callback); skipped with an assertion line
// while the picture or the pop-up is missing.
void ShowCoinRewardPopup(int coins);

}  // namespace coin_reward
