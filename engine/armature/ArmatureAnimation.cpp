/*
 * Moves a playhead through a movement's key frames and turns its position into bone poses, frame
 * events and movement events. play() and playWithIndex() meet in start(), which resets the
 * playhead and the per-bone tables; update() then advances time, fires what was passed and calls
 * applyPose(), which lays the key frames over the rest pose. Callbacks may change playback in the
 * middle of an update, so control calls that take effect bump generation_, and update() gives up
 * once it sees a new number.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr float kFramesPerSecond = 60.0f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The frame the playhead is in; the slack keeps 60 steps of 1/60 s from landing a hair short.
int frameAt(float time) { return static_cast<int>(std::floor(time + 1e-3f)); }

// Rotation is blended as a plain number with no shortest way round: from 350 to 10 it runs back
// through 180.
BoneTransform lerp(const BoneTransform& a, const BoneTransform& b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.rotation, b.rotation, t), lerp(a.scaleX, b.scaleX, t),
            lerp(a.scaleY, b.scaleY, t)};
}
}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : armature_(armature) {}

// ---- control -------------------------------------------------------------------------------

void ArmatureAnimation::play(const std::string& movementName, int blendFrames, int loop) {
    const MovementData* m = armature_->getArmatureData().movement(movementName);
    if (!m) {
        Log::error("armature: %s has no movement \"%s\"", armature_->getArmatureName().c_str(), movementName.c_str());
        return;
    }
    start(*m, blendFrames, loop);
}

void ArmatureAnimation::playWithIndex(int index, int blendFrames, int loop) {
    const auto& movements = armature_->getArmatureData().movements;
    if (index < 0 || index >= static_cast<int>(movements.size())) {
        Log::error("armature: %s has no movement %d (it has %zu)", armature_->getArmatureName().c_str(), index,
                   movements.size());
        return;
    }
    start(movements[index], blendFrames, loop);
}

void ArmatureAnimation::start(const MovementData& movement, int blendFrames, int loop) {
    const auto& bones = armature_->getBones();
    int blend = blendFrames < 0 ? movement.blend : blendFrames;
    // hasPose_ is false until the first applyPose(), so the first movement starts without a blend
    // even if one is requested.
    if (blend > 0 && hasPose_) {
        blendFrom_.resize(bones.size());
        blendFromOpacity_.resize(bones.size());
        for (size_t i = 0; i < bones.size(); ++i) {
            // The old pose has to be saved now, since applyPose() below overwrites it in the
            // bones.
            blendFrom_[i] = bones[i]->getPose();
            blendFromOpacity_[i] = bones[i]->getPoseOpacity();
        }
        blendFrames_ = static_cast<float>(blend);
    } else {
        blendFrames_ = 0;
    }
    blendElapsed_ = 0;
    movement_ = &movement;
    loop_ = loop < 0 ? movement.loop : loop > 0;
    state_ = State::Playing;
    startPending_ = true;
    time_ = 0;
    // One before frame 0, so that events on frame 0 still count as due.
    lastFrame_ = -1;
    ++generation_;
    trackOfBone_.assign(bones.size(), -1);
    // Inverts the movement's track list: with three bones and tracks for bones 2 and 0, the table
    // becomes {1, -1, 0}. Bones left at -1 take their rest pose.
    for (size_t t = 0; t < movement.bones.size(); ++t) trackOfBone_[movement.bones[t].bone] = static_cast<int>(t);
    // No key has index -1, so the first applyPose() treats even key 0 as newly entered and applies
    // its display.
    lastKey_.assign(bones.size(), -1);
    applyPose();
}

void ArmatureAnimation::pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    ++generation_;
}

void ArmatureAnimation::resume() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    ++generation_;
}

void ArmatureAnimation::stop() {
    if (!movement_) return;
    state_ = State::Stopped;
    // movement_ is kept, so a later gotoAndPlay() can still run it; clearing the flag keeps that
    // from sending a late START.
    startPending_ = false;
    ++generation_;
}

void ArmatureAnimation::jumpTo(int frame, State state, const char* what) {
    if (!movement_) {
        Log::error("armature: %s: %s(%d) with no movement played", armature_->getArmatureName().c_str(), what, frame);
        return;
    }
    int last = movement_->duration - 1;
    if (frame < 0 || frame > last) {
        Log::debug("armature: %s/%s: frame %d clamped to 0..%d", armature_->getArmatureName().c_str(),
                   movement_->name.c_str(), frame, last);
        frame = std::clamp(frame, 0, last);
    }
    state_ = state;
    time_ = static_cast<float>(frame);
    // Makes the target frame's own events due while skipping earlier ones: a jump to 10 leaves 9
    // here, so the next update fires from 10 on. After gotoAndPause() they wait for resume(), as
    // update() does nothing while paused.
    lastFrame_ = frame - 1;
    ++generation_;
    applyPose();
}

void ArmatureAnimation::gotoAndPlay(int frame) { jumpTo(frame, State::Playing, "gotoAndPlay"); }
void ArmatureAnimation::gotoAndPause(int frame) { jumpTo(frame, State::Paused, "gotoAndPause"); }

// ---- queries -------------------------------------------------------------------------------

int ArmatureAnimation::getCurrentFrameIndex() const {
    if (!movement_) return 0;
    // During update() the playhead can be past the end while callbacks run, so with 30 frames a
    // time of 31.2 is reported as 29.
    return std::min(frameAt(time_), movement_->duration - 1);
}

int ArmatureAnimation::getDurationInFrames() const { return movement_ ? movement_->duration : 0; }

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    return movement_ ? movement_->name : none;
}

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(armature_->getArmatureData().movements.size());
}

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
    std::vector<std::string> names;
    for (const MovementData& m : armature_->getArmatureData().movements) names.push_back(m.name);
    return names;
}

const MovementData* ArmatureAnimation::getMovement(const std::string& name) const {
    return armature_->getArmatureData().movement(name);
}

// ---- time ----------------------------------------------------------------------------------

bool ArmatureAnimation::emitMovementEvent(MovementEventType type) {
    if (!movementCallback_) return true;
    unsigned generation = generation_;
    MovementEventCallback cb = movementCallback_;  // the callback may replace itself
    std::string id = movement_->name;
    cb(armature_, type, id);
    // False means the callback played, paused, stopped or jumped; the caller must then return
    // without touching the new state.
    return generation == generation_;
}

bool ArmatureAnimation::fireFrameEvents(int upTo) {
    int from = lastFrame_;
    // Set before any callback runs, so a jump made inside one keeps the lastFrame_ it chose.
    lastFrame_ = upTo;
    if (!frameCallback_) return true;
    unsigned generation = generation_;
    const MovementData* movement = movement_;
    for (const FrameEventData& e : movement->events) {
        // After frame 4, a step to 7 fires 5, 6 and 7, in the order the events are listed in the
        // data.
        if (e.frame <= from || e.frame > upTo) continue;
        // An earlier event's callback in this same loop may have removed it.
        if (!frameCallback_) break;
        FrameEventCallback cb = frameCallback_;  // the callback may replace itself
        cb(armature_->getBones()[e.bone].get(), e.name, e.frame, upTo);
        if (generation != generation_) return false;
    }
    return true;
}

void ArmatureAnimation::update(float dt) {
    if (state_ != State::Playing || !movement_) return;
    RefPtr<Armature> keep(armature_);  // a callback may take the armature off the scene
    if (startPending_) {
        startPending_ = false;
        if (!emitMovementEvent(MovementEventType::START)) return;
    }
    // The frame shown since play or a jump has its events before the playhead moves on.
    if (!fireFrameEvents(getCurrentFrameIndex())) return;
    // Seconds become frames: 0.05 s at double speed is 6 frames. Blending below uses the same
    // amount, so a speed of 0 freezes it too.
    float advance = dt * kFramesPerSecond * speedScale_;
    time_ += advance;
    blendElapsed_ += advance;
    const int duration = movement_->duration;
    for (;;) {
        // Capped at the last frame, so a step across the end fires the rest of this round before
        // wrapping.
        if (!fireFrameEvents(std::min(frameAt(time_), duration - 1))) return;
        if (frameAt(time_) < duration) break;
        if (loop_) {
            // frameAt() rounds up by a hair, so 29.9995 of 30 already counts as the end, and the
            // subtraction would go below 0. A long step wraps repeatedly: 65 becomes 35, then 5,
            // with a LOOP_COMPLETE each time.
            time_ = std::max(0.0f, time_ - duration);
            lastFrame_ = -1;
            if (!emitMovementEvent(MovementEventType::LOOP_COMPLETE)) return;
            continue;
        }
        time_ = static_cast<float>(duration - 1);
        state_ = State::Complete;
        // State and final pose are settled before COMPLETE is sent, so the callback can start
        // another movement and nothing here overwrites it.
        applyPose();
        emitMovementEvent(MovementEventType::COMPLETE);
        return;
    }
    applyPose();
}

void ArmatureAnimation::applyPose() {
    if (!movement_) return;
    const auto& bones = armature_->getBones();
    // Share of the new pose: 4 frames into a 10-frame blend it is 0.4, and from frame 10 on it
    // stays at 1.
    float weight = blendFrames_ > 0 ? std::min(1.0f, blendElapsed_ / blendFrames_) : 1.0f;
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone* bone = bones[i].get();
        const BoneTransform& rest = bone->getRestPose();
        BoneTransform pose = rest;
        float opacity = 255;
        if (int track = trackOfBone_[i]; track >= 0) {
            const std::vector<KeyFrame>& keys = movement_->bones[track].frames;
            // The last key frame at or before the playhead (the first one before it starts).
            size_t k = 0;
            while (k + 1 < keys.size() && keys[k + 1].frame <= time_) ++k;
            const KeyFrame& a = keys[k];
            BoneTransform delta = a.delta;
            opacity = a.opacity;
            // The time check matters before the first key, where a is still key 0 and t would come
            // out negative.
            if (a.tween && k + 1 < keys.size() && time_ > a.frame) {
                const KeyFrame& b = keys[k + 1];
                // Between keys at 10 and 20, time 12.5 gives 0.25.
                float t = (time_ - a.frame) / static_cast<float>(b.frame - a.frame);
                delta = lerp(a.delta, b.delta, t);
                opacity = lerp(a.opacity, b.opacity, t);
            }
            pose.x = rest.x + delta.x;
            pose.y = rest.y + delta.y;
            pose.rotation = rest.rotation + delta.rotation;
            // Position and rotation are added to the rest pose but scale multiplies it, so 1 means
            // unchanged: rest 2 with key 1.5 gives 3.
            pose.scaleX = rest.scaleX * delta.scaleX;
            pose.scaleY = rest.scaleY * delta.scaleY;
            // Displays change only when a different key is entered, so one set by hand lasts until
            // then.
            if (static_cast<int>(k) != lastKey_[i]) {
                lastKey_[i] = static_cast<int>(k);
                if (a.display != kKeepDisplay) bone->changeDisplayWithIndex(a.display);
            }
        }
        if (weight < 1.0f && i < blendFrom_.size()) {
            pose = lerp(blendFrom_[i], pose, weight);
            opacity = lerp(blendFromOpacity_[i], opacity, weight);
        }
        bone->setPose(pose);
        bone->setPoseOpacity(opacity);
    }
    hasPose_ = true;
    // Run after the loop, because a child's transform depends on its parent's finished pose.
    armature_->updateBoneTransforms();
}

}  // namespace engine
