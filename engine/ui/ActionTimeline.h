// ActionTimeline: the key-framed animation of a node file, run as an action on the file's root.
//
// A timeline has tracks: one property (position, scale, rotation, opacity, visibility, or a
// frame event) of one node, found by name below the node the timeline runs on (depth-first,
// the node itself included; no name means that node). Key frames are at whole frames of 1/60 s;
// between two keys a value is eased from the first to the second unless the first key holds.
// Named animations are frame ranges. Played once, the timeline stops on its end frame; looped,
// it plays end, then start again. The action is never done: it stays on the node to be played
// again (stop it or clean the node up to drop it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Ease.h"
#include "engine/base/Geometry.h"

namespace engine::ui {

struct TimelineData {
    enum class Property { POSITION, SCALE, ROTATION, OPACITY, VISIBLE, EVENT };
    struct Key {
        int frame = 0;
        float x = 0, y = 0;  // position / scale; x alone for rotation and opacity
        bool visible = true;
        std::string event;
        bool tween = true;  // false: hold this value until the next key
        EaseCurve ease = EaseCurve::Linear;
    };
    struct Track {
        std::string target;
        Property property = Property::POSITION;
        std::vector<Key> keys;  // sorted by frame
    };
    struct Animation {
        std::string name;
        int start = 0, end = 0;
    };
    int duration = 0;  // frames; the last frame is duration
    float speed = 1;
    std::vector<Animation> animations;
    std::vector<Track> tracks;
    std::string source;  // the file, for log lines
};

class ActionTimeline : public Action {
public:
    static constexpr float kFramesPerSecond = 60;
    using FrameEventCallback = std::function<void(const std::string& event, int frame, Node* node)>;

    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);
    bool init(std::shared_ptr<const TimelineData> data);

    // Plays a named animation; an unknown name is logged and nothing changes.
    void play(const std::string& name, bool loop);
    // From `start` to the last frame.
    void gotoFrameAndPlay(int start, bool loop);
    void gotoFrameAndPlay(int start, int end, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const { return current_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getDuration() const { return data_->duration; }
    void setTimeSpeed(float speed) { speed_ = speed; }
    float getTimeSpeed() const { return speed_; }
    bool hasAnimation(const std::string& name) const;
    const std::vector<TimelineData::Animation>& getAnimations() const { return data_->animations; }

    // Events of the frames passed while playing (and of the frame played from).
    void setFrameEventCallFunc(FrameEventCallback cb) { frameEventCallback_ = std::move(cb); }
    void clearFrameEventCallFunc() { frameEventCallback_ = nullptr; }
    // Runs when a timeline played once reaches its end frame.
    void setLastFrameCallFunc(std::function<void()> cb) { lastFrameCallback_ = std::move(cb); }

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return false; }
    ActionTimeline* clone() const override;

private:
    void bind();
    void applyFrame(int frame);
    void fireEvents(int from, int to);  // frames in [from, to]

    std::shared_ptr<const TimelineData> data_;
    std::vector<RefPtr<Node>> bound_;  // per track; null when the target is missing
    int start_ = 0, end_ = 0, current_ = 0;
    double position_ = 0;  // frames since frame 0, fractional
    bool playing_ = false, loop_ = false;
    float speed_ = 1;
    FrameEventCallback frameEventCallback_;
    std::function<void()> lastFrameCallback_;
};

}  // namespace engine::ui
