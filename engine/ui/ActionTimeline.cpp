/*
 * Plays key-framed tracks on a node tree by moving a fractional play head and applying whole
 * frames. Starting on a target resolves each track to a node, and advance then turns elapsed time
 * into a frame, writes the track values to the nodes and fires the events passed on the way. The
 * tracks and bound_ are parallel lists joined by index. Jumps and playback share current_ and
 * position_, which have to be changed together.
 */
#include "engine/ui/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/scene/Node.h"

namespace engine::ui {

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    return createAutoreleased<ActionTimeline>(std::move(data));
}

bool ActionTimeline::init(std::shared_ptr<const TimelineData> data) {
    // The other methods use data_ without a null check, so null is refused here.
    if (!data) return false;
    data_ = std::move(data);
    speed_ = data_->speed;
    end_ = data_->duration;
    return true;
}

// The copy shares the key data and takes over speed and callbacks. Its range, play head and
// playing state start afresh, and it has no bound nodes until it is started on a target.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* c = create(data_);
    c->speed_ = speed_;
    c->frameEventCallback_ = frameEventCallback_;
    c->lastFrameCallback_ = lastFrameCallback_;
    return c;
}

bool ActionTimeline::hasAnimation(const std::string& name) const {
    return std::any_of(data_->animations.begin(), data_->animations.end(), [&](auto& a) { return a.name == name; });
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Binding comes first because applyFrame reaches nodes only through bound_. The current frame
    // then shows at once, even when paused.
    bind();
    applyFrame(current_);
}

void ActionTimeline::bind() {
    bound_.clear();
    for (const auto& t : data_->tracks) {
        Node* n = t.target.empty() ? target_ : target_->findByName(t.target);
        if (!n) Log::error("ActionTimeline %s: no node named \"%s\" to animate", data_->source.c_str(), t.target.c_str());
        // A missing node still adds a null entry, so later tracks keep their index.
        bound_.emplace_back(n);
    }
}

void ActionTimeline::play(const std::string& name, bool loop) {
    for (const auto& a : data_->animations)
        if (a.name == name) {
            gotoFrameAndPlay(a.start, a.end, loop);
            return;
        }
    Log::error("ActionTimeline %s: no animation named \"%s\"", data_->source.c_str(), name.c_str());
}

void ActionTimeline::gotoFrameAndPlay(int start, bool loop) { gotoFrameAndPlay(start, data_->duration, loop); }

void ActionTimeline::gotoFrameAndPlay(int start, int end, bool loop) {
    // The range is never negative or reversed: start 10 with end 5 plays frame 10 alone.
    start_ = std::max(0, start);
    end_ = std::max(start_, end);
    loop_ = loop;
    playing_ = true;
    current_ = start_;
    position_ = start_;
    applyFrame(current_);
    // advance fires from current_ + 1 onwards, so the first frame's events have to be fired here.
    fireEvents(current_, current_);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    playing_ = false;
    current_ = std::max(0, frame);
    position_ = current_;
    applyFrame(current_);
}

double ActionTimeline::advance(double dt) {
    if (!playing_ || !target_) return -1;
    // At speed 1, 0.1 s moves the play head 6 frames.
    position_ += dt * kFramesPerSecond * speed_;
    // A huge or not-a-number speed pushes the play head out of reach: that ends the pass.
    if (!std::isfinite(position_)) position_ = end_ + 1.0;
    // Frame f shows from f to f + 1 (with a little slack for float frame times).
    double at = std::floor(position_ + 1e-4);
    // The end frame gets its full frame of time: with end 10, position 10.9 still shows frame 10
    // and 11 ends the pass.
    if (at <= end_) {
        int frame = clampToInt<int>(at);
        if (frame != current_) {
            // Skipped frames keep their events: going from 3 to 6 fires 4, 5 and 6. Moving
            // backwards makes the range empty, so nothing fires.
            int from = current_ + 1;
            current_ = frame;
            applyFrame(frame);
            fireEvents(from, frame);
        }
        return -1;
    }
    if (loop_) {
        // Both ends count, hence the + 1. For frames 10 to 19 the period is 10, so position 21.5
        // wraps to 11.5; events up to 19 fire first, then those of 10 and 11.
        double period = static_cast<double>(end_) - start_ + 1;
        fireEvents(current_ + 1, end_);
        position_ = start_ + std::fmod(position_ - start_, period);
        current_ = static_cast<int>(std::floor(position_ + 1e-4));
        applyFrame(current_);
        fireEvents(start_, current_);
        return -1;
    }
    int from = current_ + 1;
    // The stopped state is set before any callback runs, so a callback that starts playback again
    // is not overridden.
    playing_ = false;
    current_ = end_;
    position_ = end_;
    applyFrame(end_);
    fireEvents(from, end_);
    if (auto cb = lastFrameCallback_) cb();
    return -1;
}

void ActionTimeline::fireEvents(int from, int to) {
    if (!frameEventCallback_) return;
    for (size_t i = 0; i < data_->tracks.size() && i < bound_.size(); ++i) {
        const auto& t = data_->tracks[i];
        if (t.property != TimelineData::Property::EVENT) continue;
        for (const auto& k : t.keys)
            if (k.frame >= from && k.frame <= to)
                if (auto cb = frameEventCallback_) cb(k.event, k.frame, bound_[i].get());
    }
}

void ActionTimeline::applyFrame(int frame) {
    using P = TimelineData::Property;
    for (size_t i = 0; i < data_->tracks.size() && i < bound_.size(); ++i) {
        const auto& t = data_->tracks[i];
        Node* n = bound_[i].get();
        if (!n || t.keys.empty() || t.property == P::EVENT) continue;
        // The last key at or before the frame (or the first key before it starts).
        auto next = std::upper_bound(t.keys.begin(), t.keys.end(), frame, [](int f, const auto& k) { return f < k.frame; });
        // With keys at 0, 10 and 20, frame 12 takes key 10 as a and key 20 as next, so u is 0.2.
        // next lies strictly after the frame and a does not, so the divisor below is never zero,
        // even with duplicate keys.
        const auto& a = next == t.keys.begin() ? *next : *(next - 1);
        float x = a.x, y = a.y;
        if (next != t.keys.begin() && next != t.keys.end() && a.tween && t.property != P::VISIBLE) {
            float u = static_cast<float>(frame - a.frame) / static_cast<float>(next->frame - a.frame);
            float k = easeValue(a.ease, u);
            x = a.x + (next->x - a.x) * k;
            y = a.y + (next->y - a.y) * k;
        }
        switch (t.property) {
            case P::POSITION: n->setPosition(Vec2(x, y)); break;
            case P::SCALE: n->setScale(x, y); break;
            case P::ROTATION: n->setRotation(x); break;
            // Rounding and clamping come before the narrowing, so 260 becomes 255 instead of
            // wrapping to 4.
            case P::OPACITY: n->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(x), 0L, 255L))); break;
            case P::VISIBLE: n->setVisible(a.visible); break;
            case P::EVENT: break;
        }
    }
}

}  // namespace engine::ui
