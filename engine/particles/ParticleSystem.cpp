/*
 * Keeps a set of live particles, ages and moves them on each update, and draws them as textured
 * quads. Both ways of creating a system end in the init that takes a config, which caps the count,
 * fetches the texture and schedules update(). A particle stores its offset from the reference
 * point it was born against, together with per-second rates of change worked out at birth, so
 * update() only adds rate times dt. Moving the emitter leaves that data alone: placeParticle()
 * makes up for the shift when a position is asked for or drawn.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {
// A zero variance returns before touching the shared Random, so fixed values do not advance its
// sequence.
float vary(float value, float variance) { return variance == 0 ? value : value + variance * Random::shared().symmetric(); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
Color4F varyColor(const Color4F& c, const Color4F& v) {
    return {clamp01(vary(c.r, v.r)), clamp01(vary(c.g, v.g)), clamp01(vary(c.b, v.b)), clamp01(vary(c.a, v.a))};
}
// Clamped before the cast so the byte cannot wrap; 0.5 becomes 127.5 and rounds to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255)); }
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

void ParticleSystem::preloadPicture(const std::string& plistFile) {
    ParticleConfig config;
    if (loadParticleConfig(plistFile, config) && !config.textureFile.empty()) TextureCache::shared().preloadImage(config.textureFile);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createAutoreleased<ParticleSystem>(config);
}

bool ParticleSystem::init(const std::string& plistFile) {
    ParticleConfig config;
    // Loaded before Node::init(), so a broken file fails with the node still untouched.
    if (!loadParticleConfig(plistFile, config)) return false;
    file_ = plistFile;
    return init(config);
}

bool ParticleSystem::init(const ParticleConfig& config) {
    if (!Node::init()) return false;
    if (config.maxParticles <= 0) {
        Log::error("particles: maxParticles must be positive");
        return false;
    }
    config_ = config;
    if (config_.maxParticles > kParticleMaxCount) {
        Log::error("particles: maxParticles %d is more than %d; capped", config_.maxParticles, kParticleMaxCount);
        config_.maxParticles = kParticleMaxCount;
    }
    // Reserved after the cap, so an absurd count in a file never reaches the allocator.
    particles_.reserve(config_.maxParticles);
    if (!config_.textureFile.empty()) {
        // A missing picture is logged by the cache; the system runs and shows nothing.
        texture_ = TextureCache::shared().addImage(config_.textureFile);
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    if (count <= 0) {
        Log::error("particles: setTotalParticles(%d) ignored", count);
        return;
    }
    config_.maxParticles = std::min(count, kParticleMaxCount);
    // Drops entries from the end at once: with 150 alive and a count of 100, the last 50 vanish
    // without living out their time. They need not be the oldest, as update() reorders the vector.
    if (static_cast<int>(particles_.size()) > count) particles_.resize(count);
}

void ParticleSystem::setTexture(Texture2D* texture) { texture_ = texture; }

BlendFunc ParticleSystem::getDrawBlendFunc() const {
    // Adjusts a copy; config_.blend keeps the factor as given, so a later change of texture is
    // judged afresh.
    BlendFunc b = config_.blend;
    // Pictures are loaded premultiplied: the colour already carries alpha.
    if (texture_ && texture_->hasPremultipliedAlpha() && b.src == blend::SRC_ALPHA) b.src = blend::ONE;
    return b;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // clear() keeps the vector's storage, so the restarted system refills without allocating
    // again.
    particles_.clear();
}

// The emitter's present place in the space of the position type. emitParticle() stores it as
// startPos, and drawing compares it with the value of that moment.
Vec2 ParticleSystem::referencePoint() const {
    switch (config_.positionType) {
        case ParticlePositionType::Free: return convertToWorldSpaceAR(Vec2());
        case ParticlePositionType::Relative: return position_;
        case ParticlePositionType::Grouped: return Vec2();
    }
    return Vec2();
}

void ParticleSystem::emitParticle() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVariance));
    // Divisor for the rates below, kept above zero. A particle born with no time to live still
    // gets finite rates, and the loop in update() then removes it.
    float life = std::max(p.timeToLive, 1e-6f);
    p.pos = Vec2(vary(0, c.sourcePositionVariance.x), vary(0, c.sourcePositionVariance.y));
    p.startPos = referencePoint();

    p.color = varyColor(c.startColor, c.startColorVariance);
    Color4F end = varyColor(c.endColor, c.endColorVariance);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // Without an end size deltaSize stays 0. Otherwise it is a rate: from 16 to 4 over 2 seconds
    // gives -6 a second.
    if (c.endSize != kParticleSameAsStart)
        p.deltaSize = (std::max(0.0f, vary(c.endSize, c.endSizeVariance)) - p.size) / life;
    p.rotation = vary(c.startSpin, c.startSpinVariance);
    p.deltaRotation = (vary(c.endSpin, c.endSpinVariance) - p.rotation) / life;

    float angle = degreesToRadians(vary(c.angle, c.angleVariance));
    if (c.mode == EmitterMode::Gravity) {
        float speed = vary(c.speed, c.speedVariance);
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = vary(c.radialAcceleration, c.radialAccelerationVariance);
        p.tangentialAccel = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
        // Negated because rotation counts clockwise while atan2 counts counter-clockwise: flying
        // straight up gives -90.
        if (c.rotationIsDir) p.rotation = -radiansToDegrees(std::atan2(p.dir.y, p.dir.x));
    } else {
        p.radius = vary(c.startRadius, c.startRadiusVariance);
        if (c.endRadius != kParticleSameAsStart) p.deltaRadius = (vary(c.endRadius, c.endRadiusVariance) - p.radius) / life;
        p.angle = angle;
        p.radiansPerSecond = degreesToRadians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
        // Replaces the offset drawn from sourcePositionVariance above, which therefore has no
        // effect in radial mode.
        p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Emission comes before movement, so a new particle is aged and moved by the full dt in the call
// that made it.
void ParticleSystem::update(float dt) {
    RefPtr<ParticleSystem> keep(this);  // removing itself below must not end it mid-call
    if (active_) {
        float rate = config_.effectiveEmissionRate();
        if (rate > 0) {
            float interval = 1.0f / rate;
            // Time is only banked while there is room, so a full system does not burst later.
            if (!isFull()) emitCounter_ += dt;
            // At 50 particles a second the interval is 0.02; a banked 0.05 emits two and leaves
            // 0.01 for the next update.
            while (!isFull() && emitCounter_ >= interval) {
                emitParticle();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Tested after emitting, so the step that crosses the duration still emits for its whole
        // dt.
        if (config_.duration != kParticleDurationInfinity && elapsed_ >= config_.duration) stopSystem();
    }

    const bool gravity = config_.mode == EmitterMode::Gravity;
    // The index advances only past survivors: after a removal, slot i holds the former last
    // particle, which still needs its own step.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_.back();  // order does not matter; keep removal O(1)
            particles_.pop_back();
            continue;
        }
        if (gravity) {
            Vec2 radial = p.pos.normalized();
            // The radial direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
            // Velocity first, then position with the new velocity: 100 up under gravity -50 for
            // 0.1 s becomes 95 and moves 9.5. Swapping the lines changes the paths.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.radiansPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        // Rounding may carry colours slightly outside 0..1; they are clamped when drawn, not here.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // An endless emitter gets here only after stopSystem(). The test runs on each update, so
    // auto-remove may also be switched on after the last particle has died.
    if (!active_ && particles_.empty() && autoRemove_ && parent_) {
        unscheduleUpdate();
        removeFromParent();
    }
}

Vec2 ParticleSystem::placeParticle(const Particle& p, Vec2 reference, Vec2 anchor) const {
    // Particles follow the reference point they were emitted against, not the emitter; the
    // node's own origin sits at its anchor's offset.
    if (config_.positionType == ParticlePositionType::Grouped) return p.pos + anchor;
    // Born at reference (100, 0) with offset (5, 0), and the reference now at (130, 0): the result
    // is (-25, 0) plus the anchor, cancelling the emitter's move of 30.
    return p.pos - (reference - p.startPos) + anchor;
}

// An index out of range gives the zero vector. An index does not follow one particle across
// updates, since removal moves the last one into the gap.
Vec2 ParticleSystem::getParticlePosition(int i) const {
    if (i < 0 || i >= getParticleCount()) return Vec2();
    return placeParticle(particles_[i], referencePoint(), getAnchorPointInPoints());
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    if (!texture_) return;
    Renderer::State state;
    state.texture = texture_.get();
    state.blend = getDrawBlendFunc();
    drawParticles(renderer, transform, state);
}

// Texture coordinates and premultiplication come from the state's texture, not texture_, so a
// caller may pass a different one.
void ParticleSystem::drawParticles(Renderer& renderer, const Mat4& transform, const Renderer::State& state) const {
    if (particles_.empty() || !state.texture) return;
    // Texture coordinates of the whole picture, shared by every quad.
    Quad uv;
    Size ts = state.texture->getContentSize();
    setQuadTexCoords(uv, state.texture, Rect(Vec2(), ts), false, Rect(Vec2(), ts));
    const bool premultiply = state.texture->hasPremultipliedAlpha();
    const float opacity = displayedOpacity_ / 255.0f;
    const Vec2 reference = referencePoint();
    const Vec2 anchor = getAnchorPointInPoints();

    for (const Particle& p : particles_) {
        Vec2 at = placeParticle(p, reference, anchor);
        float h = p.size * 0.5f;
        // The corner formula turns counter-clockwise, hence the sign change for the clockwise
        // rotation.
        float r = degreesToRadians(-p.rotation);
        float cr = std::cos(r), sr = std::sin(r);
        auto corner = [&](float x, float y) { return Vec2(at.x + x * cr - y * sr, at.y + x * sr + y * cr); };

        float a = clamp01(p.color.a) * opacity;
        // Premultiplied textures need the tint scaled by alpha too: full red at alpha 0.5 and full
        // opacity is sent as red 128, alpha 128.
        float m = premultiply ? a : 1.0f;
        uint8_t cr8 = toByte(p.color.r * m), cg8 = toByte(p.color.g * m), cb8 = toByte(p.color.b * m), ca8 = toByte(a);
        Quad q = uv;
        auto set = [&](V3F_C4B_T2F& v, Vec2 pos) {
            v.x = pos.x;
            v.y = pos.y;
            v.z = 0;
            v.r = cr8;
            v.g = cg8;
            v.b = cb8;
            v.a = ca8;
        };
        set(q.bl, corner(-h, -h));
        set(q.br, corner(h, -h));
        set(q.tl, corner(-h, h));
        set(q.tr, corner(h, h));
        renderer.drawQuad(state, transform, q);
    }
}

}  // namespace engine
