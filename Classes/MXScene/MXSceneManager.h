// MXSceneManager: switches between the four worlds and launches the mini games over them.
//
// A switch (GoTo…Screen) builds a fresh world, queues open records for its layouts and close
// records on the old world for every layout the old one had, and cross-fades through black for
// fade_duration seconds; the old world is emptied and released one fade later. Layout objects
// outlive every switch (MXLayoutManager); only worlds are rebuilt. A switch or a mini-game push
// asked for while another one is under way is ignored (one log line): a world entered twice
// or a scene pushed over a fade would be left half-built.
#pragma once

#include <functional>
#include <vector>

#include "MXData/MXDataEnums.h"
#include "MXScene/MXScreenApi.h"
#include "engine/base/Ref.h"

class MXSceneWorld;

// Which world shows (MXSceneManager::screen()).
enum EWorldScreen : int {
    SCREEN_NONE = 0,
    SCREEN_LOADING = 1,
    SCREEN_HOME_PAGE = 2,
    SCREEN_ROOM_SELECT = 3,
    SCREEN_PLAY = 4,
};

class MXSceneManager : public engine::Ref {
public:
    using Callback = std::function<void()>;
    static constexpr int kGameLayerTag = 1;
    static constexpr const char* kSwitchIgnored = "MXSceneManager: a world switch is under way; %s ignored";

    static MXSceneManager& SharedSceneManager();

    // The current world: the one shown, or fading in (null before the first switch).
    MXSceneWorld* current_scene() const { return scene_.get(); }
    // An EWorldScreen.
    int screen() const { return screen_; }
    // "none", "loading", "home_page", "room_select", "play" (for logs and the automation).
    static const char* ScreenName(int screen);
    float fade_duration() const { return fade_duration_; }
    // The layouts each world opens, in order.
    static const std::vector<ELayoutId>& WorldLayouts(int screen);

    void GoToLoadingScreen();
    void GoToHomePageScreen();
    void GoToLevelSelectScreen();
    void GoToGameScreen();

    // The steps of a switch.
    void Begin();
    void CloseRunningLayouts();
    void OpenLayout(ELayoutId id);
    void End();
    // A fade or scene change is pending or running (or a world is being built).
    bool IsSwitching() const;

    // The play layouts 6, 7 and 11 take no touches while the photo screen is up.
    void CloseTouchble();
    void OpenTouchble();

    // Pushes the mini-game hub over the current world; `first` runs after a won game, `second`
    // after the hub was closed (each one frame after the result).
    void EnterMiniGame(Callback first, Callback second);
    // The mini-game module's way in (set once by that module; tests set their own).
    static void SetMiniGameLauncher(MXMiniGameLauncher launcher);
    // The hooks as the salon binds them (sound switch, host bridge adverts).
    static MXMiniGameHooks MakeMiniGameHooks();
    // What a result code does: 1 → `first`, 0 and 2 → `second`, one frame later.
    void OnMiniGameResult(int code);
    // A result came and its callback has not run yet (the world is back, its pop-up not yet).
    bool MiniGameResultPending() const { return minigame_result_pending_; }

    // Pictures other modules draw that decode ahead once a world shows: the mini-game hub's
    // from the home page, a pop-up's code-drawn ones from any world (`screen` SCREEN_NONE).
    // Setting a name again replaces its entry.
    static void SetPreloadAhead(const std::string& name, int screen, Callback preload);

    // Decode ahead: once a world is shown, the pictures of the worlds it can lead to (their
    // layouts not built yet, every world background, what SetPreloadAhead gave) are
    // requested from the picture decoder, one layout a frame, so the next switch only uploads.
    // Started by End() after the fade; a new switch starts it afresh.
    void PreloadAhead(int screen);
    // What is still queued (tests).
    size_t preload_ahead_pending() const { return preload_queue_.size(); }

    // Stops and empties the current world and drops it (tear-down).
    void Clear();

    // Called by a retired world once it is emptied.
    void DropRetired(MXSceneWorld* world);

private:
    MXSceneManager() = default;
    void GoToScreen(int screen, const char* what);
    void PreloadAheadStep();

    int screen_ = SCREEN_NONE;
    int previous_screen_ = SCREEN_NONE;  // the world before screen_
    float fade_duration_ = 1.0f;
    std::vector<Callback> preload_queue_;  // decode-ahead requests, one a frame
    engine::RefPtr<MXSceneWorld> scene_;
    engine::RefPtr<MXSceneWorld> next_scene_;
    // Replaced worlds until they are emptied one fade later.
    std::vector<engine::RefPtr<MXSceneWorld>> retiring_;
    Callback minigame_first_callback_;
    Callback minigame_second_callback_;
    bool minigame_result_pending_ = false;
};
