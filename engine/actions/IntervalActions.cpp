/*
 * Changes nodes over time, through simple actions that write a property and composites that drive
 * other actions. Simple actions record the node's state in startWithTarget() and compute from it
 * in update(t), so they must be started first. Time passes through advance(dt), which returns -1
 * while an action is still running and otherwise the time it did not use, which Sequence and
 * Repeat give to what comes next. Under an ease, update(t) drives the composites instead. A
 * callback may stop an action in mid-step, so target_ is tested again after calls that can run
 * one.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// A null ends the list: {a, null, b} yields only a. The RefPtrs keep the children alive for as
// long as the composite holds them.
std::vector<RefPtr<FiniteTimeAction>> collect(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (FiniteTimeAction* a : actions) {
        if (!a) break;
        out.emplace_back(a);
    }
    return out;
}

// The raw pointers carry no ownership; the composite built from them takes its own references in
// init().
std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& list) {
    std::vector<FiniteTimeAction*> out;
    for (auto& a : list) out.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return out;
}
}  // namespace

DelayTime* DelayTime::create(float d) { return createAutoreleased<DelayTime>(d); }

// ---- Sequence ------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Sequence>(actions); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    steps_ = collect(actions);
    if (steps_.empty()) {
        Log::error("Sequence: no actions");
        return false;
    }
    float d = 0;
    // The steps run one after another, so lengths add up: 1, 0 and 2 seconds make 3.
    for (auto& s : steps_) d += s->getDuration();
    return initWithDuration(d);
}

void FedInterval::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    position_ = 0;
}

// The end is decided by feed(), not by comparing elapsed_ with the duration. Once done, all the
// time given is handed back.
double FedInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double r = feed(dt);
    if (r < 0) return -1;
    done_ = true;
    return r;
}

// Turns progress into time and feeds only the part not fed before: over 4 seconds, t = 0.25 and
// then 0.5 feed 1 second each. If progress falls back, nothing is fed until it passes its old high
// point, because steps cannot be undone. advance() does not move position_.
void FedInterval::update(float t) {
    double goal = static_cast<double>(t) * duration_;
    if (goal > position_) {
        feed(goal - position_);
        position_ = goal;
    }
    // An ease ends exactly at 1: whatever rounding left over still gets its end state.
    if (t >= 1.0f && target_) finish();
}

// No step is started here. feed() starts each one when its turn comes, so it records the node's
// state as the previous step left it.
void Sequence::startWithTarget(Node* target) {
    FedInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::stop() {
    // Only the running step needs stopping: earlier ones were stopped as they ended, later ones
    // have not begun.
    if (current_ < steps_.size() && started_) steps_[current_]->stop();
    ActionInterval::stop();
}

// Runs as many steps as the time covers. With two 1-second steps and dt = 1.5, the first returns
// 0.5, which the second consumes before returning -1. After the last step the rest goes back to
// the caller.
double Sequence::feed(double dt) {
    double left = dt;
    while (current_ < steps_.size()) {
        Node* target = target_;
        if (!target) return -1;  // stopped from inside a step's callback
        FiniteTimeAction* step = steps_[current_].get();
        if (!started_) {
            step->startWithTarget(target);
            started_ = true;
        }
        double r = step->advance(left);
        if (r < 0) return -1;
        // A callback stopped the sequence during the step. stop() has then stopped that step
        // already, so it is left alone.
        if (!target_) return -1;
        // Stopping before the next step starts lets clean-up, such as Blink restoring visibility,
        // happen before that step reads the node.
        step->stop();
        left = r;
        ++current_;
        started_ = false;
    }
    return left;
}

// Brings the remaining steps to their end state in order. Unstarted ones are started first, so
// each still records its start from where the one before it ended.
void Sequence::finish() {
    while (current_ < steps_.size() && target_) {
        FiniteTimeAction* step = steps_[current_].get();
        if (!started_) step->startWithTarget(target_);
        step->update(1.0f);
        step->stop();
        ++current_;
        started_ = false;
    }
}

Sequence* Sequence::clone() const { return Sequence::create(cloneAll(steps_)); }

// ---- Spawn ---------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    parts_ = collect(actions);
    if (parts_.empty()) {
        Log::error("Spawn: no actions");
        return false;
    }
    float d = 0;
    // The parts run side by side, so the longest sets the duration: 1 and 3 seconds make 3.
    for (auto& p : parts_) d = std::max(d, p->getDuration());
    return initWithDuration(d);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& p : parts_) p->startWithTarget(target);
}

void Spawn::stop() {
    for (auto& p : parts_) p->stop();
    ActionInterval::stop();
}

// Gives each unfinished part the full dt and ignores what it returns, because the unused time
// comes from the spawn's own clock: a duration of 2 with 2.2 elapsed leaves 0.2.
double Spawn::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    for (auto& p : parts_) {
        // An earlier part's callback may have stopped the whole spawn.
        if (!target_) return -1;
        if (!p->isDone()) p->advance(dt);
    }
    // The tolerance lets a sum of frame times that rounds just below the duration count as
    // finished.
    if (elapsed_ + kTimeEpsilon < duration_) return -1;
    // Parts that rounding left just short of their end are set to it.
    for (auto& p : parts_)
        if (!p->isDone()) p->update(1.0f);
    done_ = true;
    // The tolerance can end the run slightly early, which would make the difference negative, and
    // a negative result means still running.
    return std::max(0.0, elapsed_ - duration_);
}

void Spawn::update(float t) {
    for (auto& p : parts_) {
        float d = p->getDuration();
        // Rescales progress to each part's own length: with parts of 1 and 4 seconds, t = 0.5 is 2
        // seconds, so the short one gets 1 and the long one 0.5. A part without length gets 1
        // straight away.
        p->update(d > 0 ? std::min(1.0f, t * duration_ / d) : 1.0f);
    }
}

Spawn* Spawn::clone() const { return Spawn::create(cloneAll(parts_)); }

// ---- Repeat --------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        Log::error("Repeat: null action");
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    FedInterval::startWithTarget(target);
    done_count_ = 0;
    // With 0 times the inner action never starts, and feed() returns its time untouched.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Works like Sequence::feed() with one action restarted for each round. With a 1-second action, 3
// times and dt = 2.5, two rounds finish and the third takes 0.5.
double Repeat::feed(double dt) {
    double left = dt;
    while (done_count_ < times_) {
        double r = inner_->advance(left);
        if (r < 0) return -1;
        ++done_count_;
        if (!target_) return -1;
        left = r;
        // Restarting records the node's present state, so a repeated MoveBy goes on from where the
        // last round ended.
        if (done_count_ < times_) inner_->startWithTarget(target_);
    }
    return left;
}

// update() has fed the time up to the end before this call, so what is still open is a round cut
// short by rounding.
void Repeat::finish() {
    if (done_count_ >= times_) return;
    inner_->update(1.0f);
    done_count_ = times_;
}

// ---- moves -------------------------------------------------------------------------------

MoveBy* MoveBy::create(float d, const Vec2& delta) { return createAutoreleased<MoveBy>(d, delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Moves stack: whatever else moved the node since last frame is kept.
    Vec2 current = target_->getPosition();
    // If the last position written was 50 and the node is now at 60, the start shifts by 10 and
    // the whole path with it.
    start_ += current - previous_;
    Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

MoveTo* MoveTo::create(float d, const Vec2& position) { return createAutoreleased<MoveTo>(d, position); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Recomputed on each start, so the action can be reused. Since moves stack, the node lands on
    // end_ only if nothing else moves it meanwhile.
    delta_ = end_ - target->getPosition();
}

JumpBy* JumpBy::create(float d, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(d, delta, height, jumps);
}

bool JumpBy::init(float d, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // At least one jump, even for 0 or a negative count.
    jumps_ = std::max(1, jumps);
    return initWithDuration(d);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // The position within the current jump: with 2 jumps, t = 0.25 is halfway through the first,
    // where 4 * 0.5 * 0.5 = 1 gives the full height.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // Lands the node without any jump height, also when a curve carries t past 1.
    if (t >= 1.0f) frac = 0;
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    float x = delta_.x * t;
    Vec2 current = target_->getPosition();
    start_ += current - previous_;
    Vec2 p = start_ + Vec2{x, y};
    target_->setPosition(p);
    previous_ = p;
}

JumpTo* JumpTo::create(float d, const Vec2& position, float height, int jumps) {
    auto* a = createAutoreleased<JumpTo>(d, position, height, jumps);
    // The absolute position is kept apart because each start overwrites delta_ with an offset.
    if (a) a->end_ = position;
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

namespace {
// Cubic Bezier for one axis; at t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    return std::pow(1 - t, 3) * a + 3 * t * std::pow(1 - t, 2) * b + 3 * std::pow(t, 2) * (1 - t) * c + std::pow(t, 3) * d;
}
}  // namespace

BezierBy* BezierBy::create(float d, const BezierConfig& c) { return createAutoreleased<BezierBy>(d, c); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    // The points are offsets from the start, hence 0 as the first one.
    float x = bezierAt(0, config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t);
    float y = bezierAt(0, config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t);
    Vec2 current = target_->getPosition();
    start_ += current - previous_;
    Vec2 p = start_ + Vec2{x, y};
    target_->setPosition(p);
    previous_ = p;
}

BezierTo* BezierTo::create(float d, const BezierConfig& c) {
    auto* a = createAutoreleased<BezierTo>(d, c);
    // Keeps the absolute points, since config_ is refilled with offsets on each start.
    if (a) a->toConfig_ = c;
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 s = target->getPosition();
    config_.controlPoint1 = toConfig_.controlPoint1 - s;
    config_.controlPoint2 = toConfig_.controlPoint2 - s;
    config_.endPosition = toConfig_.endPosition - s;
}

// ---- scale, rotate -------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float d, float sx, float sy) { return createAutoreleased<ScaleTo>(d, sx, sy); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float d, float sx, float sy) { return createAutoreleased<ScaleBy>(d, sx, sy); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Here endX_ is a factor, not a final scale: from 2 with factor 1.5 the change is 1, ending at
    // 3. This has to follow the base call, which reads the start scale and sets its own deltas.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

namespace {
// Shortest turn from a to b, in degrees.
float shortestTurn(float& from, float to) {
    // Written back to the caller, so that start and turn refer to the same angle. From 350 to 10
    // the difference is -340, corrected to 20, and the turn ends at 370, which is the same
    // direction.
    from = std::fmod(from, 360.0f);
    float diff = to - from;
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return diff;
}
}  // namespace

// The single-angle form stores its value in z and marks the action as 2D, which makes update()
// call setRotation().
RotateTo* RotateTo::create(float d, float degrees) { return createAutoreleased<RotateTo>(d, Vec3{0, 0, degrees}, false); }
RotateTo* RotateTo::create(float d, const Vec3& degrees) { return createAutoreleased<RotateTo>(d, degrees, true); }
RotateTo* RotateTo::clone() const { return is3D_ ? create(duration_, end_) : create(duration_, end_.z); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation3D();
    delta_.z = shortestTurn(start_.z, end_.z);
    if (is3D_) {
        delta_.x = shortestTurn(start_.x, end_.x);
        delta_.y = shortestTurn(start_.y, end_.y);
    } else {
        delta_.x = delta_.y = 0;
    }
}

void RotateTo::update(float t) {
    if (!target_) return;
    if (is3D_)
        target_->setRotation3D(start_ + delta_ * t);
    else
        target_->setRotation(start_.z + delta_.z * t);
}

RotateBy* RotateBy::create(float d, float degrees) { return createAutoreleased<RotateBy>(d, Vec3{0, 0, degrees}, false); }
RotateBy* RotateBy::create(float d, const Vec3& degrees) { return createAutoreleased<RotateBy>(d, degrees, true); }
RotateBy* RotateBy::clone() const { return is3D_ ? create(duration_, delta_) : create(duration_, delta_.z); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle is not reduced as in RotateTo, so a change of 720 makes two full turns.
    start_ = target->getRotation3D();
}

void RotateBy::update(float t) {
    if (!target_) return;
    if (is3D_)
        target_->setRotation3D(start_ + delta_ * t);
    else
        target_->setRotation(start_.z + delta_.z * t);
}

// ---- fade, tint, blink ---------------------------------------------------------------------

FadeTo* FadeTo::create(float d, uint8_t opacity) { return createAutoreleased<FadeTo>(d, opacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    float v = from_ + (static_cast<float>(to_) - from_) * t;
    // A curve can push t outside 0..1. From 0 to 255, t = 1.1 gives 281 after rounding, which
    // would wrap in a byte without the clamp.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

FadeIn* FadeIn::create(float d) { return createAutoreleased<FadeIn>(d, static_cast<uint8_t>(255)); }
FadeOut* FadeOut::create(float d) { return createAutoreleased<FadeOut>(d, static_cast<uint8_t>(0)); }

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) { return createAutoreleased<TintTo>(d, Color3B{r, g, b}); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

namespace {
uint8_t mixChannel(uint8_t from, float delta, float t) {
    // Rounds and limits like FadeTo: 200 with a change of -100 is 175 at t = 0.25, while 250 plus
    // 20 stops at 255.
    return static_cast<uint8_t>(std::clamp(std::lround(from + delta * t), 0L, 255L));
}
}  // namespace

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(mixChannel(from_.r, float(to_.r) - from_.r, t), mixChannel(from_.g, float(to_.g) - from_.g, t),
                              mixChannel(from_.b, float(to_.b) - from_.b, t)));
}

// The changes are signed, so a channel can also be darkened.
TintBy* TintBy::create(float d, int16_t dr, int16_t dg, int16_t db) { return createAutoreleased<TintBy>(d, dr, dg, db); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(mixChannel(from_.r, dr_, t), mixChannel(from_.g, dg_, t), mixChannel(from_.b, db_, t)));
}

Blink* Blink::create(float d, int blinks) { return createAutoreleased<Blink>(d, blinks); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Done before the base stop because it needs target_; a blink cut off while hidden leaves the
    // node as it was.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink takes one slice, hidden in the first half and visible in the second. With 2
    // blinks a slice is 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
    float slice = 1.0f / static_cast<float>(std::max(1, blinks_));
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

// ---- TargetedAction ------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createAutoreleased<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        Log::error("TargetedAction: null target or action");
        return false;
    }
    forced_ = target;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action works on the forced node; the node this action was started on only serves
    // the base class.
    inner_->startWithTarget(forced_.get());
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The inner action alone decides when this ends, and its unused time is passed on.
double TargetedAction::advance(double dt) {
    if (done_) return dt;
    double r = inner_->advance(dt);
    if (r < 0) return -1;
    done_ = true;
    return r;
}

void TargetedAction::update(float t) { inner_->update(t); }

TargetedAction* TargetedAction::clone() const {
    // The clone acts on the same node, but with its own copy of the inner action.
    return TargetedAction::create(forced_.get(), static_cast<FiniteTimeAction*>(inner_->clone()));
}

}  // namespace engine
