// Actions that take time: moves, jumps, scales, turns, fades, tints, waits, and the
// composites that combine them (sequence, spawn, repeat).
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    // The only setting is the duration in d, which init() passes straight to initWithDuration();
    // no target state is involved.
    static DelayTime* create(float d);
    bool init(float d) { return initWithDuration(d); }
    // Only the duration is passed on, so the clone of a half-elapsed wait is a full wait again.
    DelayTime* clone() const override { return create(duration_); }
};

// A composite that hands time on to its parts: advance() and an eased update(t) both feed the
// time through feed(); finish() puts what is left at its end state when an ease reaches 1.
class FedInterval : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void update(float t) override;

protected:
    // Gives dt to the parts; returns the time left over once all are done, or < 0 while running.
    virtual double feed(double dt) = 0;
    virtual void finish() = 0;

private:
    // Private, so Sequence and Repeat see time only as the dt handed to feed() and must track
    // their own progress in current_ and done_count_.
    double position_ = 0;
};

// Runs its steps one after another; time a step leaves over goes to the next in the same frame.
class Sequence : public FedInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Stops at the first null, so lists written as (a, b, nullptr) work too.
    template <class... A>
    static Sequence* create(A*... actions) { return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...}); }
    // Goes through the vector overload, so a null b yields the list {a, nullptr} and is treated
    // just as that list would be.
    static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) { return create(std::vector<FiniteTimeAction*>{a, b}); }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    Sequence* clone() const override;

protected:
    double feed(double dt) override;
    void finish() override;

private:
    // Counted references, so the sequence keeps its steps alive by itself. The element type is
    // FiniteTimeAction rather than ActionInterval, so a step need not be an interval.
    std::vector<RefPtr<FiniteTimeAction>> steps_;
    size_t current_ = 0;
    bool started_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // The arguments may be of different action classes; the cast gives the braced list one element
    // type and refuses to compile for a pointer to an unrelated class.
    template <class... A>
    static Spawn* create(A*... actions) { return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...}); }
    static Spawn* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) { return create(std::vector<FiniteTimeAction*>{a, b}); }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    // Spawn does not derive from FedInterval: its parts share the same stretch of time instead of
    // passing leftovers along, so it handles both plain time here and eased time in update()
    // itself. Parts of 1 s and 3 s make a spawn of 3 s.
    double advance(double dt) override;
    void update(float t) override;
    Spawn* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
};

// Runs an action exactly `times` times.
class Repeat : public FedInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    // Clones the inner action as well, so the copy and the original never drive the same running
    // object. Runs already done are not passed on; the copy is asked for the full times_ again.
    Repeat* clone() const override { return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }
    unsigned getTimesDone() const { return done_count_; }

protected:
    double feed(double dt) override;
    void finish() override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned done_count_ = 0;
};

// Moves by an offset that is known from the start. start_ and previous_ belong to a single run, so
// create() and clone() deal only in the duration and delta_.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float d, const Vec2& delta);
    bool init(float d, const Vec2& delta) { delta_ = delta; return initWithDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(duration_, delta_); }

protected:
    Vec2 delta_, start_, previous_;
};

// Ends at a fixed point, whatever the start. The offset depends on where the target stands, so
// startWithTarget() is overridden while update() is inherited from MoveBy: a node at x = 10 sent
// to x = 30 needs an offset of 20.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float d, const Vec2& position);
    // Bypasses MoveBy::init() because there is no offset to give it yet; only end_ is known here.
    bool init(float d, const Vec2& position) { end_ = position; return initWithDuration(d); }
    void startWithTarget(Node* target) override;
    // Passes end_ and not delta_, so a copy heads for the same point even when it is started from
    // somewhere else.
    MoveTo* clone() const override { return create(duration_, end_); }

private:
    Vec2 end_;
};

// Offset, height and number of jumps describe the path. They are protected so that JumpTo can
// reuse both them and update().
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float d, const Vec2& delta, float height, int jumps);
    bool init(float d, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }

protected:
    Vec2 delta_, start_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

// The absolute counterpart of JumpBy. It declares no init() or update() of its own; the landing
// point is kept in end_, which clone() passes on in place of the inherited delta_.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float d, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override { return create(duration_, end_, height_, jumps_); }

private:
    Vec2 end_;
};

