/*
 * Maps linear progress onto a curve and hands the result to a wrapped action. easeValue() is a
 * pure function that limits its input to 0..1, though Back and Elastic curves return values
 * outside that range on the way. EaseAction takes its duration from the inner action, starts and
 * stops it along with itself, and passes it only reshaped progress.
 */
#include "engine/actions/Ease.h"

#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Four parabolas of the same steepness, 7.5625 = 2.75 squared, each shifted to its own low point:
// 0, 0.75, 0.9375 and 0.984375. They meet at 1: at t = 2/2.75 the second gives 0.25 + 0.75.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float easeValue(EaseCurve c, float t, float p) {
    if (t <= 0) t = 0;
    if (t >= 1) t = 1;
    switch (c) {
        case EaseCurve::Linear: return t;
        // A rate of 0 or less falls back to 2.
        case EaseCurve::RateIn: return std::pow(t, p > 0 ? p : 2);
        case EaseCurve::RateOut: return std::pow(t, 1 / (p > 0 ? p : 2));
        case EaseCurve::RateInOut: {
            float r = p > 0 ? p : 2;
            float u = t * 2;
            // Two mirrored halves meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875.
            return u < 1 ? 0.5f * std::pow(u, r) : 1 - 0.5f * std::pow(2 - u, r);
        }
        case EaseCurve::QuadIn: return t * t;
        case EaseCurve::QuadOut: return -t * (t - 2);
        case EaseCurve::QuadInOut: {
            float u = t * 2;
            if (u < 1) return 0.5f * u * u;
            u -= 1;
            return -0.5f * (u * (u - 2) - 1);
        }
        case EaseCurve::CubicIn: return t * t * t;
        case EaseCurve::CubicOut: { float u = t - 1; return u * u * u + 1; }
        case EaseCurve::CubicInOut: {
            float u = t * 2;
            if (u < 1) return 0.5f * u * u * u;
            u -= 2;
            // For t = 0.75, u is -0.5 here and the result 0.9375.
            return 0.5f * (u * u * u + 2);
        }
        case EaseCurve::SineIn: return 1 - std::cos(t * kPi / 2);
        case EaseCurve::SineOut: return std::sin(t * kPi / 2);
        case EaseCurve::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
        case EaseCurve::ExponentialIn: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f * (1 - t);
        // The formula stops 1/1024 short of 1, so the end is returned exactly.
        case EaseCurve::ExponentialOut: return t == 1 ? 1 : -std::pow(2.0f, -10 * t) + 1;
        case EaseCurve::ExponentialInOut: {
            if (t == 0 || t == 1) return t;
            float u = t * 2;
            if (u < 1) return 0.5f * std::pow(2.0f, 10 * (u - 1));
            return 0.5f * (-std::pow(2.0f, -10 * (u - 1)) + 2);
        }
        case EaseCurve::BackIn: {
            const float s = 1.70158f;
            // Dips below 0 before rising: t = 0.5 gives about -0.088.
            return t * t * ((s + 1) * t - s);
        }
        case EaseCurve::BackOut: {
            const float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case EaseCurve::BackInOut: {
            const float s = 1.70158f * 1.525f;
            float u = t * 2;
            if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s)) / 2 + 1;
        }
        case EaseCurve::BounceOut: return bounceOut(t);
        case EaseCurve::BounceIn: return 1 - bounceOut(1 - t);
        case EaseCurve::BounceInOut:
            // Each half is a full bounce at half size, the first one mirrored, and they join at
            // 0.5.
            return t < 0.5f ? (1 - bounceOut(1 - t * 2)) * 0.5f : bounceOut(t * 2 - 1) * 0.5f + 0.5f;
        case EaseCurve::ElasticIn: {
            if (t == 0 || t == 1) return t;
            // The quarter-period shift puts the sine at -1 when u = 0, so the curve arrives at 1.
            float period = p > 0 ? p : 0.3f, s = period / 4, u = t - 1;
            return -std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
        }
        case EaseCurve::ElasticOut: {
            if (t == 0 || t == 1) return t;
            float period = p > 0 ? p : 0.3f, s = period / 4;
            return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
        }
        case EaseCurve::ElasticInOut: {
            if (t == 0 || t == 1) return t;
            // The fallback period is 0.45, used only when p is not above 0; the EaseElasticInOut
            // helper passes 0.3 by default.
            float period = p > 0 ? p : 0.3f * 1.5f, s = period / 4, u = t * 2 - 1;
            if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
            return std::pow(2.0f, -10 * u) * std::sin((u - s) * kPi * 2 / period) * 0.5f + 1;
        }
    }
    // Reached only for a value outside the enum; progress then stays linear.
    return t;
}

EaseAction* EaseAction::create(ActionInterval* inner, EaseCurve curve, float param) {
    return createAutoreleased<EaseAction>(inner, curve, param);
}

bool EaseAction::init(ActionInterval* inner, EaseCurve curve, float param) {
    if (!inner) {
        Log::error("EaseAction: null action");
        return false;
    }
    inner_ = inner;
    curve_ = curve;
    param_ = param;
    return initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The end is passed as exactly 1, since inner actions such as Sequence settle their end state only
// at t >= 1 and a curve may round to just below it.
void EaseAction::update(float t) { inner_->update(t >= 1 ? 1.0f : easeValue(curve_, t, param_)); }

EaseAction* EaseAction::clone() const {
    // The inner action is cloned too, so the copy has its own running state.
    return EaseAction::create(static_cast<ActionInterval*>(inner_->clone()), curve_, param_);
}

}  // namespace engine
