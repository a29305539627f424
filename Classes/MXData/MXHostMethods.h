// The host's services as the game looks them up (engine::HostBridge), and the game's callbacks
// the host calls. One list for every side: the game calls these, each host fills them — the
// desktop program registers C++ functions under these names, a Java activity has static
// methods of these names and signatures (the JNI layer reaches them by what is written here),
// and a checking host can walk kActivityMethods to see that it has them all.
#pragma once

#include <cstddef>

struct MXHostMethod {
    const char* name;
    const char* signature;
};

// The host activity's static methods: X(constant, Java name, JNI signature). Adding a line here
// is all it takes for every host to see the method.
#define MX_HOST_ACTIVITY_METHODS(X)                                            \
    X(kFlushCameraEnviroment, "flushCameraEnviroment", "(Ljava/lang/String;)V") \
    X(kGetCaptureImgPath, "getCaptureImgPath", "()Ljava/lang/String;")           \
    X(kShare, "share", "()V")                                                   \
    X(kComment, "comment", "()V")                                               \
    X(kHideBannerAD, "hideBannerAD", "()V")                                     \
    X(kShowPopAdBegin, "showPopAdBegin", "()V")                                 \
    X(kShowPopAdEnd, "showPopAdEnd", "()V")                                     \
    X(kHasIconAD, "hasIconAD", "()Z")                                           \
    X(kShowIconAD, "showIconAD", "(IIII)V")                                     \
    X(kHideIconAD, "hideIconAD", "()V")                                         \
    X(kIconAdClick, "iconAdClick", "()V")                                       \
    X(kIsNativeWithPop, "isNativeWithPop", "()Z")                               \
    X(kHideNativeAd, "hideNativeAd", "()V")                                     \
    X(kSetGameScreenSize, "setGameScreenSize", "(II)V")                         \
    X(kIsShowAdTip, "isShowAdTip", "()Z")                                       \
    X(kIsShowRate, "isShowRate", "()Z")                                         \
    X(kIsShowJiLi, "isShowJiLi", "()Z")                                         \
    X(kIsIncludeAd, "isIncludeAd", "()Z")                                       \
    X(kHasAwardVideoAd, "hasAwardVideoAd", "()Z")                               \
    X(kHasAwardINTERSTITIALAd, "hasAwardINTERSTITIALAd", "()Z")                 \
    X(kPlayVideoAD, "playVideoAD", "()V")                                       \
    X(kShowGift, "showGift", "()V")                                             \
    X(kExitAD, "exitAD", "()V")                                                 \
    X(kExitADComplete, "exitADComplete", "()V")

namespace MXHost {

#define MX_HOST_METHOD_CONSTANT(constant, name, signature) inline constexpr MXHostMethod constant{name, signature};
MX_HOST_ACTIVITY_METHODS(MX_HOST_METHOD_CONSTANT)
#undef MX_HOST_METHOD_CONSTANT

// Every method of the activity, in the order above.
#define MX_HOST_METHOD_ENTRY(constant, name, signature) constant,
inline constexpr MXHostMethod kActivityMethods[] = {MX_HOST_ACTIVITY_METHODS(MX_HOST_METHOD_ENTRY)};
#undef MX_HOST_METHOD_ENTRY
inline constexpr std::size_t kActivityMethodCount = sizeof kActivityMethods / sizeof kActivityMethods[0];

// Optional, beside the activity's list: the photo hand-over from a host that can say whether the
// photo reached the gallery. The game asks it first and falls back to kFlushCameraEnviroment (a
// host that reports nothing is taken at its word), so it says "saved" only for a photo that is.
// A name of its own: Java cannot overload flushCameraEnviroment by its result alone.
inline constexpr MXHostMethod kPublishCapturePicture{"publishCapturePicture", "(Ljava/lang/String;)Z"};

// Install-attribution service (its own Java bridge on a phone, not the activity): started with
// the application token and the environment, told when the application pauses and resumes.
inline constexpr MXHostMethod kAttributionStart{"attributionStart", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr MXHostMethod kAttributionPause{"attributionPause", "()V"};
inline constexpr MXHostMethod kAttributionResume{"attributionResume", "()V"};

// Native callbacks the host calls when a request it was given has finished.
inline constexpr char kWatchVideoComplete[] = "watchVideoComplete";
inline constexpr char kHandleGiftComplete[] = "handleGiftComplete";
inline constexpr char kGameExitComplete[] = "gameExitComplete";
inline constexpr const char* kNativeCallbacks[] = {kWatchVideoComplete, kHandleGiftComplete, kGameExitComplete};

}  // namespace MXHost
