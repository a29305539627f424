/*
 * Keeps one world (MXSceneWorld) on screen and replaces it whole at each change of screen. A
 * switch runs through GoToScreen: Begin makes the new world, the running layouts are told to
 * close, WorldLayouts' ids are opened in the new one, and End makes it current and hands it to the
 * director. Once the fade is over, a queue worked off one entry a frame fetches pictures for the
 * worlds that may follow. Mini games are pushed over the current world, and their result comes
 * back through hooks to one of two stored callbacks. Replaced worlds stay referenced in retiring_
 * until DropRetired or Clear lets them go.
 */
#include "MXScene/MXSceneManager.h"

#include <algorithm>
#include <map>
#include <optional>

#include "MXData/MXDataLevel.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXStaticUIBackgroundTbl.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXSceneWorld.h"
#include "MXSound/MXSoundManage.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
// Holds the launcher in a function static, so it exists from the first use on whatever the order
// of static construction. It is empty until SetMiniGameLauncher fills it, which EnterMiniGame
// tests.
MXMiniGameLauncher& Launcher() {
    static MXMiniGameLauncher launcher;
    return launcher;
}
// SetPreloadAhead's entries: name -> (the world they decode ahead from, or SCREEN_NONE; what).
std::map<std::string, std::pair<int, MXSceneManager::Callback>>& PreloadsAhead() {
    // Keyed by name, so registering a name twice keeps the later entry, and PreloadAhead queues
    // the entries in name order.
    static std::map<std::string, std::pair<int, MXSceneManager::Callback>> preloads;
    return preloads;
}
// The two keys belong to one target, the manager, so the delayed start and the per-frame step can
// be cancelled separately; End and Clear cancel both.
constexpr const char* kPreloadAheadKey = "preload_ahead";    // the start, after the fade
constexpr const char* kPreloadStepKey = "preload_ahead_step";  // then one request a frame
// The background a play room shows.
int RoomBackground(int room_mode) {
    switch (room_mode) {
        case ROOM_MODE_SPA: return UI_BG_SPA;
        case ROOM_MODE_MAKEOVER: return UI_BG_MAKEOVER;
        case ROOM_MODE_DRESSUP: return UI_BG_DRESSUP;
        default: return UI_BG_NONE;
    }
}
// The worlds a world's buttons lead to (the loading world leads to the home page at start-up,
// to the play room picked when room select led to it).
std::vector<int> NextScreens(int screen, int previous) {
    switch (screen) {
        // Example: room select, then loading gives {SCREEN_PLAY}; loading with any other previous
        // screen, SCREEN_NONE included, gives {SCREEN_HOME_PAGE}.
        case SCREEN_LOADING: return {previous == SCREEN_ROOM_SELECT ? SCREEN_PLAY : SCREEN_HOME_PAGE};
        case SCREEN_HOME_PAGE: return {SCREEN_ROOM_SELECT};
        case SCREEN_ROOM_SELECT: return {SCREEN_PLAY, SCREEN_HOME_PAGE};
        case SCREEN_PLAY: return {SCREEN_ROOM_SELECT, SCREEN_HOME_PAGE};
        default: return {};
    }
}
}  // namespace

MXSceneManager& MXSceneManager::SharedSceneManager() {
    // Never deleted: worlds must not be released by static destructors after the director.
    static MXSceneManager* manager = new MXSceneManager();
    return *manager;
}

const char* MXSceneManager::ScreenName(int screen) {
    switch (screen) {
        case SCREEN_LOADING: return "loading";
        case SCREEN_HOME_PAGE: return "home_page";
        case SCREEN_ROOM_SELECT: return "room_select";
        case SCREEN_PLAY: return "play";
        default: return "none";
    }
}

