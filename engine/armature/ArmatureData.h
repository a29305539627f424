// What an animation file holds once parsed: armatures, their bones and movements.
//
// Times are in key frames (60 a second). Bone transforms are in the parent bone's space
// (rotation in degrees, clockwise, like nodes); key frames move a bone relative to its rest
// transform: x, y and rotation add, scales multiply, opacity and display are absolute.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct BoneTransform {
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

// One picture a bone can show: a sprite frame (or picture file) and where it sits on the bone.
struct DisplayData {
    std::string frame;
    BoneTransform offset;
};

struct BoneData {
    std::string name;
    std::string parent;  // "" for a root bone
    int parentIndex = -1;
    BoneTransform rest;
    int z = 0;
    std::vector<DisplayData> displays;
    int display = 0;  // shown at creation; −1 shows nothing
};

// Key frames never change the display unless they say so.
constexpr int kKeepDisplay = -2;

struct KeyFrame {
    int frame = 0;
    BoneTransform delta;  // x, y, rotation added; scales multiplied
    float opacity = 255;
    int display = kKeepDisplay;  // −1 hides the bone
    bool tween = true;           // false holds this frame's values until the next key frame
};

struct MovementBoneData {
    int bone = -1;  // index into ArmatureData::bones
    std::vector<KeyFrame> frames;  // sorted by frame
};

struct FrameEventData {
    int frame = 0;
    int bone = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    int duration = 1;  // frames 0 … duration − 1
    bool loop = false;
    int blend = 0;     // frames over which the previous pose blends into this movement
    std::vector<MovementBoneData> bones;
    std::vector<FrameEventData> events;  // sorted by frame, file order within a frame
};

struct ArmatureData {
    std::string name;
    std::string file;  // the animation file it came from
    std::vector<BoneData> bones;  // parents before children
    std::vector<MovementData> movements;  // file order (play by index)

    int boneIndex(const std::string& boneName) const;
    const MovementData* movement(const std::string& movementName) const;
    int movementIndex(const std::string& movementName) const;
};

// The parsed contents of one animation file.
struct AnimationFileData {
    std::vector<std::string> atlases;  // plist files, resolved against the file's folder
    std::vector<std::shared_ptr<ArmatureData>> armatures;
};

// Parses the text of an animation file (`path` names it in log lines and anchors atlas paths).
// Broken parts are logged: a broken document, or an armature without bones, fails the whole
// file; a bad bone reference, key frame or event is skipped with its own line.
bool parseAnimationFile(const std::string& text, const std::string& path, AnimationFileData& out);

}  // namespace engine
