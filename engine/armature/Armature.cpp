/*
 * Builds a skeleton of bones from named armature data and draws what the bones show as part of the
 * node tree. Init creates the bones, poses them once, then sizes the node around the result; after
 * that, each update only advances the animation. Bones are kept in two orders: parents first for
 * computing transforms, and by z-order for drawing. Drawing, signing and measuring share one
 * offset that moves skeleton space into the node's content space.
 */
#include "engine/armature/Armature.h"

#include <algorithm>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawSignature.h"

namespace engine {

Armature* Armature::create(const std::string& name) { return createAutoreleased<Armature>(name); }

Armature::Armature() = default;

Armature::~Armature() {
    // Somebody may still hold a bone; it must not reach back into a dead armature.
    for (auto& bone : bones_) bone->armature_ = nullptr;
}

bool Armature::init() { return Node::init(); }

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    data_ = ArmatureDataManager::getInstance().getArmatureData(name);
    if (!data_) {
        Log::error("armature: no armature \"%s\" (is its animation file registered?)", name.c_str());
        return false;
    }
    for (const BoneData& b : data_->bones) {
        // The parent is looked up among the bones built so far, so the data must list each parent
        // before its children; a negative index means a root bone.
        Bone* parent = b.parentIndex >= 0 ? bones_[b.parentIndex].get() : nullptr;
        bones_.push_back(RefPtr<Bone>::adopt(new Bone(this, b, parent)));
    }
    for (auto& bone : bones_) drawOrder_.push_back(bone.get());
    // Stable, so bones with equal z-order keep their order in the data.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const Bone* a, const Bone* b) { return a->getZOrder() < b->getZOrder(); });
    animation_ = std::make_unique<ArmatureAnimation>(this);
    // Must precede the fitting, which measures displays through the bones' transforms.
    updateBoneTransforms();
    fitContentSize();
    scheduleUpdate();
    return true;
}

const std::string& Armature::getArmatureName() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

Bone* Armature::getBone(const std::string& name) const {
    for (const auto& bone : bones_)
        if (bone->getName() == name) return bone.get();
    Log::error("armature: %s has no bone \"%s\"", getArmatureName().c_str(), name.c_str());
    return nullptr;
}

int Armature::getBoneIndex(const Bone* bone) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].get() == bone) return static_cast<int>(i);
    return -1;
}

void Armature::onEnter() {
    Node::onEnter();
    // Node clean-up unschedules the target, so the update from init may be gone when the node
    // enters again.
    scheduleUpdate();
}

void Armature::update(float dt) {
    if (animation_) animation_->update(dt);
}

void Armature::updateBoneTransforms() {
    for (auto& bone : bones_) bone->updateTransform();  // parents come first
}

Mat4 Armature::skeletonToContent() const { return Mat4::translation(skeletonOffset_.x, skeletonOffset_.y); }

Rect Armature::getDisplayBox() const {
    Rect box;
    bool any = false;
    Mat4 toContent = skeletonToContent();
    for (const Bone* bone : drawOrder_) {
        Node* d = bone->getDisplay();
        if (!d || !d->isVisible()) continue;
        const Size& s = d->getContentSize();
        Rect r = transformRect(Rect(0, 0, s.width, s.height),
                               toContent * bone->getDisplayTransform() * d->getNodeToParentTransform());
        // The first box replaces the empty one; a union would stretch the result to the origin.
        box = any ? box.unionWith(r) : r;
        any = true;
    }
    return box;
}

void Armature::fitContentSize() {
    // Cleared first so the box is measured in skeleton space, without an earlier offset. A box at
    // (-40, -10) sized 100 x 200 gives offset (40, 10) and anchor (0.4, 0.05), which keeps the
    // skeleton's origin at the node's position.
    skeletonOffset_ = Vec2();
    Rect box = getDisplayBox();
    if (box.size.width <= 0 || box.size.height <= 0) {
        setContentSize(Size());
        setAnchorPoint(Vec2());
        return;
    }
    skeletonOffset_ = -box.origin;
    setContentSize(box.size);
    setAnchorPoint(Vec2(skeletonOffset_.x / box.size.width, skeletonOffset_.y / box.size.height));
}

void Armature::addDrawSignature(DrawSignature& sig, const Mat4& world) const {
    // What draw() gives each display, then the display as it would be visited.
    Mat4 base = world * skeletonToContent();
    for (Bone* bone : drawOrder_) {
        Node* display = bone->getDisplay();
        if (!display) continue;
        sig.add(bone->getPoseOpacity());
        DrawSignature::signSubtree(sig, display, base * bone->getDisplayTransform());
    }
}

void Armature::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    Mat4 base = transform * skeletonToContent();
    for (Bone* bone : drawOrder_) {
        Node* display = bone->getDisplay();
        if (!display) continue;
        // Node and pose opacity multiply: 200 with a pose of 128 gives 100, the fraction being cut
        // off.
        display->updateDisplayedOpacity(static_cast<uint8_t>(displayedOpacity_ * bone->getPoseOpacity() / 255.0f));
        display->updateDisplayedColor(displayedColor_);
        display->visit(renderer, base * bone->getDisplayTransform(), flags);
    }
}

}  // namespace engine