const std::vector<ELayoutId>& MXSceneManager::WorldLayouts(int screen) {
    // The lists are static because references to them are returned. An unknown screen gets the
    // empty one, so its world would open with no layouts.
    static const std::vector<ELayoutId> none;
    static const std::vector<ELayoutId> loading = {LAYOUT_LOADING};
    static const std::vector<ELayoutId> home = {LAYOUT_GAME_BACKGROUND, LAYOUT_MENU_FRAME, LAYOUT_HOME_PAGE,
                                                LAYOUT_MESSAGE_BOX,     LAYOUT_LOADING,    LAYOUT_SHOP,
                                                LAYOUT_REWARD_MESS,     LAYOUT_MESSAGE_BUY, LAYOUT_SIGN,
                                                LAYOUT_BUY_SUCCESS,     LAYOUT_SNAPSHOT};
    static const std::vector<ELayoutId> room_select = {LAYOUT_GAME_BACKGROUND, LAYOUT_MENU_FRAME, LAYOUT_ROOM_SELECT,
                                                       LAYOUT_SNAPSHOT,        LAYOUT_MESSAGE_BOX, LAYOUT_LOADING,
                                                       LAYOUT_SHOP,            LAYOUT_REWARD_MESS, LAYOUT_MESSAGE_BUY,
                                                       LAYOUT_BUY_SUCCESS};
    static const std::vector<ELayoutId> play = {LAYOUT_GAME_BACKGROUND, LAYOUT_GAME_CONTENT, LAYOUT_GAME_MENU,
                                                LAYOUT_GAME_PASS,       LAYOUT_MENU_FRAME,   LAYOUT_SNAPSHOT,
                                                LAYOUT_MESSAGE_BOX,     LAYOUT_LOADING,      LAYOUT_SHOP,
                                                LAYOUT_REWARD_MESS,     LAYOUT_MESSAGE_BUY,  LAYOUT_BUY_SUCCESS};
    switch (screen) {
        case SCREEN_LOADING: return loading;
        case SCREEN_HOME_PAGE: return home;
        case SCREEN_ROOM_SELECT: return room_select;
        case SCREEN_PLAY: return play;
        default: return none;
    }
}

void MXSceneManager::GoToLoadingScreen() { GoToScreen(SCREEN_LOADING, "GoToLoadingScreen"); }
void MXSceneManager::GoToHomePageScreen() { GoToScreen(SCREEN_HOME_PAGE, "GoToHomePageScreen"); }
void MXSceneManager::GoToLevelSelectScreen() { GoToScreen(SCREEN_ROOM_SELECT, "GoToLevelSelectScreen"); }
void MXSceneManager::GoToGameScreen() { GoToScreen(SCREEN_PLAY, "GoToGameScreen"); }

// Refuses before anything is touched, so an ignored request leaves screen_, previous_screen_ and
// both worlds as they were. The order of the calls matters: CloseRunningLayouts speaks to scene_,
// which is still the old world, OpenLayout to next_scene_, and only End swaps them.
void MXSceneManager::GoToScreen(int screen, const char* what) {
    if (IsSwitching()) {
        Log::error(kSwitchIgnored, what);
        return;
    }
    // A frame that changed shape since the last switch is adopted now, for the world to come
    // (and for every built screen: the play screens keep their machines, only their nodes move).
    const Size old_design = FitResolution::SharedFitResolution().AdoptFrameSize();
    if (old_design.width > 0) MXLayoutManager::SharedLayoutManager().OnDesignSizeChanged(old_design);
    // Saved before screen_ is overwritten; NextScreens later needs it to tell where a loading
    // world leads.
    previous_screen_ = screen_;
    screen_ = screen;
    Begin();
    CloseRunningLayouts();
    for (ELayoutId id : WorldLayouts(screen)) OpenLayout(id);
    End();
}

bool MXSceneManager::IsSwitching() const {
    // next_scene_ is set only between Begin and End, so this catches a switch asked for while
    // another is being put together. After End the director's own transition or pending change
    // keeps the answer true.
    if (next_scene_) return true;
    Director* director = Director::peekInstance();
    return director && (director->isTransitioning() || director->hasPendingSceneChange());
}

void MXSceneManager::Begin() {
    // A result whose world is replaced never runs its callback.
    minigame_result_pending_ = false;
    MXSceneWorld* world = MXSceneWorld::create();
    world->set_game_layer_tag(kGameLayerTag);
    world->addChild(Layer::create(), 0, kGameLayerTag);
    next_scene_ = world;
}

