/*
 * Serves the mini games as one shared toolbox: the host's hooks for sound and ads, audio, layout
 * and coordinate helpers, counted art, the per-round random source and the way out. The host calls
 * SetHooks before entry, which also lifts the leaving flag. That flag is raised by
 * returnGameMainScene and from then on turns away scene changes and second exits. Frame sheets and
 * armature files share one table of user counts, so loads and unloads should come in pairs.
 * MiniBackKey stands beside this and ties the Back key to a callback.
 */
#include "MiniGames/MiniGTools.h"

#include <algorithm>
#include <cstdio>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Events.h"
#include "engine/core/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {
// Art every game may have cached, dropped when the module is left.
constexpr const char* kFramesToDrop[] = {"Minigames/FindCat/FindCatAni.plist", "Minigames/Fishing/Fishing.plist",
                                         "Minigames/HitMouse/hitmouse.plist"};
constexpr const char* kArmaturesToDrop[] = {"Minigames/FindCat/FindCatAni.json", "Minigames/HitMouse/HitMouseAni.json"};

// Below the salon's listeners would not matter (they are not running); any fixed priority but 0.
constexpr int kBackKeyPriority = -10;

// The stem gives both file names: "coin1" becomes "Minigames/Sound/coin1.mp3" and
// "Minigames/Sound/coin1.ogg". The playing and preloading code below reads the ogg name, and
// is_music decides which preload route an entry takes.
MusicData Entry(const char* stem, bool is_music) {
    const std::string base = std::string("Minigames/Sound/") + stem;
    return {base + ".mp3", base + ".ogg", is_music};
}

AudioEngine& Audio() { return AudioEngine::shared(); }
}  // namespace

// ---- MiniBackKey ---------------------------------------------------------------------------

void MiniBackKey::enable(std::function<void()> on_back) {
    // Dropping an earlier listener first keeps at most one registered, so calling enable twice
    // does not make one key press act twice.
    disable();
    listener_ = EventListenerKeyboard::create();
    // The callback is moved into the listener and lives as long as the listener does. It fires on
    // release of the key, and an empty callback is simply skipped.
    listener_->onKeyReleased = [on_back = std::move(on_back)](KeyCode key, Event*) {
        if (key == KeyCode::Back && on_back) on_back();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener_.get(), kBackKeyPriority);
}

// May be called repeatedly; without a listener it does nothing. The director is peeked at and
// checked for null, so teardown still works once the director is gone, and the reference is
// dropped either way.
void MiniBackKey::disable() {
    if (!listener_) return;
    if (Director* director = Director::peekInstance()) director->getEventDispatcher().removeEventListener(listener_.get());
    listener_.reset();
}

// ---- MiniGTools ----------------------------------------------------------------------------

MiniGTools& MiniGTools::getInstance() {
    // Never destroyed: hooks may be asked for by scenes the director releases at exit.
    static MiniGTools* tools = new MiniGTools();
    return *tools;
}

// The table is indexed directly by EFFECT_MUSIC, so its order must follow that enum. An entry
// inserted here without the matching enum value would shift every sound after it. It is built on
// the first call and then shared by reference.
const std::array<MusicData, EFFECT_MUSIC_COUNT>& MiniGTools::musicDatas() {
    static const std::array<MusicData, EFFECT_MUSIC_COUNT> datas = {
        Entry("catmiaomiao", false), Entry("coin1", false),  Entry("coin2", false),    Entry("decreasetime", false),
        Entry("increasetime", false), Entry("escape", false), Entry("hit1", false),     Entry("hit2", false),
        Entry("hit3", false),         Entry("hit4", false),   Entry("hitmouse", false), Entry("rope", true),
        Entry("button", false),       Entry("321", false),    Entry("go", false),       Entry("damage", false),
        Entry("junk", false),         Entry("catbg", true),   Entry("fishbg", true),    Entry("mousebg", true),
        Entry("gamewin", true),       Entry("gameover", true),
    };
    return datas;
}

// Copies the hooks but drops their result member, since returnGameMainScene reads result_ alone.
// Clearing leaving_ here is what makes scene changes and a new exit possible on the next visit.
void MiniGTools::SetHooks(const MXMiniGameHooks& hooks) {
    hooks_ = hooks;
    hooks_.result = nullptr;  // SetResultCallback's, cleared after use
    leaving_ = false;
}

