// MiniGTools: everything the mini games need from the game around them, and a few small tools.
//
// The mini games know nothing of the salon. Sound on or off, adverts, the coin result and the
// way back go through hooks the salon lends when it launches them (SetHooks, from
// MXSceneManager::EnterMiniGame); an unset hook does nothing and a query without one answers
// false. The toolkit also owns the module's sound table (EFFECT_MUSIC), the random stream of the
// round being played, and the one way scenes change inside the module (replaceScene) and out of
// it (returnGameMainScene), so a second tap or a late timer can never change a scene the module
// has already left.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "MXAssert.h"
#include "MXScene/MXScreenApi.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/ui/Helper.h"

namespace engine {
class EventListenerKeyboard;
class Node;
class Scene;
namespace ui {
class Widget;
}
}  // namespace engine

// The module's sounds, by index into MiniGTools::musicDatas.
enum EFFECT_MUSIC : int {
    EFFECT_CAT_MIAO = 0,
    EFFECT_COIN1 = 1,
    EFFECT_COIN2 = 2,
    EFFECT_DECREASE_TIME = 3,
    EFFECT_INCREASE_TIME = 4,
    EFFECT_ESCAPE = 5,
    EFFECT_HIT1 = 6,
    EFFECT_HIT2 = 7,
    EFFECT_HIT3 = 8,
    EFFECT_HIT4 = 9,
    EFFECT_HIT_MOUSE = 10,
    EFFECT_ROPE = 11,
    EFFECT_BUTTON = 12,
    EFFECT_321 = 13,
    EFFECT_GO = 14,
    EFFECT_DAMAGE = 15,
    EFFECT_JUNK = 16,
    MUSIC_CAT_BG = 17,
    MUSIC_FISH_BG = 18,
    MUSIC_MOUSE_BG = 19,
    MUSIC_GAME_WIN = 20,
    MUSIC_GAME_OVER = 21,
    EFFECT_MUSIC_COUNT = 22,
};

// Pop-in speed of MiniBaseLayer::delayShowNode: seconds per step.
enum MINI_FORM_SHOW_SPEED : int {
    MINI_FORM_SHOW_SPEED_FAST = 0,    // 0.05 s
    MINI_FORM_SHOW_SPEED_NORMAL = 1,  // 0.1 s
    MINI_FORM_SHOW_SPEED_SLOW = 2,    // 0.15 s
};

struct MusicData {
    std::string mp3;
    std::string ogg;  // the one played
    bool is_music;    // preloaded as background music
};

// The back key for one mini-game screen. The listener has a fixed priority rather than the
// screen's place in the scene graph, because a paused game layer must still hear the key that
// resumes it. Off again when disabled or destroyed.
class MiniBackKey {
public:
    MiniBackKey() = default;
    MiniBackKey(const MiniBackKey&) = delete;
    MiniBackKey& operator=(const MiniBackKey&) = delete;
    ~MiniBackKey() { disable(); }
    void enable(std::function<void()> on_back);
    void disable();
    bool isEnabled() const { return listener_ != nullptr; }

private:
    engine::RefPtr<engine::EventListenerKeyboard> listener_;
};

class MiniGTools {
public:
    static MiniGTools& getInstance();

    static const std::array<MusicData, EFFECT_MUSIC_COUNT>& musicDatas();

    // ---- the salon's hooks -----------------------------------------------------------------
    // Replaces every hook; `result` is left to SetResultCallback. A new launch also opens the
    // module's way out again (see returnGameMainScene).
    void SetHooks(const MXMiniGameHooks& hooks);
    void SetResultCallback(std::function<void(int)> callback);

    bool isSoundEnabled() const;
    bool isNativeAdLoaded() const;
    // The area's bounding box in world space goes to the hook.
    void showNativeAd(engine::Node* area) const;
    void hideNativeAd() const;
    void showLoadingNativeAd() const;
    bool isPopAdLoaded() const;
    void showPop1() const;
    void showPop2() const;
    // showPop2(), then the confirming step.
    void showPop2AndConfirm() const;
    void showNormalPopAd() const;
    void hidePopAd() const;
    void showBannerAd() const;
    void hideBannerAd() const;
    bool isRejectPopAndNative() const;
    bool isShowRandomPopAvailable() const;

