/*
 * Groups particle systems that share one texture and draws them with a single render state, so the
 * renderer can merge their quads. The factories all end in init(), which stores the texture;
 * addChild() checks a joining system against it and may adopt that system's blend function. When
 * drawn, visit() builds one state from both and passes it to each visible system's
 * drawParticles(), bypassing the system's own draw() and blend function.
 */
#include "engine/particles/ParticleBatchNode.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(const std::string& textureFile, int capacity) {
    Texture2D* texture = TextureCache::shared().addImage(textureFile);
    if (!texture) return nullptr;  // the cache logged it
    return createWithTexture(texture, capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    return createAutoreleased<ParticleBatchNode>(texture, capacity);
}

ParticleBatchNode* ParticleBatchNode::createForParticleFile(const std::string& plistFile, int capacity) {
    ParticleConfig config;
    if (!loadParticleConfig(plistFile, config)) return nullptr;
    if (config.textureFile.empty()) {
        Log::error("particles: %s names no texture for a batch", plistFile.c_str());
        return nullptr;
    }
    return create(config.textureFile, capacity);
}

bool ParticleBatchNode::init(Texture2D* texture, int capacity) {
    if (!Node::init()) return false;
    if (!texture) {
        Log::error("particles: a batch node needs a texture");
        return false;
    }
    texture_ = texture;
    capacity_ = capacity;
    return true;
}

void ParticleBatchNode::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    blendSet_ = true;
}

void ParticleBatchNode::addChild(Node* child, int localZOrder) {
    if (auto* system = dynamic_cast<ParticleSystem*>(child)) {
        if (system->getTexture() != texture_.get()) {
            Log::error("particles: a system with another texture cannot join this batch (%s)",
                       system->getFile().c_str());
            return;
        }
        // The scan runs before Node::addChild, so the new system is not yet in children_ and
        // cannot count against itself. Adopting a blend leaves blendSet_ false: if all systems
        // leave the batch, the next one added decides again. The draw blend is taken, not the
        // configured one, because it already allows for a premultiplied texture.
        if (!blendSet_) {
            bool first = true;
            for (Node* c : children_) first &= dynamic_cast<ParticleSystem*>(c) == nullptr;
            if (first) blend_ = system->getDrawBlendFunc();
        }
    }
    Node::addChild(child, localZOrder);
}

void ParticleBatchNode::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    renderer.noteNodeVisited();
    updateModelView(parentTransform);
    sortAllChildren();
    Renderer::State state;
    state.texture = texture_.get();
    state.blend = blend_;
    for (Node* child : children_) {
        auto* system = dynamic_cast<ParticleSystem*>(child);
        if (!system) {
            child->visit(renderer, modelView_, parentFlags);
            continue;
        }
        // The system's own visit() is not called, so its visibility and its entry in the
        // visited-node count are handled here.
        if (!system->isVisible()) continue;
        renderer.noteNodeVisited();
        system->drawParticles(renderer, modelView_ * system->getNodeToParentTransform(), state);
    }
}

}  // namespace engine
