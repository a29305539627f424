/*
 * Builds timed lists of sprite frames and keeps the finished animations by name. Each frame
 * carries a delay in units, and the animation sums these units so that its duration is a plain
 * product with the seconds per unit and the loops. The plist loader fills the cache through the
 * same calls that code uses: sprite sheets first, then each animation, frame by frame.
 */
#include "engine/scene/Animation.h"

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/platform/Plist.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Defined here, where SpriteFrame is a complete type; the header only declares it, and releasing
// the held frame needs the full class.
AnimationFrame::AnimationFrame() = default;
AnimationFrame::~AnimationFrame() = default;
Animation::Animation() = default;
Animation::~Animation() = default;

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    return createAutoreleased<AnimationFrame>(frame, delayUnits);
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits) {
    if (!frame) return false;
    frame_ = frame;
    // Zero and negative delays become 1, so every frame adds to the duration.
    delayUnits_ = delayUnits > 0 ? delayUnits : 1;
    return true;
}

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

// Three frames of 1 unit at 0.1 seconds per unit, looped twice, last 3 * 0.1 * 2 = 0.6 seconds.
bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    delayPerUnit_ = delayPerUnit;
    setLoops(loops);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    AnimationFrame* f = AnimationFrame::create(frame, delayUnits);
    // A null sprite frame makes init fail, so nothing is added and the total stays right.
    if (!f) return;
    frames_.emplace_back(f);
    // Sums the corrected delay, not the argument: a frame passed with -2 counts as 1 unit.
    totalUnits_ += f->getDelayUnits();
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* tex = TextureCache::shared().addImage(filename);
    if (!tex) return;
    Size s = tex->getContentSize();
    addSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, s.width, s.height)));
}

namespace {
AnimationCache* g_animations = nullptr;
}

AnimationCache& AnimationCache::shared() {
    if (!g_animations) g_animations = new AnimationCache();
    return *g_animations;
}

void AnimationCache::destroy() {
    delete g_animations;
    g_animations = nullptr;
}

// The cache's reference keeps an autoreleased animation alive. A name already in use gets the new
// animation, and a null one is ignored.
void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

// False means that the file did not load or has no animations dictionary. Skipped frames or
// animations still give true.
bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    PlistValue root;
    if (!root.loadFile(plist)) return false;
    // Sheets are loaded before the animations, since the frame names below are looked up in the
    // sprite-frame cache.
    if (const PlistValue* props = root.find("properties"))
        if (const PlistValue* sheets = props->find("spritesheets"))
            for (const PlistValue& s : sheets->items()) SpriteFrameCache::shared().addSpriteFramesWithFile(s.asString());
    const PlistValue* anims = root.find("animations");
    if (!anims || !anims->isDict()) {
        Log::error("AnimationCache: \"%s\" has no animations dictionary", plist.c_str());
        return false;
    }
    for (size_t i = 0; i < anims->keys().size(); ++i) {
        const std::string& name = anims->keys()[i];
        const PlistValue& a = anims->items()[i];
        // Autoreleased, so an animation skipped below needs no release here.
        Animation* anim = Animation::create();
        anim->setDelayPerUnit(static_cast<float>(a.numberFor("delayPerUnit", 0.1)));
        anim->setLoops(clampToInt<unsigned>(a.numberFor("loops", 1), 1));
        anim->setRestoreOriginalFrame(a.boolFor("restoreOriginalFrame"));
        if (const PlistValue* frames = a.find("frames"))
            for (const PlistValue& f : frames->items()) {
                std::string frameName = f.stringFor("spriteframe");
                SpriteFrame* sf = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
                // The other frames are kept: with the second of three names unknown, the first and
                // third play back to back.
                if (!sf) {
                    Log::error("AnimationCache: animation \"%s\" names unknown frame \"%s\"; skipped", name.c_str(), frameName.c_str());
                    continue;
                }
                anim->addSpriteFrame(sf, static_cast<float>(f.numberFor("delayUnits", 1)));
            }
        // Left out of the cache, so an earlier animation of the same name stays available.
        if (anim->getFrames().empty()) {
            Log::error("AnimationCache: animation \"%s\" of \"%s\" has no frames; skipped", name.c_str(), plist.c_str());
            continue;
        }
        addAnimation(anim, name);
    }
    return true;
}

}  // namespace engine
