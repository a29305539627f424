// ArmatureAnimation: plays an armature's movements.
//
// Time runs in key frames, 60 a second times the speed scale. A movement of duration D shows
// frames 0 … D − 1; a frame event fires once when the playhead reaches its frame (a late frame
// reports where the playhead really is as the current frame). Movement events: START on the
// first update after play, COMPLETE once when a non-looping movement reaches its end (it then
// holds its last frame), LOOP_COMPLETE each time a looping one wraps. Callbacks run on the
// main thread inside update(); they may replace or remove either callback, play, stop or
// pause, and even remove the armature: the rest of that update is then skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

class Armature;
class Bone;

enum class MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

class ArmatureAnimation {
public:
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;
    using FrameEventCallback =
        std::function<void(Bone*, const std::string& eventName, int originFrameIndex, int currentFrameIndex)>;

    explicit ArmatureAnimation(Armature* armature);

    // blendFrames / loop of −1 take the movement's own setting (loop: 0 once, 1 looping).
    // A missing movement is logged and nothing changes.
    void play(const std::string& movementName, int blendFrames = -1, int loop = -1);
    void playWithIndex(int index, int blendFrames = -1, int loop = -1);
    // Keeps the frame; resume() continues from it.
    void pause();
    void resume();
    // Ends the movement where it is (not paused, not playing; the pose stays).
    void stop();
    // Jumps within the current movement (clamped to 0 … D − 1) and plays / holds from there.
    // The events of the frame jumped to fire on the next update.
    void gotoAndPlay(int frame);
    void gotoAndPause(int frame);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isComplete() const { return state_ == State::Complete; }
    int getCurrentFrameIndex() const;
    // Duration in frames of the current movement (0 with none).
    int getDurationInFrames() const;
    // "" with none.
    const std::string& getCurrentMovementID() const;
    int getMovementCount() const;
    std::vector<std::string> getMovementNames() const;
    // Null (not logged) when the armature has no such movement.
    const MovementData* getMovement(const std::string& name) const;

    void setSpeedScale(float scale) { speedScale_ = scale < 0 ? 0 : scale; }
    float getSpeedScale() const { return speedScale_; }

    void setMovementEventCallFunc(MovementEventCallback cb) { movementCallback_ = std::move(cb); }
    void setFrameEventCallFunc(FrameEventCallback cb) { frameCallback_ = std::move(cb); }

    // Called by the armature every frame.
    void update(float dt);
    // Sets every bone to the current time's pose.
    void applyPose();

private:
    enum class State { Idle, Playing, Paused, Stopped, Complete };
    void start(const MovementData& movement, int blendFrames, int loop);
    void jumpTo(int frame, State state, const char* what);
    // Fires the events of frames (lastFrame_, upTo]; false when a callback changed the state.
    bool fireFrameEvents(int upTo);
    bool emitMovementEvent(MovementEventType type);

    Armature* armature_;
    const MovementData* movement_ = nullptr;
    State state_ = State::Idle;
    bool loop_ = false;
    bool startPending_ = false;
    float time_ = 0;     // frames since the movement's start, in [0, duration)
    int lastFrame_ = -1; // last frame whose events fired
    float speedScale_ = 1;
    unsigned generation_ = 0;  // bumped by every play, pause, stop and jump

    // Blending from the pose the previous movement left.
    float blendFrames_ = 0, blendElapsed_ = 0;
    std::vector<BoneTransform> blendFrom_;
    std::vector<float> blendFromOpacity_;
    bool hasPose_ = false;

    std::vector<int> trackOfBone_;  // per bone: index into movement_->bones, or −1
    std::vector<int> lastKey_;      // per bone: the key frame last entered (display changes)

    MovementEventCallback movementCallback_;
    FrameEventCallback frameCallback_;
};

}  // namespace engine
