// ParticleSystem: a node that emits, moves and draws particles as textured quads.
//
//   auto* sparks = ParticleSystem::create("effects/sparks.plist");  // null (logged) when broken
//   sparks->setAutoRemoveOnFinish(true);
//   layer->addChild(sparks);
//
// The simulation runs in update(), scheduled while the node runs (tests may call it
// directly); it needs no GL. An emitter with a finite duration stops emitting after it; with
// auto-remove on, it takes itself off its parent once its last particle has died.
// Particles are drawn centred on their position in the emitter's space (see
// ParticlePositionType), as quads of the whole texture tinted by their colour.
#pragma once

#include <string>
#include <vector>

#include "engine/particles/ParticleConfig.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

struct Particle {
    Vec2 pos;       // relative to where the emitter was when it was emitted
    Vec2 startPos;  // that place, in the space the position type names
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radial mode (angle in radians).
    float angle = 0, radiansPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    // Starts decoding the picture of a particle file on the picture decoder's worker, so that
    // creating its system later only uploads it. A broken file is logged, as creating would.
    static void preloadPicture(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    using Node::init;
    bool init(const std::string& plistFile);
    bool init(const ParticleConfig& config);
    const char* typeName() const override { return "ParticleSystem"; }

    // Changes take effect for particles emitted from now on (maxParticles: at once).
    ParticleConfig& getConfig() { return config_; }
    const ParticleConfig& getConfig() const { return config_; }
    // The file it was made from ("" when made from a config).
    const std::string& getFile() const { return file_; }

    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    ParticlePositionType getPositionType() const { return config_.positionType; }
    void setDuration(float seconds) { config_.duration = seconds; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return config_.maxParticles; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Null shows nothing (the simulation still runs).
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // As the file gave it; with a premultiplied texture a srcAlpha source factor draws as one.
    void setBlendFunc(const BlendFunc& blend) { config_.blend = blend; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    BlendFunc getDrawBlendFunc() const;

    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Kills every particle and starts emitting again from time 0.
    void resetSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    bool isFull() const { return getParticleCount() >= config_.maxParticles; }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Where particle i is drawn, in the node's content space.
    Vec2 getParticlePosition(int i) const;
    float getElapsed() const { return elapsed_; }

    void update(float dt) override;
    // The update is dropped by a clean-up (a move to another scene); entering again restores it.
    void onEnter() override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    // The quads of the live particles in the node's space, drawn with `state` (batch nodes
    // pass theirs).
    void drawParticles(Renderer& renderer, const Mat4& transform, const Renderer::State& state) const;

private:
    void emitParticle();
    // The reference point particles are kept against, for the position type.
    Vec2 referencePoint() const;
    Vec2 placeParticle(const Particle& p, Vec2 reference, Vec2 anchor) const;

    ParticleConfig config_;
    std::string file_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace engine
