/*
 * Turns a particle plist into a ParticleConfig. loadParticleConfig() loads the dictionary, then
 * pulls each key through a small Reader that starts from the config's default values and
 * overwrites them only where the file has something usable. An unreadable file, a root that is not
 * a dictionary or a bad particle count ends the load; other mistakes are logged and leave a
 * default in place. The result is built in a local and handed over at the end, so a failed load
 * leaves the caller's config untouched.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

namespace engine {

// An explicit rate wins. Otherwise the rate is the one that keeps the system just full: 100
// particles living 2 s each need 50 a second. A life of 0 gives 0 rather than a division by zero,
// and the emitter then emits nothing.
float ParticleConfig::effectiveEmissionRate() const {
    if (emissionRate > 0) return emissionRate;
    return life > 0 ? static_cast<float>(maxParticles) / life : 0.0f;
}

namespace {

// Holds references only, so it must not outlive the dictionary and file name it was made from; the
// file name serves the log messages.
struct Reader {
    const PlistValue& root;
    const std::string& file;

    // The current value of `out` is passed as the fallback, so a missing key keeps the default
    // already in the config.
    void number(const char* key, float& out) const { out = static_cast<float>(root.numberFor(key, out)); }

    // A list of numbers, e.g. <array><real>1</real><real>0.5</real>…</array>.
    bool numbers(const char* key, float* out, size_t n) const {
        const PlistValue* v = root.find(key);
        if (!v) return false;
        // The length must match exactly, and it is checked before anything is written: a colour
        // with three numbers is rejected whole instead of being half applied.
        if (!v->isArray() || v->items().size() != n) {
            Log::error("particles: %s: \"%s\" needs %zu numbers; the default is kept", file.c_str(), key, n);
            return false;
        }
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(v->items()[i].asNumber());
        return true;
    }
    void color(const char* key, Color4F& out) const {
        float c[4];
        if (numbers(key, c, 4)) out = Color4F(c[0], c[1], c[2], c[3]);
    }
    void point(const char* key, Vec2& out) const {
        float p[2];
        if (numbers(key, p, 2)) out = Vec2(p[0], p[1]);
    }

    // Accepts a raw number, used as the factor unchanged, or one of the names below, matched
    // case-sensitively. A missing key counts as success; in that case and for an unknown name
    // `out` keeps its value.
    bool blendFactor(const char* key, uint32_t& out) const {
        const PlistValue* v = root.find(key);
        if (!v) return true;
        if (v->type() == PlistValue::Type::Integer || v->type() == PlistValue::Type::Real) {
            out = static_cast<uint32_t>(v->asInt());
            return true;
        }
        static const struct { const char* name; uint32_t factor; } kFactors[] = {
            {"zero", blend::ZERO},
            {"one", blend::ONE},
            {"srcColor", blend::SRC_COLOR},
            {"oneMinusSrcColor", blend::ONE_MINUS_SRC_COLOR},
            {"srcAlpha", blend::SRC_ALPHA},
            {"oneMinusSrcAlpha", blend::ONE_MINUS_SRC_ALPHA},
            {"dstAlpha", blend::DST_ALPHA},
            {"oneMinusDstAlpha", blend::ONE_MINUS_DST_ALPHA},
            {"dstColor", blend::DST_COLOR},
            {"oneMinusDstColor", blend::ONE_MINUS_DST_COLOR},
        };
        std::string name = v->asString();
        for (const auto& f : kFactors) {
            if (name == f.name) {
                out = f.factor;
                return true;
            }
        }
        Log::error("particles: %s: unknown blend factor \"%s\" for %s", file.c_str(), name.c_str(), key);
        return false;
    }
};

}  // namespace

bool loadParticleConfig(const std::string& file, ParticleConfig& out) {
    PlistValue root;
    if (!root.loadFile(file)) return false;
    if (!root.isDict()) {
        Log::error("particles: %s: not a dictionary", file.c_str());
        return false;
    }
    ParticleConfig c;
    Reader r{root, file};

    std::string mode = root.stringFor("emitterMode", "gravity");
    if (mode == "radial" || mode == "1")
        c.mode = EmitterMode::Radial;
    else if (mode != "gravity" && mode != "0")
        Log::error("particles: %s: unknown emitterMode \"%s\"; gravity is used", file.c_str(), mode.c_str());

    double most = root.numberFor("maxParticles", c.maxParticles);
    // Written as a negated comparison so that NaN is refused too. A fraction below 1, such as 0.5,
    // also fails here, as it would become 0 particles after the cast.
    if (!(most >= 1)) {
        Log::error("particles: %s: maxParticles must be positive", file.c_str());
        return false;
    }
    // Capping is done on the double, before the conversion: casting a value too large for int is
    // undefined behaviour. After it the cast only drops a fraction, so 2.9 becomes 2.
    if (most > kParticleMaxCount) {
        Log::error("particles: %s: maxParticles %g is more than %d; capped", file.c_str(), most, kParticleMaxCount);
        most = kParticleMaxCount;
    }
    c.maxParticles = static_cast<int>(most);
    r.number("duration", c.duration);
    r.number("emissionRate", c.emissionRate);
    r.number("life", c.life);
    r.number("lifeVariance", c.lifeVariance);
    r.number("angle", c.angle);
    r.number("angleVariance", c.angleVariance);
    r.number("startSize", c.startSize);
    r.number("startSizeVariance", c.startSizeVariance);
    r.number("endSize", c.endSize);
    r.number("endSizeVariance", c.endSizeVariance);
    r.number("startSpin", c.startSpin);
    r.number("startSpinVariance", c.startSpinVariance);
    r.number("endSpin", c.endSpin);
    r.number("endSpinVariance", c.endSpinVariance);
    r.color("startColor", c.startColor);
    r.color("startColorVariance", c.startColorVariance);
    r.color("endColor", c.endColor);
    r.color("endColorVariance", c.endColorVariance);
    r.point("sourcePositionVariance", c.sourcePositionVariance);

    std::string positionType = root.stringFor("positionType", "free");
    if (positionType == "relative")
        c.positionType = ParticlePositionType::Relative;
    else if (positionType == "grouped")
        c.positionType = ParticlePositionType::Grouped;
    else if (positionType != "free")
        Log::error("particles: %s: unknown positionType \"%s\"; free is used", file.c_str(), positionType.c_str());

    r.point("gravity", c.gravity);
    r.number("speed", c.speed);
    r.number("speedVariance", c.speedVariance);
    r.number("radialAcceleration", c.radialAcceleration);
    r.number("radialAccelerationVariance", c.radialAccelerationVariance);
    r.number("tangentialAcceleration", c.tangentialAcceleration);
    r.number("tangentialAccelerationVariance", c.tangentialAccelerationVariance);
    c.rotationIsDir = root.boolFor("rotationIsDir", false);

    r.number("startRadius", c.startRadius);
    r.number("startRadiusVariance", c.startRadiusVariance);
    r.number("endRadius", c.endRadius);
    r.number("endRadiusVariance", c.endRadiusVariance);
    r.number("rotatePerSecond", c.rotatePerSecond);
    r.number("rotatePerSecondVariance", c.rotatePerSecondVariance);

    std::string texture = root.stringFor("textureFileName");
    if (!texture.empty()) c.textureFile = FileUtils::shared().pathBeside(file, texture);
    // The results are ignored on purpose: a bad name has been logged and the default factor stays.
    // Source and destination are independent, so one may come from the file while the other is the
    // default.
    r.blendFactor("blendSource", c.blend.src);
    r.blendFactor("blendDestination", c.blend.dst);

    // A negative life is treated as 0, which emits nothing unless the file also gives an emission
    // rate; a life variance can then still produce living particles.
    if (c.life < 0) c.life = 0;
    out = std::move(c);
    return true;
}

}  // namespace engine
