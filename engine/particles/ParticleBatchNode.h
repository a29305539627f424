// ParticleBatchNode: particle systems that share one texture, drawn as one batch.
//
// Children that are particle systems draw their quads with the batch's texture and blend
// function, one after another, so the renderer sends them in one draw call. A system with
// another texture is refused (logged). Other children are drawn as usual.
#pragma once

#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem;
class Texture2D;

class ParticleBatchNode : public Node {
public:
    // `capacity` is the number of particles expected (a reserve hint, not a limit).
    static ParticleBatchNode* create(const std::string& textureFile, int capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = 500);
    // On the texture a particle file names; null (logged) when the file is broken.
    static ParticleBatchNode* createForParticleFile(const std::string& plistFile, int capacity = 500);
    using Node::init;
    bool init(Texture2D* texture, int capacity);
    const char* typeName() const override { return "ParticleBatchNode"; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;

    Texture2D* getTexture() const { return texture_.get(); }
    // Taken from the first system added unless set here.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }
    int getCapacity() const { return capacity_; }

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    bool hasPlainVisit() const override { return false; }

private:
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    bool blendSet_ = false;
    int capacity_ = 0;
};

}  // namespace engine
