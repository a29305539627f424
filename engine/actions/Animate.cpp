/*
 * Turns progress from 0 to 1 into a frame index and shows that frame on a sprite. init() works out
 * where each frame starts within a loop, startWithTarget() resets the run, and update() looks the
 * frame up afresh, so progress may also run backwards. stop() puts the sprite's earlier frame back
 * if the animation asks for it.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animate::Animate() = default;
Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    splitTimes_.clear();
    float total = animation->getTotalDelayUnits(), acc = 0;
    for (const auto& f : animation->getFrames()) {
        // Delay units 1, 2, 1 give starts 0, 0.25, 0.75; a total of 0 puts all starts at 0.
        splitTimes_.push_back(total > 0 ? acc / total : 0);
        acc += f->getDelayUnits();
    }
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) Log::error("Animate: the target is not a sprite; nothing is animated");
    originalFrame_ = (sprite_ && animation_->getRestoreOriginalFrame()) ? sprite_->getSpriteFrame() : nullptr;
    // No frame has index -1, so the first update() sets one.
    currentFrame_ = -1;
    executedLoops_ = 0;
}

void Animate::stop() {
    if (sprite_ && originalFrame_ && animation_->getRestoreOriginalFrame()) sprite_->setSpriteFrame(originalFrame_.get());
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_ || splitTimes_.empty()) return;
    const auto& frames = animation_->getFrames();
    int index;
    if (t >= 1) {
        // The fraction below would wrap to 0 here and show the first frame again.
        index = static_cast<int>(frames.size()) - 1;
    } else {
        float loops = static_cast<float>(animation_->getLoops());
        float f = t * loops;
        // With 2 loops, t = 0.625 gives 1.25, so 0.25 into the second loop.
        f -= std::floor(f);
        index = 0;
        while (index + 1 < static_cast<int>(splitTimes_.size()) && splitTimes_[index + 1] <= f) ++index;
    }
    if (index == currentFrame_) return;
    currentFrame_ = index;
    sprite_->setSpriteFrame(frames[index]->getSpriteFrame());
}

Animate* Animate::clone() const { return create(animation_.get()); }

}  // namespace engine
