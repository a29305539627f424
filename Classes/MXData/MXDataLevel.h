// MXDataLevel: the game's bridge to the host (advertising, rating, sharing, the photo gallery,
// the exit flow), and the small flows that hang on it: the online reward that comes every 120
// seconds, the pacing of pop-ups in the mini games, and the video, gift and exit requests.
//
// Host calls go through engine::HostBridge, looked up by name and signature at every call
// (MXData/MXHostMethods.h). A host without a method lacks that service: the call is skipped,
// the neutral result (false, "") is returned and the trace line says "isHaved = false". The
// host's three completions ("watchVideoComplete", "handleGiftComplete", "gameExitComplete")
// may arrive on any thread; each hops to the main thread before it touches the game.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

template <class T>
class MXServiceLife;

class MXDataLevel : public engine::Ref {
public:
    using Callback = std::function<void()>;

    // Posted (no object) when the host reports a watched video; the reward pop-up pays it.
    static constexpr char kRewardNotification[] = "reward";
    // The key of the 1-second online-reward timer on the engine scheduler.
    static constexpr char kTickRewardKey[] = "MXDataLevel::TickReward";
    static constexpr int kOnlineRewardInterval = 120;  // seconds between two online rewards
    static constexpr float kPopAdTimerStart = 200.0f;  // the pacing timer at start and saturated
    static constexpr float kPopAdTimerCap = 180.0f;    // beyond this the timer saturates
    static constexpr float kPopAdWait = 60.0f;         // a pop-up is allowed after more than this

    static void createInstance();
    // Created on first use; after deleteInstance() an inert stand-in (see MXServiceLife.h).
    static MXDataLevel& sharedInstance();
    static void deleteInstance();
    // The live instance or null; never creates one.
    static MXDataLevel* peekInstance();

    ~MXDataLevel() override;

    // ---- Host services (no state of their own) ----------------------------------------------
    // Asks the host to publish a picture written at `path` to the photo gallery: true when it is
    // there. A host that answers (Z) is believed; one that reports nothing (V) is taken at its
    // word; without either, or for an unusable path, nothing is published (false).
    static bool FlushCapturePicture(const std::string& path);
    // Where to save a picture: a path the host gives, or "" when it gives none or an unusable one.
    static std::string GetCaptureImgPath();
    // An absolute path, without ".." parts, ending in ".png".
    static bool IsUsableCapturePath(const std::string& path);
    static void Share();
    static void Comment();
    static void HideBannerAD();
    static void ShowPopADBegin(bool flag);  // the flag is not used
    static void ShowPopADEnd(bool flag);    // the flag is not used
    static bool HasIconAD();
    // Sends the icon advert's place to the host: `rect` (design units) grows about its centre by
    // the larger resolution scale, in place; the host gets it in frame pixels.
    static void ShowIconAD(engine::Rect& rect);
    // Where ShowIconAD takes the resolution scale (x, y) from. The screen fitting above this
    // layer (MXScene/FitResolution) installs itself at start-up, so the data layer names nothing
    // of the scenes; none installed: (1, 1).
    using ResolutionScaleSource = std::function<std::pair<float, float>()>;
    static void SetResolutionScaleSource(ResolutionScaleSource source);
    static void HideIconAD();
    static void ClickIconAd();  // only when the host has an icon advert
    static bool IsNativeWithPop();
    static void HideNativeAd();
    static void InitGameScreenSize(const engine::Size& size);
    static bool getIsShowADTip();
    static bool getIsShowRate();
    static bool getisShowJiLi();
    static bool getisIncludeAd();
    static bool hasAwardVideoAd();
    static bool hasAwardINTERSTITIALAd();
    static void ExitADComplte();

    // ---- Requests with a completion -----------------------------------------------------------
    // Both callbacks are kept (replacing earlier ones) but never run: the reward reaches the game
    // through the "reward" notification.
    void PlayVideoAD(Callback success, Callback failure);
    // `callback` is kept as the video success callback; `second` is not used.
    void ShowGift(Callback callback, Callback second);
    // `onExit` runs when the host reports that its exit flow is done, or at once when the host
    // has no exit flow; it runs once.
    void ExitAD(Callback onExit);
    // What the gift's completion runs once (nothing by default).
    void SetGiftCompletion(Callback callback) { gift_completion_ = std::move(callback); }