void MXSceneManager::CloseRunningLayouts() {
    if (scene_) scene_->TranslateCloseAll();
}

// Works only between Begin and End; at other times there is no world to add to and the call does
// nothing. The layout is added before its HANDLE_OPEN record is queued.
void MXSceneManager::OpenLayout(ELayoutId id) {
    if (!next_scene_) return;
    next_scene_->AddLayout(id);
    next_scene_->AddTranslate(LayoutRecord(id, HANDLE_OPEN));
}

void MXSceneManager::End() {
    if (!next_scene_) return;
    // The new world is current before it enters, so what its layouts schedule runs on it.
    RefPtr<MXSceneWorld> old = std::move(scene_);
    scene_ = std::move(next_scene_);
    // Emptied explicitly, since IsSwitching would go on refusing every later switch while this is
    // set.
    next_scene_.reset();
    Director& director = Director::getInstance();
    // Once the new world shows (the fade is over), the next worlds' pictures decode meanwhile.
    director.getScheduler().unschedule(kPreloadAheadKey, this);
    // A quick second switch can come before the first world's preloading has started or finished.
    // Both timers and the queue go, so no leftover request competes with the new world's.
    director.getScheduler().unschedule(kPreloadStepKey, this);
    preload_queue_.clear();
    TextureCache::shared().cancelUploadsAhead();  // what the old world would have led to
    const int screen = screen_;
    // The wait counts from the switch: with a fade of 0.5 s, preloading would begin after 0.75 s.
    // The screen is captured by value, so the request stays tied to the world it was made for.
    director.getScheduler().scheduleOnce([this, screen](float) { PreloadAhead(screen); }, this, fade_duration_ + 0.25f,
                                         kPreloadAheadKey);
    // Only a change from one world to another fades. The first world replaces a foreign running
    // scene at once, or starts the director when nothing runs yet.
    if (old) {
        director.replaceSceneWithFade(scene_.get(), fade_duration_, Color3B::BLACK);
        // The old world must outlive the fade, so a reference is kept here. It is listed before
        // Retire is called, so a DropRetired from then on finds it.
        retiring_.push_back(old);
        old->Retire();
    } else if (director.getRunningScene()) {
        director.replaceScene(scene_.get());
    } else {
        director.runWithScene(scene_.get());
    }
}

// Releases the manager's reference, which may be the last one, so the caller must not count on the
// world afterwards. A world that is not listed, or was dropped before, changes nothing.
void MXSceneManager::DropRetired(MXSceneWorld* world) {
    auto it = std::find_if(retiring_.begin(), retiring_.end(), [world](const RefPtr<MXSceneWorld>& w) { return w.get() == world; });
    if (it != retiring_.end()) retiring_.erase(it);
}

// The same three ids are passed whatever world is current, though home and room select list only
// LAYOUT_MENU_FRAME of them. OpenTouchble must name the same ids, or a layout closed here would
// stay closed.
void MXSceneManager::CloseTouchble() {
    if (!scene_) return;
    for (ELayoutId id : {LAYOUT_GAME_CONTENT, LAYOUT_GAME_MENU, LAYOUT_MENU_FRAME}) scene_->SetUiTouchble(id, false);
}

void MXSceneManager::OpenTouchble() {
    if (!scene_) return;
    for (ELayoutId id : {LAYOUT_GAME_CONTENT, LAYOUT_GAME_MENU, LAYOUT_MENU_FRAME}) scene_->SetUiTouchble(id, true);
}

void MXSceneManager::SetMiniGameLauncher(MXMiniGameLauncher launcher) { Launcher() = std::move(launcher); }

