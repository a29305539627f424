// Frame-by-frame animations (a list of sprite frames with delays) and AnimationCache, where
// they are kept by name. The Animate action (engine/actions/Animate.h) plays one on a sprite.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    bool init(SpriteFrame* frame, float delayUnits);
    AnimationFrame();
    ~AnimationFrame() override;
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    float getDelayUnits() const { return delayUnits_; }

private:
    RefPtr<SpriteFrame> frame_;
    float delayUnits_ = 1;
};

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init() { return true; }
    Animation();
    ~Animation() override;
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // A frame of a whole picture file; logged and skipped when missing.
    void addSpriteFrameWithFile(const std::string& filename);
    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return frames_; }
    void setDelayPerUnit(float d) { delayPerUnit_ = d; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    float getTotalDelayUnits() const { return totalUnits_; }
    // One loop's duration times the loops.
    float getDuration() const { return totalUnits_ * delayPerUnit_ * static_cast<float>(loops_); }
    void setLoops(unsigned loops) { loops_ = loops ? loops : 1; }
    unsigned getLoops() const { return loops_; }
    // Whether the sprite shows its earlier picture again when the animation ends.
    void setRestoreOriginalFrame(bool on) { restoreOriginalFrame_ = on; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    std::vector<RefPtr<AnimationFrame>> frames_;
    float delayPerUnit_ = 0.1f;
    float totalUnits_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

class AnimationCache {
public:
    static AnimationCache& shared();
    static void destroy();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when absent.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    // A plist with an "animations" dictionary: name -> {delayPerUnit, loops, restoreOriginalFrame,
    // frames: [{spriteframe, delayUnits}] }, frame names from the sprite-frame cache (loaded first,
    // e.g. through properties.spritesheets). A broken file or unknown frame is logged and skipped.
    bool addAnimationsWithFile(const std::string& plist);
    size_t count() const { return animations_.size(); }

private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