    // The completions themselves, on the main thread.
    static void OnWatchVideoComplete();
    void OnHandleGiftComplete();
    void OnGameExitComplete();

    // ---- Online reward --------------------------------------------------------------------------
    void ResetOnlineRewardComingSecond() { reward_interval_ = kOnlineRewardInterval; }
    // Recomputes the time left from the stored stamp (done at construction).
    void ReadOnlineRewardInfo();
    void SaveOnlineRewardInfo();
    // Every second on the engine scheduler.
    void TickReward(float dt);
    bool IsOnlineRewardComing() const { return reward_remaining_ <= 0; }
    // "mm:ss" of the time left.
    std::string GetOnlineRewardComingTime() const;
    // Collects the reward when it is available, then runs `callback`.
    void GetOnlineReward(const Callback& callback);
    bool GetOnlineReward_func();
    float online_reward_remaining() const { return reward_remaining_; }
    const std::string& online_reward_stamp() const { return reward_stamp_; }

    // ---- Pop-up pacing (mini games) -------------------------------------------------------------
    // Every frame, after the state machines.
    void Tick(float dt);
    bool CheckPopAdShow();
    bool can_pop_ad_show() const { return pop_ad_ready_; }
    void ResetPopAdLimit();
    float pop_ad_timer() const { return pop_ad_timer_; }

private:
    friend class MXServiceLife<MXDataLevel>;
    explicit MXDataLevel(bool live);

    Callback gift_completion_;
    Callback video_success_;
    Callback video_failure_;
    Callback exit_callback_;
    float pop_ad_timer_ = kPopAdTimerStart;
    int pop_ad_count_ = 0;
    bool pop_ad_ready_ = false;
    float reward_remaining_ = 0;
    std::string reward_stamp_;
    int reward_interval_ = kOnlineRewardInterval;
    bool live_;

    static MXDataLevel* _currInstance;
};

// Trace lines of the bridge (debug log); %s is "true" or "false": whether the host had the method.
namespace MXBridgeTrace {
inline constexpr char kAndroidTag[] = "_ANDROID_TAG_";
inline constexpr char kHasIconAD[] = "---HasIconAD isHaved = %s";
inline constexpr char kShowIconAD[] = "--------ShowIconAD isHaved = %s";
inline constexpr char kShowIconADRect[] = "--------ShowIconAD--real_rect-- %s = %g";
inline constexpr char kHideIconAD[] = "HideIconAD isHaved = %s";
inline constexpr char kClickIconAd[] = "---ClickIconAd isHaved = %s";
inline constexpr char kIsNativeWithPop[] = "----IsNativeWithPop isHaved = %s";
inline constexpr char kHideNativeAd[] = "---HideNativeAd isHaved = %s";
inline constexpr char kShowPopADBegin[] = "---ShowPopADBegin isHaved = %s";
inline constexpr char kShowPopADEnd[] = "---ShowPopADEnd isHaved = %s";
inline constexpr char kInitGameScreenSize[] = "---InitGameScreenSize isHaved = %s";
inline constexpr char kPlayVideoAD[] = "---playVideoAD isHaved = %s";
inline constexpr char kFlushCapturePicture[] = "FlushCapturePicture isHaved = %s";
inline constexpr char kFlushCapturePictureEnd[] = "FlushCapturePicture isHaved = %s, end";
inline constexpr char kExitAD[] = "%s--ExitAD isHaved = %s";
inline constexpr char kExitADComplte[] = "%s--ExitADComplte isHaved = %s";
inline constexpr char kShowGift[] = "%s--ShowGift isHaved = %s";
inline constexpr char kCheckPopAdShow[] = "---CheckPopAdShow  = %s";
inline constexpr char kVideoReward[] = "reward--------11111111111111";
}  // namespace MXBridgeTrace