void MiniGTools::SetResultCallback(std::function<void(int)> callback) { result_ = std::move(callback); }

// A hook that was not set counts as "no" in this and the other queries, so without this one
// playEffect and playBgMusic stay silent.
bool MiniGTools::isSoundEnabled() const { return hooks_.isSoundEnabled && hooks_.isSoundEnabled(); }
bool MiniGTools::isNativeAdLoaded() const { return hooks_.isNativeAdLoaded && hooks_.isNativeAdLoaded(); }
// The host receives the area as a world-space rectangle, not the node, so it has to be called
// again if the node moves.
void MiniGTools::showNativeAd(Node* area) const {
    if (hooks_.showNativeAd && area) hooks_.showNativeAd(toWorldRect(area));
}
void MiniGTools::hideNativeAd() const {
    if (hooks_.hideNativeAd) hooks_.hideNativeAd();
}
void MiniGTools::showLoadingNativeAd() const {
    if (hooks_.showLoadingNativeAd) hooks_.showLoadingNativeAd();
}
bool MiniGTools::isPopAdLoaded() const { return hooks_.isPopAdLoaded && hooks_.isPopAdLoaded(); }
void MiniGTools::showPop1() const {
    if (hooks_.showPop1) hooks_.showPop1();
}
void MiniGTools::showPop2() const {
    if (hooks_.showPop2) hooks_.showPop2();
}
// Runs two hooks in order, showPop2 and then the confirming one; either may be unset without
// stopping the other.
void MiniGTools::showPop2AndConfirm() const {
    showPop2();
    if (hooks_.showPop2AndConfirm) hooks_.showPop2AndConfirm();
}
void MiniGTools::showNormalPopAd() const {
    if (hooks_.showNormalPopAd) hooks_.showNormalPopAd();
}
void MiniGTools::hidePopAd() const {
    if (hooks_.hidePopAd) hooks_.hidePopAd();
}
void MiniGTools::showBannerAd() const {
    if (hooks_.showBannerAd) hooks_.showBannerAd();
}
void MiniGTools::hideBannerAd() const {
    if (hooks_.hideBannerAd) hooks_.hideBannerAd();
}
bool MiniGTools::isRejectPopAndNative() const { return hooks_.isRejectPopAndNative && hooks_.isRejectPopAndNative(); }
bool MiniGTools::isShowRandomPopAvailable() const {
    return hooks_.isShowRandomPopAvailable && hooks_.isShowRandomPopAvailable();
}

// ---- sound ---------------------------------------------------------------------------------

int MiniGTools::playEffect(EFFECT_MUSIC e, bool loop) {
    // Zero means nothing was played, whether from a bad index or sound being off. stopEffect
    // ignores ids of zero and below, so callers can hand back the result unchecked.
    if (e < 0 || e >= EFFECT_MUSIC_COUNT || !isSoundEnabled()) return 0;
    const int id = static_cast<int>(Audio().playEffect(musicDatas()[e].ogg, loop, 1.0f, 0.0f, 1.0f));
    Log::debug("GTools::playEffect SoundId=%d  , key=%d", id, static_cast<int>(e));
    return id;
}

void MiniGTools::playBgMusic(EFFECT_MUSIC e, bool loop) {
    if (e < 0 || e >= EFFECT_MUSIC_COUNT || !isSoundEnabled()) return;
    Audio().stopBackgroundMusic(false);
    Audio().playBackgroundMusic(musicDatas()[e].ogg, loop);
}

void MiniGTools::stopEffect(int id) {
    if (id > 0) Audio().stopEffect(static_cast<unsigned>(id));
}

void MiniGTools::stopBgMusic(bool release) { Audio().stopBackgroundMusic(release); }

void MiniGTools::stopAllSound() {
    Audio().stopAllEffects();
    Audio().stopBackgroundMusic(false);
}

void MiniGTools::preloadAllEffect() {
    for (const MusicData& data : musicDatas()) {
        if (data.is_music)
            Audio().preloadBackgroundMusic(data.ogg);
        else
            Audio().preloadEffect(data.ogg);
    }
}

