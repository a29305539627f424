// Coins that change hands together with a record of why: a video paid and the shop's count of
// videos left, mini-game winnings and the emptied winnings key, a price and the unlocked icon.
//
// Pay() runs the purse change and the record inside one store batch, so both reach the disk in
// one write or not at all: a kill between them can neither pay twice (the record is lost but so
// is the payment) nor lose what was paid for.
// It lives beside the purse it pays into (the menu frame, MXMenuFrameScreen): the home page, the
// room select, the snapshot, the shop and the rewards all reach it there.
#pragma once

#include <functional>

namespace coin_payment {

// Adds `delta` to the purse of the menu frame (a cost when negative) and redraws the counter;
// when the purse took it, runs `record` (writes of its own, unflushed until the end). False,
// with nothing changed and `record` not run, when the purse refused (too few coins: its own
// "not enough coins" dialog) or the menu frame is missing (an assertion line).
bool Pay(int delta, const std::function<void()>& record = {});

// Pays the winnings the mini games stored into the purse and empties them in the same write;
// what it paid, or -1 when the purse is missing (the winnings stay stored for the next time).
int CollectMiniGameCoins();

// The coins a watched video earns (economy entry 1; 5, with an assertion line, when it is missing or pays nothing).
int VideoCoins();

}  // namespace coin_payment
