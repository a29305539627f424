// Easing: wraps an interval action and reshapes its progress with a curve.
//
// The curves are the standard ones (Penner's): in = slow start, out = slow end, in-out = both.
// `easeValue` is exposed so tests and other code can sample a curve directly.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

enum class EaseCurve {
    Linear,
    RateIn, RateOut, RateInOut,           // t^rate
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    SineIn, SineOut, SineInOut,
    ExponentialIn, ExponentialOut, ExponentialInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    ElasticIn, ElasticOut, ElasticInOut,  // parameter = period (default 0.3)
};

// The curve at t (0..1); `param` is the rate for Rate* and the period for Elastic*.
float easeValue(EaseCurve curve, float t, float param = 0);

class EaseAction : public ActionInterval {
public:
    static EaseAction* create(ActionInterval* inner, EaseCurve curve, float param = 0);
    bool init(ActionInterval* inner, EaseCurve curve, float param);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    EaseAction* clone() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    EaseCurve curve_ = EaseCurve::Linear;
    float param_ = 0;
};

// The usual names, so call sites read as they always have.
#define ENGINE_EASE(Name, Curve) \
    struct Name { static EaseAction* create(ActionInterval* a) { return EaseAction::create(a, EaseCurve::Curve); } };
#define ENGINE_EASE_P(Name, Curve, Default) \
    struct Name { static EaseAction* create(ActionInterval* a, float p = Default) { return EaseAction::create(a, EaseCurve::Curve, p); } };
ENGINE_EASE_P(EaseIn, RateIn, 2.0f)
ENGINE_EASE_P(EaseOut, RateOut, 2.0f)
ENGINE_EASE_P(EaseInOut, RateInOut, 2.0f)
ENGINE_EASE(EaseQuadraticActionIn, QuadIn)
ENGINE_EASE(EaseQuadraticActionOut, QuadOut)
ENGINE_EASE(EaseQuadraticActionInOut, QuadInOut)
ENGINE_EASE(EaseCubicActionIn, CubicIn)
ENGINE_EASE(EaseCubicActionOut, CubicOut)
ENGINE_EASE(EaseCubicActionInOut, CubicInOut)
ENGINE_EASE(EaseSineIn, SineIn)
ENGINE_EASE(EaseSineOut, SineOut)
ENGINE_EASE(EaseSineInOut, SineInOut)
ENGINE_EASE(EaseExponentialIn, ExponentialIn)
ENGINE_EASE(EaseExponentialOut, ExponentialOut)
ENGINE_EASE(EaseExponentialInOut, ExponentialInOut)
ENGINE_EASE(EaseBackIn, BackIn)
ENGINE_EASE(EaseBackOut, BackOut)
ENGINE_EASE(EaseBackInOut, BackInOut)
ENGINE_EASE(EaseBounceIn, BounceIn)
ENGINE_EASE(EaseBounceOut, BounceOut)
ENGINE_EASE(EaseBounceInOut, BounceInOut)
ENGINE_EASE_P(EaseElasticIn, ElasticIn, 0.3f)
ENGINE_EASE_P(EaseElasticOut, ElasticOut, 0.3f)
ENGINE_EASE_P(EaseElasticInOut, ElasticInOut, 0.3f)
#undef ENGINE_EASE
#undef ENGINE_EASE_P

}  // namespace engine