// The hooks capture nothing and look the singletons up when called, so they hold no pointer to a
// world that could go away. The empty ones still have to be set, since calling an empty
// std::function throws.
MXMiniGameHooks MXSceneManager::MakeMiniGameHooks() {
    MXMiniGameHooks hooks;
    hooks.isSoundEnabled = [] { return MXSoundManage::sharedInstance().isSoundOn(); };
    hooks.isNativeAdLoaded = [] { return false; };
    hooks.showNativeAd = [](const Rect&) {};
    hooks.showLoadingNativeAd = [] {};
    hooks.hideNativeAd = [] { MXDataLevel::HideNativeAd(); };
    // The sense is turned round: true when IsNativeWithPop is false.
    hooks.isRejectPopAndNative = [] { return !MXDataLevel::IsNativeWithPop(); };
    hooks.showPop1 = [] { MXDataLevel::ShowPopADBegin(false); };
    hooks.showPop2 = [] { MXDataLevel::ShowPopADEnd(false); };
    hooks.showPop2AndConfirm = [] {
        MXDataLevel& level = MXDataLevel::sharedInstance();
        if (level.can_pop_ad_show()) level.ResetPopAdLimit();
    };
    hooks.showNormalPopAd = [] {};
    hooks.isShowRandomPopAvailable = [] { return MXDataLevel::sharedInstance().CheckPopAdShow(); };
    hooks.hidePopAd = [] {};
    hooks.showBannerAd = [] {};
    hooks.hideBannerAd = [] { MXDataLevel::HideBannerAD(); };
    hooks.result = [](int code) { MXSceneManager::SharedSceneManager().OnMiniGameResult(code); };
    return hooks;
}

// Both refusals come before the music stops and the callbacks are stored, so a refused entry
// changes nothing and runs neither callback.
void MXSceneManager::EnterMiniGame(Callback first, Callback second) {
    if (IsSwitching()) {
        Log::error(kSwitchIgnored, "EnterMiniGame");
        return;
    }
    if (!Launcher()) {
        Log::error("MXSceneManager::EnterMiniGame: the mini games are not available");
        return;
    }
    MXSoundManage::sharedInstance().stopMusic();
    minigame_first_callback_ = std::move(first);
    minigame_second_callback_ = std::move(second);
    Scene* hub = Launcher()(MakeMiniGameHooks());
    if (!hub) {
        Log::error("MXSceneManager::EnterMiniGame: the mini-game hub could not be built");
        return;
    }
    // Pushed, not replaced: the current world waits underneath, and scene_ and screen_ keep naming
    // it.
    Director::getInstance().pushScene(hub);
}

// The callback is put off through DelayTimeFunc instead of running inside the mini game's own
// call. Code 1 runs the first callback, 0 and 2 the second; another code, say 3, only clears the
// pending flag.
void MXSceneManager::OnMiniGameResult(int code) {
    minigame_result_pending_ = true;
    MXLayoutLogic::DelayTimeFunc(0, MXLayoutLogic::Callback([code] {
        MXSceneManager& manager = MXSceneManager::SharedSceneManager();
        // Cleared before the callback runs, so a callback that switches worlds finds the result
        // already dealt with.
        manager.minigame_result_pending_ = false;
        if (code == 1) {
            if (manager.minigame_first_callback_) manager.minigame_first_callback_();
        } else if (code == 0 || code == 2) {
            if (manager.minigame_second_callback_) manager.minigame_second_callback_();
        }
    }));
}

// Takes effect at the next PreloadAhead, not in a queue already built. An empty callback is
// accepted and skipped there, which makes it a way to switch a name off.
void MXSceneManager::SetPreloadAhead(const std::string& name, int screen, Callback preload) {
    PreloadsAhead()[name] = {screen, std::move(preload)};
}

