/*
 * Passes the game's requests to the host application through engine::HostBridge and keeps two
 * clocks: the online reward's countdown and the wait between pop-up adverts. Requests go out
 * through the small Call helpers, and answers that come later arrive as registered callbacks,
 * which are moved to the main thread before they act. The reward's state is a saved stamp plus the
 * seconds remaining: read at construction, counted down by a one-second timer and started afresh
 * on collection. The pop-up clock advances only when Tick is called.
 */
#include "MXData/MXDataLevel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "MXData/MXHostMethods.h"
#include "MXData/MXSaveManage.h"
#include "MXData/MXServiceLife.h"
#include "MXData/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostBridge.h"

namespace {

constexpr size_t kStampDigits = 13;

const char* YesNo(bool b) { return b ? "true" : "false"; }

// The result keeps apart whether the host had the method (`found`) and what it returned (`value`,
// a variant), so a caller can tell a missing method from an answer of false.
engine::HostBridge::Result Call(const MXHostMethod& m, const engine::HostArgs& args = {}) {
    return engine::HostBridge::shared().call(m.name, m.signature, args);
}

// Calls a void method; whether the host had it.
bool CallVoid(const MXHostMethod& m, const engine::HostArgs& args = {}) { return Call(m, args).found; }

// False covers three cases: the host lacks the method, it answered with another type, or it really
// said false. Pass `found` to tell the first case from the others.
bool CallBool(const MXHostMethod& m, bool* found = nullptr) {
    auto r = Call(m);
    if (found) *found = r.found;
    const bool* b = std::get_if<bool>(&r.value);
    return b && *b;
}

// With the lookup's trace line.
bool CallBoolTraced(const MXHostMethod& m, const char* trace) {
    bool found = false;
    const bool answer = CallBool(m, &found);
    engine::Log::debug(trace, YesNo(found));
    return answer;
}

// As with CallBool, a missing method and an answer of another type both read as the neutral value,
// here the empty string.
std::string CallString(const MXHostMethod& m) {
    auto r = Call(m);
    const std::string* s = std::get_if<std::string>(&r.value);
    return s ? *s : std::string();
}

// "05", "35", "00" for negative parts.
std::string TwoDigits(int n) {
    if (n < 0) return "00";
    if (n < 10) return "0" + std::to_string(n);
    return std::to_string(n);
}

// Checks the form only, not whether the digits make a real date. The lambda takes unsigned char
// because isdigit is undefined for the negative values a plain char can hold.
bool IsStamp(const std::string& s) {
    return s.size() == kStampDigits &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

void OnMainThread(std::function<void()> fn) {
    engine::Director::getInstance().getScheduler().performFunctionInMainThread(std::move(fn));
}

// The host's completions. The functions are the game's for as long as the process lives; what
// they do depends on the bridge that exists when they reach the main thread.
void RegisterHostCallbacks() {
    auto& bridge = engine::HostBridge::shared();
    // This completion needs no instance, so it is queued directly. The two below look the bridge
    // up inside the queued function, not when the host calls, because the bridge may be deleted
    // while the function waits its turn.
    bridge.registerNative(MXHost::kWatchVideoComplete, [] { OnMainThread(&MXDataLevel::OnWatchVideoComplete); });
    bridge.registerNative(MXHost::kHandleGiftComplete, [] {
        OnMainThread([] {
            if (MXDataLevel* level = MXDataLevel::peekInstance()) level->OnHandleGiftComplete();
            else engine::Log::debug("handleGiftComplete: no host bridge any more; ignored");
        });
    });
    bridge.registerNative(MXHost::kGameExitComplete, [] {
        OnMainThread([] {
            if (MXDataLevel* level = MXDataLevel::peekInstance()) level->OnGameExitComplete();
            else engine::Log::debug("gameExitComplete: no host bridge any more; ignored");
        });
    });
}

}  // namespace

MXDataLevel* MXDataLevel::_currInstance = nullptr;

void MXDataLevel::createInstance() { MXServiceLife<MXDataLevel>::Create(_currInstance); }
MXDataLevel& MXDataLevel::sharedInstance() { return MXServiceLife<MXDataLevel>::Shared(_currInstance, "MXDataLevel"); }
void MXDataLevel::deleteInstance() { MXServiceLife<MXDataLevel>::Delete(_currInstance); }
// Null when there is no bridge, which is why the queued completions use it and test the result.
MXDataLevel* MXDataLevel::peekInstance() { return _currInstance; }

// An instance that is not live stops here: it registers no callbacks, reads no stamp and starts no
// timer. For a live one the stamp is read before the timer is scheduled, so the first tick already
// counts from the restored value.
MXDataLevel::MXDataLevel(bool live) : live_(live) {
    if (!live_) return;
    RegisterHostCallbacks();
    ReadOnlineRewardInfo();
    engine::Director::getInstance().getScheduler().schedule([this](float dt) { TickReward(dt); }, this, 1.0f, false,
                                                            kTickRewardKey);
}

// The scheduled function captures `this`, so the key and target here must stay the same pair that
// the constructor gave to schedule.
MXDataLevel::~MXDataLevel() {
    // The 1-second timer must not outlive the bridge.
    if (engine::Director* director = engine::Director::peekInstance())
        director->getScheduler().unschedule(kTickRewardKey, this);
}

// ---- Host services ----------------------------------------------------------------------------

bool MXDataLevel::IsUsableCapturePath(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    const std::string ext = ".png";
    // The comparison is case-sensitive, and the size test comes first so that the subtraction
    // cannot wrap around on a short path.
    if (path.size() <= ext.size() || path.compare(path.size() - ext.size(), ext.size(), ext) != 0) return false;
    // Walks the path segment by segment and refuses one that is exactly "..": "/a/../b.png" yields
    // "", "a" and then "..", and fails, while "/a..b.png" passes. After the last segment `from`
    // becomes size + 1, which ends the loop.
    size_t from = 0;
    while (from <= path.size()) {
        size_t to = path.find('/', from);
        if (to == std::string::npos) to = path.size();
        if (path.compare(from, to - from, "..") == 0) return false;
        from = to + 1;
    }
    return true;
}

bool MXDataLevel::FlushCapturePicture(const std::string& path) {
    if (!IsUsableCapturePath(path)) {
        engine::Log::error("FlushCapturePicture: \"%s\" is not a usable picture path; nothing published", path.c_str());
        return false;
    }
    bool found = false, saved = false;
    // This method reports whether the picture was saved, so `found` and `saved` can differ; an
    // answer that is not a bool counts as not saved.
    const auto answered = Call(MXHost::kPublishCapturePicture, {path});
    if (answered.found) {
        found = true;
        const bool* b = std::get_if<bool>(&answered.value);
        saved = b && *b;
    } else {
        // The fallback's answer is not looked at, so its mere presence counts as success. With
        // neither method both flags stay false, and the error line below, meant for a host that
        // tried and failed, is not written.
        found = saved = CallVoid(MXHost::kFlushCameraEnviroment, {path});
    }
    engine::Log::debug(MXBridgeTrace::kFlushCapturePicture, YesNo(found));
    engine::Log::debug(MXBridgeTrace::kFlushCapturePictureEnd, YesNo(found));
    if (found && !saved) engine::Log::error("FlushCapturePicture: the host could not save \"%s\"", path.c_str());
    return saved;
}

std::string MXDataLevel::GetCaptureImgPath() {
    std::string path = CallString(MXHost::kGetCaptureImgPath);
    // An empty path passes through without an error line. An unusable one is logged and becomes
    // empty too, so callers have just one failure value to test.
    if (path.empty() || IsUsableCapturePath(path)) return path;
    engine::Log::error("GetCaptureImgPath: the host gave \"%s\", not a usable picture path; nothing is saved",
                       path.c_str());
    return {};
}

void MXDataLevel::Share() { CallVoid(MXHost::kShare); }
void MXDataLevel::Comment() { CallVoid(MXHost::kComment); }
void MXDataLevel::HideBannerAD() { CallVoid(MXHost::kHideBannerAD); }

void MXDataLevel::ShowPopADBegin(bool) {
    engine::Log::debug(MXBridgeTrace::kShowPopADBegin, YesNo(CallVoid(MXHost::kShowPopAdBegin)));
}

void MXDataLevel::ShowPopADEnd(bool) {
    engine::Log::debug(MXBridgeTrace::kShowPopADEnd, YesNo(CallVoid(MXHost::kShowPopAdEnd)));
}

bool MXDataLevel::HasIconAD() { return CallBoolTraced(MXHost::kHasIconAD, MXBridgeTrace::kHasIconAD); }

namespace {
// Held in a function-local static, so it is built at first use and belongs to no single instance.
MXDataLevel::ResolutionScaleSource& ScaleSource() {
    static MXDataLevel::ResolutionScaleSource source;
    return source;
}
}  // namespace

void MXDataLevel::SetResolutionScaleSource(ResolutionScaleSource source) { ScaleSource() = std::move(source); }

// The caller's rect is changed in place: it comes back enlarged or shrunk about its centre, still
// in design units. Without an icon advert it is left untouched.
void MXDataLevel::ShowIconAD(engine::Rect& rect) {
    if (!HasIconAD()) return;
    const auto [sx, sy] = ScaleSource() ? ScaleSource()() : std::pair<float, float>(1, 1);
    // One factor, the larger, serves both axes, so the proportions hold. With scales 1.5 and 1.2,
    // a 200x100 rect at (100, 100) keeps its centre (200, 150) and becomes 300x150 at (50, 75).
    const float s = sx > sy ? sx : sy;
    const float cx = rect.origin.x + rect.size.width / 2, cy = rect.origin.y + rect.size.height / 2;
    rect.size.width *= s;
    rect.size.height *= s;
    rect.origin.x = cx - rect.size.width / 2;
    rect.origin.y = cy - rect.size.height / 2;

    float vx = 1, vy = 1;
    if (engine::GLView* view = engine::Director::getInstance().getOpenGLView()) {
        vx = view->getScaleX();
        vy = view->getScaleY();
    } else {
        engine::Log::error("ShowIconAD: no view; sending design units as pixels");
    }
    // The conversion to view pixels uses local values, so the rect handed back does not include
    // the view's scale.
    const float px = rect.origin.x * vx, py = rect.origin.y * vy;
    const float pw = rect.size.width * vx, ph = rect.size.height * vy;
    engine::Log::debug(MXBridgeTrace::kShowIconADRect, "x", px);
    engine::Log::debug(MXBridgeTrace::kShowIconADRect, "y", py);
    engine::Log::debug(MXBridgeTrace::kShowIconADRect, "w", pw);
    engine::Log::debug(MXBridgeTrace::kShowIconADRect, "h", ph);
    // Truncated toward zero, as the host expects whole pixels.
    const bool found = CallVoid(MXHost::kShowIconAD, {static_cast<int>(std::trunc(px)), static_cast<int>(std::trunc(py)),
                                                      static_cast<int>(std::trunc(pw)), static_cast<int>(std::trunc(ph))});
    engine::Log::debug(MXBridgeTrace::kShowIconAD, YesNo(found));
}

void MXDataLevel::HideIconAD() { engine::Log::debug(MXBridgeTrace::kHideIconAD, YesNo(CallVoid(MXHost::kHideIconAD))); }

void MXDataLevel::ClickIconAd() {
    if (!HasIconAD()) return;
    engine::Log::debug(MXBridgeTrace::kClickIconAd, YesNo(CallVoid(MXHost::kIconAdClick)));
}

bool MXDataLevel::IsNativeWithPop() {
    return CallBoolTraced(MXHost::kIsNativeWithPop, MXBridgeTrace::kIsNativeWithPop);
}

void MXDataLevel::HideNativeAd() {
    engine::Log::debug(MXBridgeTrace::kHideNativeAd, YesNo(CallVoid(MXHost::kHideNativeAd)));
}

void MXDataLevel::InitGameScreenSize(const engine::Size& size) {
    const bool found = CallVoid(MXHost::kSetGameScreenSize, {static_cast<int>(size.width), static_cast<int>(size.height)});
    engine::Log::debug(MXBridgeTrace::kInitGameScreenSize, YesNo(found));
}

// These questions go to the host on every call and nothing is cached, so an answer can change
// between two calls. A host without the method reads as false.
bool MXDataLevel::getIsShowADTip() { return CallBool(MXHost::kIsShowAdTip); }
bool MXDataLevel::getIsShowRate() { return CallBool(MXHost::kIsShowRate); }
bool MXDataLevel::getisShowJiLi() { return CallBool(MXHost::kIsShowJiLi); }
bool MXDataLevel::getisIncludeAd() { return CallBool(MXHost::kIsIncludeAd); }
bool MXDataLevel::hasAwardVideoAd() { return CallBool(MXHost::kHasAwardVideoAd); }
bool MXDataLevel::hasAwardINTERSTITIALAd() { return CallBool(MXHost::kHasAwardINTERSTITIALAd); }

void MXDataLevel::ExitADComplte() {
    const bool found = CallVoid(MXHost::kExitADComplete);
    engine::Log::debug(MXBridgeTrace::kExitADComplte, MXBridgeTrace::kAndroidTag, YesNo(found));
}

// ---- Requests and completions -----------------------------------------------------------------

void MXDataLevel::PlayVideoAD(Callback success, Callback failure) {
    video_success_ = std::move(success);
    video_failure_ = std::move(failure);
    engine::Log::debug(MXBridgeTrace::kPlayVideoAD, YesNo(CallVoid(MXHost::kPlayVideoAD)));
}

void MXDataLevel::ShowGift(Callback callback, Callback) {
    video_success_ = std::move(callback);
    const bool found = CallVoid(MXHost::kShowGift);
    engine::Log::debug(MXBridgeTrace::kShowGift, MXBridgeTrace::kAndroidTag, YesNo(found));
}

void MXDataLevel::ExitAD(Callback onExit) {
    // Stored before the host is asked, because without an exit flow the callback runs before
    // ExitAD returns. Otherwise it waits for the host's completion.
    exit_callback_ = std::move(onExit);
    const bool found = CallVoid(MXHost::kExitAD);
    engine::Log::debug(MXBridgeTrace::kExitAD, MXBridgeTrace::kAndroidTag, YesNo(found));
    // A host without an exit flow would never report back: go on at once.
    if (!found) OnGameExitComplete();
}

void MXDataLevel::OnWatchVideoComplete() {
    engine::Log::debug("%s", MXBridgeTrace::kVideoReward);
    // The reward is only announced here; paying it is up to the observers of this notification.
    engine::NotificationCenter::shared().postNotification(kRewardNotification);
}

void MXDataLevel::OnHandleGiftComplete() {
    // The member is emptied before the callback runs, so it runs once and may set a new one. The
    // pop-up wait starts over afterwards even if no callback was set.
    if (Callback done = std::exchange(gift_completion_, nullptr)) done();
    ResetPopAdLimit();
}

void MXDataLevel::OnGameExitComplete() {
    // Cleared before it runs: it runs once, and it may ask for another exit.
    if (Callback onExit = std::exchange(exit_callback_, nullptr)) onExit();
}

// ---- Online reward ----------------------------------------------------------------------------

void MXDataLevel::ReadOnlineRewardInfo() {
    ResetOnlineRewardComingSecond();
    reward_stamp_ = MXSaveManage::sharedInstance().getStringForKey(MXSaveKey::ONLINE_REWARD_INFO,
                                                                   MXSaveDefault::ONLINE_REWARD_INFO);
    if (!reward_stamp_.empty() && !IsStamp(reward_stamp_)) {
        engine::Log::error("MXDataLevel: online reward stamp \"%s\" is not a 13-digit stamp; read as never collected",
                           reward_stamp_.c_str());
        reward_stamp_.clear();
    }
    // Never collected, or an unreadable stamp cleared above: the reward is due at once. The saved
    // text itself is left as it was until the next collection.
    if (reward_stamp_.empty()) {
        reward_remaining_ = 0;
        return;
    }
    const int elapsed = Utils::getSecondDistanceDate(reward_stamp_, 0);
    // With an interval of 300 s, 120 s elapsed leaves 180 and 400 s leaves 0. A negative distance,
    // such as -50, gives the full 300, so a stamp in the future cannot stretch the wait beyond one
    // interval.
    if (elapsed < 0) reward_remaining_ = static_cast<float>(reward_interval_);  // the clock was set back
    else reward_remaining_ = elapsed > reward_interval_ ? 0.0f : static_cast<float>(reward_interval_ - elapsed);
}

void MXDataLevel::SaveOnlineRewardInfo() {
    MXSaveManage::sharedInstance().setStringForKey(MXSaveKey::ONLINE_REWARD_INFO, reward_stamp_);
}

void MXDataLevel::TickReward(float dt) {
    // Holds the countdown at 0 once the reward is there. A long step can still take it below 0
    // until the next tick, and TwoDigits then shows "00" for the negative parts.
    if (IsOnlineRewardComing()) reward_remaining_ = 0;
    else reward_remaining_ -= dt;
}

std::string MXDataLevel::GetOnlineRewardComingTime() const {
    // Fractions are cut and whole hours dropped: 3725.8 s becomes 3725, leaves 125 and reads
    // "02:05".
    const int t = static_cast<int>(reward_remaining_);
    const int r = t % 3600;
    return TwoDigits(r / 60) + ":" + TwoDigits(r % 60);
}

bool MXDataLevel::GetOnlineReward_func() {
    // A refused call changes neither the stamp nor the countdown.
    if (!IsOnlineRewardComing()) return false;
    // Stamp, save and countdown change together, so that a later ReadOnlineRewardInfo works from
    // the same moment as the running timer.
    reward_stamp_ = Utils::getSystemTimeFormatForDay();
    SaveOnlineRewardInfo();
    reward_remaining_ = static_cast<float>(reward_interval_);
    return true;
}

void MXDataLevel::GetOnlineReward(const Callback& callback) {
    // The callback comes after the new stamp has been handed to the store, and is not run when the
    // reward was not yet due.
    if (GetOnlineReward_func() && callback) callback();
}

// ---- Pop-up pacing ----------------------------------------------------------------------------

void MXDataLevel::Tick(float dt) {
    pop_ad_timer_ += dt;
    // Keeps the clock bounded. Past the cap it goes back to kPopAdTimerStart, whereas
    // ResetPopAdLimit starts it from 0.
    if (pop_ad_timer_ > kPopAdTimerCap) pop_ad_timer_ = kPopAdTimerStart;
}

bool MXDataLevel::CheckPopAdShow() {
    // Worked out anew on each call, and exactly kPopAdWait is not yet enough. Asking does not
    // restart the wait; ResetPopAdLimit does.
    pop_ad_ready_ = pop_ad_timer_ > kPopAdWait;
    engine::Log::debug(MXBridgeTrace::kCheckPopAdShow, YesNo(pop_ad_ready_));
    return pop_ad_ready_;
}

void MXDataLevel::ResetPopAdLimit() {
    pop_ad_ready_ = false;
    pop_ad_count_ = 0;
    pop_ad_timer_ = 0;
}