    // ---- sound -----------------------------------------------------------------------------
    // Nothing plays (and 0 comes back) while sound is off.
    int playEffect(EFFECT_MUSIC e, bool loop);
    void playBgMusic(EFFECT_MUSIC e, bool loop);
    void stopEffect(int id);
    void stopBgMusic(bool release);
    void stopAllSound();
    void preloadAllEffect();
    void unloadAllEffect();

    // ---- small tools -----------------------------------------------------------------------
    // "1:15" for 75; minutes wrap at 60.
    static std::string intToTime(int seconds);
    // "%d".
    static std::string intToText(int value);
    // A play-once animation (0.1 s a frame) of the cached frames "<prefix>01.png" … up to
    // count − 1, stopping at the first missing one, kept under `name`; false with no frame.
    bool addAnimation(const std::string& prefix, const std::string& name, int count);
    void removeAnimation(const std::string& name);
    // Off now, on again 0.5 s later (a scheduler callback, so no tween on the widget can lose it).
    void delayEnableWidget(engine::ui::Widget* widget);
    static engine::Rect toWorldRect(engine::Node* node);
    static engine::Vec2 toWorldPoint(engine::Node* node);
    // A widget file with its root stretched over the window (percent children follow); null,
    // logged, when the file is missing or broken.
    static engine::ui::Widget* loadLayout(const std::string& path);
    // The hub's top: "Panel_Top" and the bar "Image_Bar" at the window's top, the bar stretched
    // across; the panel's custom height (0 without it).
    static float placeHubTop(engine::Node* root);
    // A full-screen picture scaled, keeping its proportions, to cover the window, centred.
    static void coverWindow(engine::Node* picture);

    // ---- the games' art -----------------------------------------------------------------
    // Counted, so a game restarting (whose new layer loads before the old one is gone) keeps its
    // art: the last user's unload drops it from the caches.
    void loadFrames(const std::string& plist);
    void unloadFrames(const std::string& plist);
    void loadArmature(const std::string& file);
    void unloadArmature(const std::string& file);
    // Textures nothing uses any more leave the cache, once, 0.02 s later.
    void scheduleTextureSweep(const std::string& key);

    // ---- the round's random stream ---------------------------------------------------------
    // Every game draws its shuffles, fish and mice from one stream per round, seeded from the
    // engine's seed, the game and the number of rounds begun, so `--seed` replays a round
    // exactly whatever ran before it. Cosmetic jitter (stars, badges) uses the engine's stream.
    void beginRound(int game_index);
    // Non-negative, below 2^31.
    int random() { return static_cast<int>(round_random_.lrand48()); }
    int rounds() const { return rounds_; }

    // ---- scenes ----------------------------------------------------------------------------
    // Replaces the running scene unless the module is on its way out; false then (the scene is
    // discarded).
    bool replaceScene(engine::Scene* scene);
    // Leaves the mini games with a result code (1 won and stored, 0 closed after playing, 2 closed
    // at once): sound off, cached art dropped, the result callback told once, the pushed scene
    // popped. Only the first call after a launch acts.
    void returnGameMainScene(int code);
    bool isLeaving() const { return leaving_; }

private:
    MiniGTools() = default;

    MXMiniGameHooks hooks_;
    std::function<void(int)> result_;
    bool leaving_ = false;
    std::map<std::string, int> art_users_;
    engine::Rand48 round_random_;
    int rounds_ = 0;
};

// The widget `name` below `root` (depth-first) as a T; a missing one, or one of another class, is
// one assertion line at the caller and null.
template <class T>
T* miniFind(engine::Node* root, const char* name, const char* file, const char* function, int line) {
    T* found = root ? dynamic_cast<T*>(engine::ui::Helper::seekWidgetByName(root, name)) : nullptr;
    if (!found) {
        MX::LogAssert(file, function, line);
        engine::Log::debug("mini games: no widget \"%s\" of the expected class", name);
    }
    return found;
}
#define MINI_FIND(T, root, name) miniFind<T>(root, name, __FILE__, __func__, __LINE__)
