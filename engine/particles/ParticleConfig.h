// What a particle system emits: the description read from a particle plist
// (docs/formats.md, "Particle systems") or filled in by code.
//
// Angles are in degrees (0 points right, counter-clockwise), positions and speeds in points
// (per second), sizes in points, colours as 0..1 floats. A "variance" v widens a value to
// value ± v, drawn fresh for each particle from the shared Random engine.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class EmitterMode { Gravity, Radial };

// Where live particles belong when the emitter moves:
// Free — the world (they stay where they were emitted); Relative — the emitter's parent;
// Grouped — the emitter itself (they move with it).
enum class ParticlePositionType { Free, Relative, Grouped };

// endSize / endRadius of −1 mean "the same as at the start".
constexpr float kParticleSameAsStart = -1.0f;
// duration of −1 emits for ever.
constexpr float kParticleDurationInfinity = -1.0f;
// The most particles one system keeps alive: more is capped (a broken file must not exhaust memory).
constexpr int kParticleMaxCount = 10000;

struct ParticleConfig {
    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 100;
    float duration = kParticleDurationInfinity;
    float emissionRate = 0;  // particles a second; 0 = maxParticles / life
    float life = 1, lifeVariance = 0;
    float angle = 90, angleVariance = 0;
    float startSize = 16, startSizeVariance = 0;
    float endSize = kParticleSameAsStart, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    Vec2 sourcePositionVariance;
    ParticlePositionType positionType = ParticlePositionType::Free;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    bool rotationIsDir = false;  // each particle turns to face where it flies

    // Radial mode: particles circle the emitter.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = kParticleSameAsStart, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    std::string textureFile;  // resolved beside the particle file first
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    // The rate the emitter really uses.
    float effectiveEmissionRate() const;
};

// Reads a particle plist; false (logged) when it is missing, broken or describes nothing.
bool loadParticleConfig(const std::string& file, ParticleConfig& out);

}  // namespace engine
