/*
 * Remembers where the current swing began and notes the time of each turn that ends a long enough
 * one, until enough recent turns make a shake.
 */
#include "MouseShake.h"

#include <cmath>

bool MouseShake::feed(float x, double seconds) {
    while (!reversals_.empty() && seconds - reversals_.front() > kWindowSeconds) reversals_.pop_front();
    if (!started_) {
        started_ = true;
        anchor_ = last_ = x;
        return false;
    }
    const float step = x - last_;
    last_ = x;
    if (step == 0) return false;
    const int direction = step > 0 ? 1 : -1;
    if (direction_ == 0 || direction == direction_) {
        if (direction_ == 0 && std::fabs(x - anchor_) >= kMinTravel) direction_ = direction;
        return false;
    }
    // Turned round: it counts when the swing before was long enough.
    const bool swing = std::fabs((x - step) - anchor_) >= kMinTravel;
    // The turn happened at the previous position: for x = 0, 30, 20 the swing is 30 pixels, it
    // counts, and the next starts at 30.
    anchor_ = x - step;
    direction_ = direction;
    if (!swing) return false;
    reversals_.push_back(seconds);
    if (static_cast<int>(reversals_.size()) < kReversals) return false;
    reset();
    return true;
}

void MouseShake::reset() {
    started_ = false;
    direction_ = 0;
    reversals_.clear();
}