// Cubic Bezier from the current position through two control points to an end point.
struct BezierConfig {
    // A cubic curve needs four points. The first, the start, is not stored here because it is
    // known only once the action has a target.
    Vec2 endPosition, controlPoint1, controlPoint2;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float d, const BezierConfig& c);
    bool init(float d, const BezierConfig& c) { config_ = c; return initWithDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override { return create(duration_, config_); }

protected:
    BezierConfig config_;
    Vec2 start_, previous_;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float d, const BezierConfig& c);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override { return create(duration_, toConfig_); }

private:
    // Held apart from the inherited config_, so clone() can hand on the points as the caller gave
    // them, whatever a run has put into config_.
    BezierConfig toConfig_;
};

// Goes to the given scale on each axis. Only endX_ and endY_ are settings; the start and delta
// fields hold one run's values and are left out of clones.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float d, float s) { return create(d, s, s); }
    static ScaleTo* create(float d, float sx, float sy);
    bool init(float d, float sx, float sy) { endX_ = sx; endY_ = sy; return initWithDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Has no fields of its own: the factors live in the inherited endX_ and endY_. clone() feeds these
// back to create() as factors, so a run must not overwrite them with resolved scales, or a copy of
// a started action would scale by the wrong amount.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float d, float s) { return create(d, s, s); }
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(duration_, endX_, endY_); }
};

// Turns in degrees, clockwise; the 3-D forms turn about x, y and z.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float d, float degrees);
    static RotateTo* create(float d, const Vec3& degrees);
    // Both create() forms share this one initializer; is3D records which form was meant, since a
    // Vec3 alone cannot tell a turn about one axis from a 3-D turn.
    bool init(float d, const Vec3& degrees, bool is3D) { end_ = degrees; is3D_ = is3D; return initWithDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    Vec3 start_, end_, delta_;
    bool is3D_ = false;
};

// The turn itself is the setting, so there is no end_ field. init() stores it unreduced: 720
// degrees stays two full turns.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float d, float degrees);
    static RotateBy* create(float d, const Vec3& degrees);
    bool init(float d, const Vec3& degrees, bool is3D) { delta_ = degrees; is3D_ = is3D; return initWithDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

private:
    Vec3 start_, delta_;
    bool is3D_ = false;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float d, uint8_t opacity);
    bool init(float d, uint8_t opacity) { to_ = opacity; return initWithDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, to_); }

protected:
    // Bytes, so opacity stays within 0 to 255. A fade downwards has a negative difference (0 - 255
    // = -255), which is fine as an int but would wrap if stored back into a uint8_t.
    uint8_t from_ = 255, to_ = 255;
};

// A FadeTo whose end opacity is not the caller's choice, so clone() needs only the duration.
// Starting and updating are inherited unchanged.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
    FadeIn* clone() const override { return create(duration_); }
};

// Its end opacity has to come from create(), because the inherited to_ defaults to 255, which is
// fully opaque.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
    FadeOut* clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    bool init(float d, Color3B to) { to_ = to; return initWithDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(duration_, to_.r, to_.g, to_.b); }

private:
    Color3B from_, to_;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float d, int16_t dr, int16_t dg, int16_t db);
    bool init(float d, int16_t dr, int16_t dg, int16_t db) { dr_ = dr; dg_ = dg; db_ = db; return initWithDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override { return create(duration_, dr_, dg_, db_); }

private:
    Color3B from_;
    // Signed and wider than a byte, because a channel may change by anything from -255 to 255.
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
};

// Toggles visibility `blinks` times and restores the original visibility at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float d, int blinks);
    bool init(float d, int blinks) { blinks_ = blinks; return initWithDuration(d); }
    void startWithTarget(Node* target) override;
    // Overridden because an action cut short between two toggles would otherwise leave the node
    // hidden.
    void stop() override;
    void update(float t) override;
    Blink* clone() const override { return create(duration_, blinks_); }

private:
    int blinks_ = 1;
    // Belongs to one run on one node, so clone() does not pass it on.
    bool originalVisible_ = true;
};

// Runs an action on another node than the one it was started on.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);
    // The target given here is the node the action was started on; the inner action works on
    // forced_ instead.
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void update(float t) override;
    TargetedAction* clone() const override;

private:
    // A counted reference: the node stays alive at least as long as this action, even after it
    // leaves the scene.
    RefPtr<Node> forced_;
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace engine
