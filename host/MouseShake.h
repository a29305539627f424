// MouseShake: tells a quick left-right shake of the mouse from ordinary moves, so that on the
// desktop a child can shake the "phone" with the mouse while a tool waits for a shake.
//
// A shake is kReversals changes of horizontal direction within kWindowSeconds, each after at
// least kMinTravel pixels of travel the other way. Moves without enough travel only extend the
// current swing; a pause longer than the window starts over.
#pragma once

#include <deque>

class MouseShake {
public:
    static constexpr int kReversals = 3;
    static constexpr double kWindowSeconds = 0.8;
    static constexpr float kMinTravel = 24;

    // One mouse position (window pixels) at `seconds`; true when it completes a shake (the
    // detector then starts over).
    bool feed(float x, double seconds);
    void reset();

private:
    bool started_ = false;
    float anchor_ = 0;     // where the current swing started
    float last_ = 0;
    int direction_ = 0;    // +1 right, -1 left, 0 not yet known
    std::deque<double> reversals_;
};
