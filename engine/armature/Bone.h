// Bone: one joint of an armature, with the displays it can show.
//
// A bone shows at most one display at a time, chosen by index (−1 shows none). Displays are
// nodes (sprites of the atlas frames named in the file, or any node put in by addDisplay); a
// display is drawn at the bone's transform combined with its slot's offset from the file and
// then its own node transform. Bones are not scene-graph children of the armature: the armature
// draws them itself in bone z-order.
#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature;

class Bone : public Ref {
public:
    Bone(Armature* armature, const BoneData& data, Bone* parent);
    ~Bone() override;

    const std::string& getName() const { return data_.name; }
    Bone* getParentBone() const { return parent_; }
    Armature* getArmature() const { return armature_; }
    int getZOrder() const { return data_.z; }

    // ---- displays --------------------------------------------------------------------------
    // Puts `display` in slot `index` (replacing what was there; past the end appends). When the
    // slot is the one shown, the new node shows at once.
    void addDisplay(Node* display, int index);
    // The same with a sprite of an atlas frame (or picture file); false (logged) when missing.
    bool addDisplay(const std::string& frameName, int index);
    void removeDisplay(int index);
    // −1 hides the bone's picture; an index without a display is logged and ignored.
    void changeDisplayWithIndex(int index);
    // Shows the slot whose frame has this name, adding the frame as a new slot when no slot has
    // it; a frame that does not exist is logged and nothing changes.
    void changeDisplayWithName(const std::string& frameName);
    int getDisplayIndex() const { return displayIndex_; }
    // The node shown now, or null.
    Node* getDisplay() const;
    Node* getDisplayAt(int index) const;
    int getDisplayCount() const { return static_cast<int>(slots_.size()); }
    // The frame name of a slot ("" for a node put in by hand).
    const std::string& getDisplayFrameName(int index) const;

    // ---- pose ------------------------------------------------------------------------------
    // The transform in the parent bone's space as the animation left it.
    const BoneTransform& getPose() const { return pose_; }
    void setPose(const BoneTransform& pose) { pose_ = pose; }
    const BoneTransform& getRestPose() const { return data_.rest; }
    float getPoseOpacity() const { return opacity_; }
    void setPoseOpacity(float opacity) { opacity_ = opacity; }
    // Bone space to armature (skeleton) space, valid after the armature's last update.
    const Mat4& getTransformInArmature() const { return toArmature_; }
    // The matrix a display is drawn with, in skeleton space.
    Mat4 getDisplayTransform() const;
    void updateTransform();

private:
    friend class Armature;
    struct Slot {
        RefPtr<Node> node;
        std::string frame;
        BoneTransform offset;
    };
    Node* makeFrameDisplay(const std::string& frameName) const;

    Armature* armature_;
    BoneData data_;
    Bone* parent_;
    std::vector<Slot> slots_;
    int displayIndex_ = -1;
    BoneTransform pose_;
    float opacity_ = 255;
    Mat4 toArmature_;
};

// The transform of a pose as a matrix (translate, rotate clockwise, scale).
Mat4 boneTransformMatrix(const BoneTransform& t);

}  // namespace engine