// Walks the same table as the preload but passes over the music entries, which have no unload step
// here.
void MiniGTools::unloadAllEffect() {
    for (const MusicData& data : musicDatas())
        if (!data.is_music) Audio().unloadEffect(data.ogg);
}

// ---- small tools ---------------------------------------------------------------------------

std::string MiniGTools::intToTime(int seconds) {
    // Negative time shows as 0:00. 125 seconds gives "2:05"; the minutes wrap at 60, so 3600 also
    // reads "0:00".
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

std::string MiniGTools::intToText(int value) { return std::to_string(value); }

bool MiniGTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    std::vector<SpriteFrame*> found;
    // The count is an exclusive bound: 5 looks for frames 01 to 04. The first gap ends the search,
    // so frames numbered after a missing one are not used.
    for (int n = 1; n < count; ++n) {
        char frame_name[128];
        std::snprintf(frame_name, sizeof frame_name, "%s%02d.png", prefix.c_str(), n);
        SpriteFrame* frame = frames.getSpriteFrameByName(frame_name);
        if (!frame) break;
        found.push_back(frame);
    }
    if (found.empty()) {
        Log::error("MiniGTools::addAnimation: no frame \"%s01.png\" for %s", prefix.c_str(), name.c_str());
        return false;
    }
    // Each frame is shown for 0.1 seconds and the run plays once; four frames last 0.4 seconds.
    AnimationCache::shared().addAnimation(Animation::createWithSpriteFrames(found, 0.1f, 1), name);
    return true;
}

void MiniGTools::removeAnimation(const std::string& name) {
    if (AnimationCache::shared().getAnimation(name)) AnimationCache::shared().removeAnimation(name);
}

void MiniGTools::delayEnableWidget(ui::Widget* widget) {
    if (!widget) return;
    widget->setEnabled(false);
    // The captured reference keeps the widget alive until the timer has run, even if its scene has
    // let go of it meanwhile.
    RefPtr<ui::Widget> keep(widget);
    Director::getInstance().getScheduler().scheduleOnce([keep](float) { keep->setEnabled(true); }, widget, 0.5f,
                                                        "mini_delay_enable");
}

