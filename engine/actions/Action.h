// Actions: changes to a node over time, run by the ActionManager.
//
// Timing rules every action keeps: an action of duration d finishes on the first frame whose
// accumulated time reaches d and is then placed exactly at its end value; a sequence hands the
// time left over by a finished step to the next step within the same frame; repeat counts are
// exact; an instant action inside a sequence runs once.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called when the action starts on a node (also again by Repeat for every round).
    virtual void startWithTarget(Node* target);
    // Called when the action is removed or finishes.
    virtual void stop();
    virtual bool isDone() const { return done_; }
    // Advances by dt seconds. Returns the unused time (>= 0) when the action finished during
    // this call, or a negative value while it still runs.
    virtual double advance(double dt) = 0;
    // Puts the target at progress t (0 start, 1 end; eases may pass values outside).
    virtual void update(float t) {}
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
    bool done_ = false;

private:
    friend class ActionManager;
    bool removed_ = false;  // stopped by the manager; dropped after the current update
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    float duration_ = 0;
};

// An action that completes at once (its duration is 0).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    // Runs the effect once, whatever t is (an eased sequence may reach it through update).
    void update(float t) override;

protected:
    virtual void execute() = 0;
    bool executed_ = false;
};

// An action with a duration; subclasses implement update(t) and, if needed, startWithTarget.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double getElapsed() const { return elapsed_; }
    // Tolerance in seconds for "accumulated time reaches d" with float frame times.
    static constexpr double kTimeEpsilon = 1e-6;

protected:
    bool initWithDuration(float d) { duration_ = d < 0 ? 0 : d; return true; }
    double elapsed_ = 0;
};

// Repeats an interval action for ever; never done.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* inner);
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

// Changes the speed of an inner action (rate > 1 is faster).
class Speed : public Action {
public:
    static Speed* create(ActionInterval* inner, float speed);
    bool init(ActionInterval* inner, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    bool isDone() const override { return inner_->isDone(); }
    Speed* clone() const override;
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }

private:
    RefPtr<ActionInterval> inner_;
    float speed_ = 1;
};

}  // namespace engine
