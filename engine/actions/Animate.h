// Animate: plays a frame animation on a sprite over the animation's duration.
#pragma once

#include "engine/actions/Action.h"
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    Animate();
    ~Animate() override;
    // The target must be a sprite; anything else is logged and left alone.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last (-1 before the first).
    int getCurrentFrameIndex() const { return currentFrame_; }

private:
    RefPtr<Animation> animation_;
    std::vector<float> splitTimes_;  // start of each frame within one loop, 0..1
    RefPtr<SpriteFrame> originalFrame_;
    int currentFrame_ = -1;
    unsigned executedLoops_ = 0;
    class Sprite* sprite_ = nullptr;
};

}  // namespace engine