// Only the origin is converted to world space; the size stays in the parent's units. A null node
// gives an empty rectangle, and a node without a parent keeps its own coordinates.
Rect MiniGTools::toWorldRect(Node* node) {
    if (!node) return Rect();
    Rect box = node->getBoundingBox();
    Node* parent = node->getParent();
    if (parent) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

Vec2 MiniGTools::toWorldPoint(Node* node) {
    if (!node) return Vec2();
    Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

ui::Widget* MiniGTools::loadLayout(const std::string& path) {
    // The hub's and the games' pictures are met again on the next visit: kept through the
    // sweep of leaving (within the cache's bound).
    TextureCache::KeepScope keep;
    ui::Widget* root = ui::LayoutReader::loadWidget(path);
    if (!root) {
        Log::error("MiniGTools: the layout \"%s\" is not available", path.c_str());
        return nullptr;
    }
    // The size must be set before doLayout, which arranges the children against the root's current
    // size.
    root->setContentSize(Director::getInstance().getWinSize());
    ui::Helper::doLayout(root);
    return root;
}

// Returns the custom height of Panel_Top, or 0 when the layout has none. Each part is looked up
// separately, so a layout may lack either one.
float MiniGTools::placeHubTop(Node* root) {
    const Size win = Director::getInstance().getWinSize();
    float height = 0;
    if (auto* top = MINI_FIND(ui::Widget, root, "Panel_Top")) {
        height = top->getCustomSize().height;
        top->setPositionY(win.height - top->getContentSize().height);
    }
    if (auto* bar = MINI_FIND(ui::Widget, root, "Image_Bar")) {
        bar->setPosition(0, win.height - bar->getContentSize().height);
        bar->setScaleX(win.width / bar->getContentSize().width);
    }
    return height;
}

void MiniGTools::coverWindow(Node* picture) {
    if (!picture) return;
    const Size win = Director::getInstance().getWinSize();
    const Size size = picture->getContentSize();
    // Guards the divisions below against a picture with no size.
    if (size.width <= 0 || size.height <= 0) return;
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setPosition(win.width * 0.5f, win.height * 0.5f);
    // The larger ratio fills the window without distortion and lets the other side overflow. A
    // 640x960 picture in a 750x1334 window has ratios 1.17 and 1.39; at 1.39 it is about 889 wide,
    // cut evenly left and right by the centring.
    picture->setScale(std::max(win.width / size.width, win.height / size.height));
}

// ---- art -----------------------------------------------------------------------------------

void MiniGTools::loadFrames(const std::string& plist) {
    ++art_users_[plist];
    SpriteFrameCache::shared().addSpriteFramesWithFile(plist);
}

void MiniGTools::unloadFrames(const std::string& plist) {
    int& users = art_users_[plist];
    // With two users the first unload brings the count to 1 and returns; the second brings it to 0
    // and removes the frames. A count already at 0 skips the decrement, so it never goes negative,
    // and removal still goes ahead.
    if (users > 0 && --users > 0) return;
    SpriteFrameCache::shared().removeSpriteFramesFromFile(plist);
}

void MiniGTools::loadArmature(const std::string& file) {
    ++art_users_[file];
    ArmatureDataManager::getInstance().addArmatureFileInfo(file);
}

void MiniGTools::unloadArmature(const std::string& file) {
    int& users = art_users_[file];
    if (users > 0 && --users > 0) return;
    ArmatureDataManager::getInstance().removeArmatureFileInfo(file);
}

// The short delay lets the caller finish dropping its frames and nodes first, since textures still
// in use are not swept.
void MiniGTools::scheduleTextureSweep(const std::string& key) {
    Director::getInstance().getScheduler().scheduleOnce([](float) { TextureCache::shared().removeUnusedTextures(); },
                                                        this, 0.02f, key);
}

// ---- random and scenes ---------------------------------------------------------------------

void MiniGTools::beginRound(int game_index) {
    // The round number enters the seed, so replaying the same game draws a new sequence, while the
    // same base seed and order of rounds repeat it. With seed 0, game 2 and round 1 the sum is
    // 15838 + 104729 = 120567.
    ++rounds_;
    const uint64_t seed = Random::shared().seedValue();
    const uint64_t mixed = seed * 1000003ULL + static_cast<uint64_t>(game_index) * 7919ULL +
                           static_cast<uint64_t>(rounds_) * 104729ULL;
    // Folding the upper half into the lower keeps its bits in play where long has 32 bits.
    round_random_.srand48(static_cast<long>(mixed ^ (mixed >> 32)));
}

// False means the scene was not taken, because it was null or the games are being left; the caller
// must not count on the change.
bool MiniGTools::replaceScene(Scene* scene) {
    if (!scene) return false;
    if (leaving_) {
        Log::debug("MiniGTools: the mini games are being left; scene change ignored");
        return false;
    }
    Director::getInstance().replaceScene(scene);
    return true;
}

void MiniGTools::returnGameMainScene(int code) {
    if (leaving_) {
        Log::debug("MiniGTools: already leaving; result %d ignored", code);
        return;
    }
    // Raised before anything else, so a callback that asks to leave again is turned back above.
    leaving_ = true;
    Log::debug("MiniGTools: leaving the mini games with result %d", code);
    stopAllSound();
    hideBannerAd();

    SpriteFrameCache& frames = SpriteFrameCache::shared();
    // Removes this art whatever the user counts say, and before the sweep is scheduled, so its
    // textures can become unused.
    for (const char* plist : kFramesToDrop) frames.removeSpriteFramesFromFile(plist);
    for (const char* file : kArmaturesToDrop) ArmatureDataManager::getInstance().removeArmatureFileInfo(file);
    scheduleTextureSweep("schedule_clear");
    Director& director = Director::getInstance();

    if (result_) {
        // Moved out and cleared before the call, so the callback runs at most once and may install
        // a new one without it being wiped. It runs before the scene is popped.
        std::function<void(int)> result = std::move(result_);
        result_ = nullptr;
        result(code);
    }
    // The salon's world lies underneath; popping the last scene would end the program.
    if (director.getSceneStackSize() >= 2)
        director.popScene();
    else
        Log::error("MiniGTools::returnGameMainScene: no scene under the mini games to return to");
}
