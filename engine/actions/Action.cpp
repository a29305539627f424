/*
 * Turns frame time into progress on a node. After startWithTarget, each advance adds dt to the
 * elapsed time and passes the resulting fraction to update; its return value tells the caller
 * whether time was left over. RepeatForever and Speed wrap an interval action and use that
 * leftover to chain rounds or to convert it back to real time.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    done_ = false;
}

// originalTarget_ stays set, because ActionManager still finds the action's entry through it.
void Action::stop() { target_ = nullptr; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    executed_ = false;
}

double ActionInstant::advance(double dt) {
    update(1.0f);
    done_ = true;
    return dt;
}

void ActionInstant::update(float) {
    if (executed_) return;
    executed_ = true;
    execute();
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

double ActionInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // The tolerance can end the action slightly early, making the difference below negative; it is
    // clamped to 0 because a negative result means still running. A zero duration ends here too,
    // before the division.
    if (elapsed_ + kTimeEpsilon >= duration_) {
        update(1.0f);
        done_ = true;
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return -1;
}

// ---- RepeatForever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* inner) { return createAutoreleased<RepeatForever>(inner); }

bool RepeatForever::init(ActionInterval* inner) {
    if (!inner) {
        Log::error("RepeatForever: null action");
        return false;
    }
    inner_ = inner;
    duration_ = inner->getDuration();
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

double RepeatForever::advance(double dt) {
    double left = inner_->advance(dt);
    // A zero-length round would spin for ever inside one frame: one round per frame then.
    int rounds = 0;
    // With a fresh 0.5 s inner action and dt = 1.2, the rounds leave 0.7, then 0.2, and the third
    // is still running. A stop during a round clears target_ and ends the loop.
    while (left >= 0 && target_) {
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0 || ++rounds > 1000) break;
        left = inner_->advance(left);
    }
    return -1;
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(static_cast<ActionInterval*>(inner_->clone()));
}

// ---- Speed ---------------------------------------------------------------------------------

Speed* Speed::create(ActionInterval* inner, float speed) { return createAutoreleased<Speed>(inner, speed); }

bool Speed::init(ActionInterval* inner, float speed) {
    if (!inner) {
        Log::error("Speed: null action");
        return false;
    }
    inner_ = inner;
    speed_ = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

// The leftover comes back in scaled time: at speed 2, dt = 0.5 gives the inner action 1.0 s; if it
// needed 0.6, the 0.4 left is 0.2 s of real time.
double Speed::advance(double dt) {
    double left = inner_->advance(dt * speed_);
    if (left >= 0) {
        done_ = true;
        return speed_ > 0 ? left / speed_ : 0;
    }
    return -1;
}

Speed* Speed::clone() const { return Speed::create(static_cast<ActionInterval*>(inner_->clone()), speed_); }

}  // namespace engine
