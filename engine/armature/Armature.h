// Armature: a node that shows a skeleton from the ArmatureDataManager and animates it.
//
//   Armature* a = Armature::create("Fairy");        // null (logged) for an unknown name
//   a->getAnimation()->play("fly");
//   a->getBone("wand")->addDisplay(mySprite, 0);     // replace a bone's picture
//
// The node's position places the skeleton's origin. Its content size is the box the displays
// cover in the rest pose, with the anchor point set so the skeleton origin stays at the
// position. The animation advances in update(), scheduled while the node runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature : public Node {
public:
    static Armature* create(const std::string& name);
    Armature();
    ~Armature() override;
    bool init() override;
    bool init(const std::string& name);
    const char* typeName() const override { return "Armature"; }

    const std::string& getArmatureName() const;
    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    const ArmatureData& getArmatureData() const { return *data_; }

    // Null (logged) when the armature has no such bone.
    Bone* getBone(const std::string& name) const;
    // Parents before children.
    const std::vector<RefPtr<Bone>>& getBones() const { return bones_; }
    int getBoneIndex(const Bone* bone) const;

    void update(float dt) override;
    // A clean-up (a move to another scene, the scene's own end) drops the update; entering a
    // running scene again brings it back.
    void onEnter() override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    void addDrawSignature(DrawSignature& sig, const Mat4& world) const override;

    // Recomputes every bone's transform from its pose (the animation calls it after posing).
    void updateBoneTransforms();
    // Bones in the order they are drawn (z-order, then file order).
    const std::vector<Bone*>& getBonesInDrawOrder() const { return drawOrder_; }
    // Skeleton space to the node's content space.
    Mat4 skeletonToContent() const;
    // The box the shown displays cover now, in the node's content space.
    Rect getDisplayBox() const;

private:
    void fitContentSize();

    std::shared_ptr<const ArmatureData> data_;
    Vec2 skeletonOffset_;  // skeleton origin in content space
    std::vector<RefPtr<Bone>> bones_;
    std::vector<Bone*> drawOrder_;
    std::unique_ptr<ArmatureAnimation> animation_;
};

}  // namespace engine