// Only fills the queue and starts the per-frame step; the requests run on later frames in the
// order queued: the likely next background, the next worlds' layouts, all backgrounds, then the
// registered entries. From room select that is 12 layout entries for play and 11 for home, with
// shared layouts queued twice.
void MXSceneManager::PreloadAhead(int screen) {
    preload_queue_.clear();
    // Uploads ahead for the world before that it did not use go; this one asks afresh.
    TextureCache& cache = TextureCache::shared();
    cache.cancelUploadsAhead();
    cache.dropUnusedUploadsAhead();
    MXLayoutManager& layouts = MXLayoutManager::SharedLayoutManager();
    // previous_screen_ belongs to screen_, so it is used only when that is the screen asked about.
    const std::vector<int> next_screens = NextScreens(screen, screen == screen_ ? previous_screen_ : SCREEN_NONE);
    // The world most likely next is built on one frame: its background (shown a moment after)
    // and its layouts' pictures go up ahead, not only decode (most are in the atlases of
    // start-up; the level pass's and room select's are not).
    const int upload_for = screen == SCREEN_LOADING ? SCREEN_PLAY : screen == SCREEN_HOME_PAGE ? SCREEN_ROOM_SELECT : SCREEN_NONE;
    const int background = upload_for == SCREEN_ROOM_SELECT ? UI_BG_ROOM_SELECT
                           : upload_for == SCREEN_PLAY      ? RoomBackground(MXRuntimeInfo::SharedRuntimeInfo().room_mode())
                                                            : UI_BG_NONE;
    if (StaticUIBackground* row = MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl().static_ui_background(background))
        if (!row->background_file().empty()) {
            // Copied into the closure, because it runs frames later and should not depend on the
            // table's row.
            std::string file = row->background_file();
            preload_queue_.push_back([file] { TextureCache::shared().uploadAhead(file); });
        }
    for (int next : next_screens)
        for (ELayoutId id : WorldLayouts(next)) {
            const bool upload = next == upload_for;
            preload_queue_.push_back([&layouts, id, upload] {
                // The scope object exists only for the likely next world and lives to the end of
                // the closure, so it spans the PreloadPictures call below.
                std::optional<TextureCache::UploadAheadScope> uploading;
                if (upload) uploading.emplace();
                layouts.PreloadPictures(id);  // built layouts are skipped
            });
        }
    // The backgrounds are few and each world shows one of them (a play room its room's).
    for (const auto& [id, row] : MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl().static_ui_background_tbl())
        if (row && !row->background_file().empty()) {
            std::string file = row->background_file();
            preload_queue_.push_back([file] { TextureCache::shared().preloadImage(file); });
        }
    // The callback is copied, not moved, so the registry still has it for the next world.
    // SCREEN_NONE entries are queued for every world.
    for (const auto& [name, entry] : PreloadsAhead())
        if (entry.second && (entry.first == SCREEN_NONE || entry.first == screen)) preload_queue_.push_back(entry.second);
    Scheduler& scheduler = Director::getInstance().getScheduler();
    scheduler.unschedule(kPreloadStepKey, this);
    // Interval 0 means once a frame, which spreads the work instead of stalling one frame.
    if (!preload_queue_.empty()) scheduler.schedule([this](float) { PreloadAheadStep(); }, this, 0, false, kPreloadStepKey);
}

// Runs one request a call. The timer is removed on the frame after the last request, when the
// queue is found empty.
void MXSceneManager::PreloadAheadStep() {
    if (preload_queue_.empty()) {
        Director::getInstance().getScheduler().unschedule(kPreloadStepKey, this);
        return;
    }
    // Moved out and erased before it runs, so a request that refills or clears the queue cannot
    // destroy the closure being executed.
    Callback next = std::move(preload_queue_.front());
    preload_queue_.erase(preload_queue_.begin());
    next();
}

// Tears everything down, for use when no world is to follow. The director is only peeked at, as it
// may already be gone.
void MXSceneManager::Clear() {
    if (Director* director = Director::peekInstance()) {
        director->getScheduler().unschedule(kPreloadAheadKey, this);
        director->getScheduler().unschedule(kPreloadStepKey, this);
    }
    preload_queue_.clear();
    next_scene_.reset();
    // Loops over a copy: cleaning up a world may lead to DropRetired, which erases from retiring_
    // and would invalidate the loop. The copy's references also keep each world alive through its
    // own cleanup.
    for (const RefPtr<MXSceneWorld>& world : std::vector<RefPtr<MXSceneWorld>>(retiring_)) {
        world->stopAllActions();
        world->removeAllChildrenWithCleanup(true);
    }
    retiring_.clear();
    if (!scene_) return;
    // Taken out of scene_ before the cleanup, so code run by it finds no current world;
    // CloseTouchble, for one, then returns at once.
    RefPtr<MXSceneWorld> world = std::move(scene_);
    scene_.reset();
    world->stopAllActions();
    world->removeAllChildrenWithCleanup(true);
    screen_ = SCREEN_NONE;
    previous_screen_ = SCREEN_NONE;
}
