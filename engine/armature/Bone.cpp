/*
 * Keeps a bone's pose and its display slots, and works out the matrices for drawing the slot that
 * is shown. The constructor fills the slots from the file data; the add, remove and change methods
 * then edit the slots and displayIndex_, which must stay −1 or a valid slot index. updateTransform
 * turns the pose into toArmature_, and getDisplayTransform builds on that result, so
 * updateTransform has to run first.
 */
#include "engine/armature/Bone.h"

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Texture2D.h"  // SpriteFrame.h needs it complete
#include "engine/scene/SpriteFrame.h"

namespace engine {

// The product applies scale first, then rotation, then translation: with x 10, scaleX 2 and no
// rotation, a point at 3 lands at 16. The angle is negated because poses turn clockwise.
Mat4 boneTransformMatrix(const BoneTransform& t) {
    Mat4 m = Mat4::translation(t.x, t.y);
    if (t.rotation != 0) m = m * Mat4::rotationZ(degreesToRadians(-t.rotation));
    if (t.scaleX != 1 || t.scaleY != 1) m = m * Mat4::scale(t.scaleX, t.scaleY);
    return m;
}

Bone::Bone(Armature* armature, const BoneData& data, Bone* parent)
    : armature_(armature), data_(data), parent_(parent), pose_(data.rest) {
    for (const DisplayData& d : data_.displays) {
        Slot slot;
        slot.frame = d.frame;
        slot.offset = d.offset;
        if (!d.frame.empty()) slot.node = makeFrameDisplay(d.frame);
        if (!d.frame.empty() && !slot.node)
            Log::error("armature: %s: bone \"%s\": no frame or picture \"%s\"",
                       armature ? armature->getArmatureName().c_str() : "?", data_.name.c_str(), d.frame.c_str());
        // The slot is kept even when its picture was not found, so indices still match the file.
        slots_.push_back(std::move(slot));
    }
    displayIndex_ = (data_.display >= 0 && data_.display < static_cast<int>(slots_.size())) ? data_.display : -1;
}

Bone::~Bone() = default;

Node* Bone::makeFrameDisplay(const std::string& frameName) const {
    if (SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName))
        return Sprite::createWithSpriteFrame(frame);
    if (FileUtils::shared().isFileExist(frameName)) return Sprite::create(frameName);
    return nullptr;
}

// Replacing a node keeps the slot's offset, while a new slot starts with the neutral one. The name
// is cleared so changeDisplayWithName cannot pick this node by an old frame name.
void Bone::addDisplay(Node* display, int index) {
    if (index < 0 || index >= static_cast<int>(slots_.size())) {
        index = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.node = display;
    slot.frame.clear();
}

bool Bone::addDisplay(const std::string& frameName, int index) {
    Node* node = makeFrameDisplay(frameName);
    if (!node) {
        Log::error("armature: bone \"%s\": no frame or picture \"%s\"", data_.name.c_str(), frameName.c_str());
        return false;
    }
    // Worked out beforehand because the name must be set on the same slot after the other overload
    // clears it.
    int slot = (index < 0 || index >= static_cast<int>(slots_.size())) ? static_cast<int>(slots_.size()) : index;
    addDisplay(node, slot);
    slots_[slot].frame = frameName;
    return true;
}

void Bone::removeDisplay(int index) {
    if (index < 0 || index >= static_cast<int>(slots_.size())) return;
    slots_.erase(slots_.begin() + index);
    // Later slots move down by one, so the shown index follows its node: with 3 shown, removing 1
    // makes it 2.
    if (displayIndex_ == index)
        displayIndex_ = -1;
    else if (displayIndex_ > index)
        --displayIndex_;
}

void Bone::changeDisplayWithIndex(int index) {
    if (index < -1 || index >= static_cast<int>(slots_.size())) {
        Log::error("armature: bone \"%s\" has no display %d", data_.name.c_str(), index);
        return;
    }
    displayIndex_ = index;
}

void Bone::changeDisplayWithName(const std::string& frameName) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].frame == frameName && slots_[i].node) {
            displayIndex_ = static_cast<int>(i);
            return;
        }
    }
    if (addDisplay(frameName, -1)) displayIndex_ = static_cast<int>(slots_.size()) - 1;
}

Node* Bone::getDisplay() const { return getDisplayAt(displayIndex_); }

Node* Bone::getDisplayAt(int index) const {
    return index >= 0 && index < static_cast<int>(slots_.size()) ? slots_[index].node.get() : nullptr;
}

const std::string& Bone::getDisplayFrameName(int index) const {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(slots_.size()) ? slots_[index].frame : none;
}

Mat4 Bone::getDisplayTransform() const {
    if (displayIndex_ < 0) return toArmature_;
    return toArmature_ * boneTransformMatrix(slots_[displayIndex_].offset);
}

// Reads the parent's matrix as it stands, so parents must be updated before their children.
void Bone::updateTransform() {
    Mat4 local = boneTransformMatrix(pose_);
    toArmature_ = parent_ ? parent_->toArmature_ * local : local;
}

}  // namespace engine
