// What the world scenes need from a few screens, as small interfaces those screens implement
// beside MXLayoutLogic:
//
//     class MXMessageBoxScreen : public MXLayoutLogic, public MXMessageBoxApi { ... };
//
// The world reaches them with `layout->logic_cast<MXMessageBoxApi>()`, so the framework does not
// depend on the screens, and a screen missing (or of another class) is an assertion line and a
// skipped step. Also the hooks the salon lends the mini games.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Scene;
}

// Layout 10: the game's modal dialog (the back key presses its default button).
class MXMessageBoxApi {
public:
    virtual bool IsShowMsg() const = 0;
    // The no button when it shows, else ok or yes; nothing without a button.
    virtual void HandleDefaultBtn() = 0;
    virtual void ShowMsgWithYN(const std::string& text, std::function<void()> on_yes, std::function<void()> on_no) = 0;

protected:
    ~MXMessageBoxApi() = default;
};

// Layout 8: the photo screen (the back key closes it).
class MXSnapshotApi {
public:
    virtual bool IsShowSnapShot() const = 0;
    virtual void HideSnapshotWithAction() = 0;

protected:
    ~MXSnapshotApi() = default;
};

// Layout 11: the menu frame. The one way from play back to the home page, with the play
// buttons hidden on the way: the menu's home button and the back key's "yes" both take it.
class MXMenuFrameApi {
public:
    virtual void LeavePlayForHomePage() = 0;

protected:
    ~MXMenuFrameApi() = default;
};

// Layout 4: room select (the back key takes its back step).
class MXRoomSelectApi {
public:
    virtual void HandleBack() = 0;

protected:
    ~MXRoomSelectApi() = default;
};

// The salon's side of the mini-game toolkit, bound by MXSceneManager::EnterMiniGame. Empty
// entries are hooks the salon leaves unset (queries answer false, operations do nothing).
struct MXMiniGameHooks {
    std::function<bool()> isSoundEnabled;
    std::function<bool()> isNativeAdLoaded;
    std::function<void(const engine::Rect&)> showNativeAd;
    std::function<void()> hideNativeAd;
    std::function<void()> showLoadingNativeAd;
    std::function<bool()> isPopAdLoaded;
    std::function<void()> showPop1;
    std::function<void()> showPop2;
    std::function<void()> showPop2AndConfirm;  // the step after showPop2
    std::function<void()> showNormalPopAd;
    std::function<void()> hidePopAd;
    std::function<void()> showBannerAd;
    std::function<void()> hideBannerAd;
    std::function<bool()> isRejectPopAndNative;
    std::function<bool()> isShowRandomPopAvailable;
    // The code a mini game leaves with (1 won, 0 closed after playing, 2 closed at once).
    std::function<void(int)> result;
};

// Posted on engine::NotificationCenter when the application goes to the background (screens
// pushed over the worlds, such as the mini games, pause themselves on it).
inline constexpr char kAppEnterBackgroundNotification[] = "APP_ENTER_BACKGROUND";

// Installs the hooks in the mini-game toolkit (replacing earlier ones, `result` as its result
// callback) and returns the hub scene to push over the world; null when there is none.
using MXMiniGameLauncher = std::function<engine::Scene*(const MXMiniGameHooks&)>;
