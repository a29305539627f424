// The host's services as the game looks them up (engine::HostBridge), and the game's callbacks
// the host calls. One list for both sides: the game calls these, a host registers them.
#pragma once

struct MXHostMethod {
    const char* name;
    const char* signature;
};

namespace MXHost {

// Host activity.
inline constexpr MXHostMethod kFlushCameraEnviroment{"flushCameraEnviroment", "(Ljava/lang/String;)V"};
// The same hand-over from a host that answers whether the photo reached the gallery; the game
// asks this one first, so it says "saved" only for a photo that was.
inline constexpr MXHostMethod kFlushCameraEnviromentSaved{"flushCameraEnviroment", "(Ljava/lang/String;)Z"};
inline constexpr MXHostMethod kGetCaptureImgPath{"getCaptureImgPath", "()Ljava/lang/String;"};
inline constexpr MXHostMethod kShare{"share", "()V"};
inline constexpr MXHostMethod kComment{"comment", "()V"};
inline constexpr MXHostMethod kHideBannerAD{"hideBannerAD", "()V"};
inline constexpr MXHostMethod kShowPopAdBegin{"showPopAdBegin", "()V"};
inline constexpr MXHostMethod kShowPopAdEnd{"showPopAdEnd", "()V"};
inline constexpr MXHostMethod kHasIconAD{"hasIconAD", "()Z"};
inline constexpr MXHostMethod kShowIconAD{"showIconAD", "(IIII)V"};
inline constexpr MXHostMethod kHideIconAD{"hideIconAD", "()V"};
inline constexpr MXHostMethod kIconAdClick{"iconAdClick", "()V"};
inline constexpr MXHostMethod kIsNativeWithPop{"isNativeWithPop", "()Z"};
inline constexpr MXHostMethod kHideNativeAd{"hideNativeAd", "()V"};
inline constexpr MXHostMethod kSetGameScreenSize{"setGameScreenSize", "(II)V"};
inline constexpr MXHostMethod kIsShowAdTip{"isShowAdTip", "()Z"};
inline constexpr MXHostMethod kIsShowRate{"isShowRate", "()Z"};
inline constexpr MXHostMethod kIsShowJiLi{"isShowJiLi", "()Z"};
inline constexpr MXHostMethod kIsIncludeAd{"isIncludeAd", "()Z"};
inline constexpr MXHostMethod kHasAwardVideoAd{"hasAwardVideoAd", "()Z"};
inline constexpr MXHostMethod kHasAwardINTERSTITIALAd{"hasAwardINTERSTITIALAd", "()Z"};
inline constexpr MXHostMethod kPlayVideoAD{"playVideoAD", "()V"};
inline constexpr MXHostMethod kShowGift{"showGift", "()V"};
inline constexpr MXHostMethod kExitAD{"exitAD", "()V"};
inline constexpr MXHostMethod kExitADComplete{"exitADComplete", "()V"};

// Install-attribution service: started with the application token and the environment, told
// when the application pauses and resumes.
inline constexpr MXHostMethod kAttributionStart{"attributionStart", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr MXHostMethod kAttributionPause{"attributionPause", "()V"};
inline constexpr MXHostMethod kAttributionResume{"attributionResume", "()V"};

// Native callbacks the host calls when a request it was given has finished.
inline constexpr char kWatchVideoComplete[] = "watchVideoComplete";
inline constexpr char kHandleGiftComplete[] = "handleGiftComplete";
inline constexpr char kGameExitComplete[] = "gameExitComplete";

}  // namespace MXHost
