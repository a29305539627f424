/*
 * Answers the calls the game makes to its platform through HostBridge: photo capture and saving,
 * sharing, rating, adverts and attribution. installDesktopHostServices() registers the handlers,
 * and uninstallDesktopHostServices() takes back those it recorded; both work on one static state
 * that the handlers share. A photo goes from the staging path given out by GetCaptureImgPath,
 * through publishPhoto() into the pictures folder, and Share then picks up the published path.
 * Advert requests end in Complete(), which calls the game back at once or from a scheduler timer
 * while a cover hides the screen.
 */
#include "host/HostServices.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "MXData/MXHostMethods.h"
#include "MXData/MXSaveManage.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "host/DesktopFolders.h"

namespace fs = std::filesystem;
using engine::HostArgs;
using engine::HostBridge;
using engine::HostValue;

namespace {

constexpr char kCaptureFile[] = "velmora_capture.png";
// The leading dot hides the file while it is being written. publishPhoto() both creates and sweeps
// by this prefix, so finished photos must never start with it.
constexpr char kPhotoTempPrefix[] = ".Velmora-photo.tmp-";
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kAttributionTokenLength = 12;

// What the handlers share. `installed` holds only the registrations the bridge accepted, and
// uninstalling works from that list, so it must not be cleared before the methods are
// unregistered.
struct HostState {
    DesktopHostOptions options;
    std::vector<MXHostMethod> installed;
    std::string lastPhoto;
    std::string lastShared;
    DesktopAttribution attribution;
};

// Besides holding the data, the address of this one object is the scheduler target of the advert
// timers. It stays the same when an install assigns a fresh HostState over it, so timers can still
// be found and cancelled.
HostState& State() {
    static HostState state;
    return state;
}

// A missing argument or one of another type reads as the empty string, so handlers need no checks
// of their own. The reference points into `args` or at the static, and is good only while `args`
// lives.
const std::string& Text(const HostArgs& args, size_t i) {
    static const std::string empty;
    const std::string* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return s ? *s : empty;
}

// Same rule as Text(): a missing or non-int argument reads as 0.
int Int(const HostArgs& args, size_t i) {
    const int* v = i < args.size() ? std::get_if<int>(&args[i]) : nullptr;
    return v ? *v : 0;
}

// A method the bridge refuses is not recorded, so uninstalling does not unregister something that
// was never put there from here.
void Offer(const MXHostMethod& m, HostBridge::Method fn) {
    if (HostBridge::shared().registerMethod(m.name, m.signature, std::move(fn))) State().installed.push_back(m);
}

// The answer is fixed at registration; changing it takes a new install.
void OfferFlag(const MXHostMethod& m, bool answer) {
    Offer(m, [answer](const HostArgs&) { return HostValue(answer); });
}

// Only the pointer is captured, so `line` must outlive the registration; the callers pass string
// literals.
void OfferLog(const MXHostMethod& m, const char* line) {
    Offer(m, [line](const HostArgs&) {
        engine::Log::debug("host: %s", line);
        return HostValue{};
    });
}

// The demo's stand-in for a full-screen advert: a veil with a caption over everything, which
// takes every touch while it shows, so the game under it waits as it would on a phone.
class DemoAdCover {
public:
    void show() {
        // Shows are counted: two adverts of different kinds running together share one veil,
        // taking the count to 2, and it goes away only when the second one ends.
        if (count_++ > 0) return;
        engine::Director& director = engine::Director::getInstance();
        engine::Size win = director.getWinSize();
        engine::LayerColor* veil = engine::LayerColor::create(engine::Color4B(60, 30, 70, 230), win.width, win.height);
        std::string font = engine::FileUtils::shared().fullPathForFilename("fonts/handsean.TTF");
        // Without the font the veil goes up bare; the caption is optional, blocking the touches is
        // not.
        if (!font.empty())
            if (engine::Label* caption = engine::Label::createWithTTF("Advert (demo)", font, 48)) {
                caption->setPosition(win.width / 2, win.height / 2);
                veil->addChild(caption);
            }
        director.setNotificationNode(veil);
        listener_ = engine::EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(true);
        // Returning true claims the touch, and with swallowing on a claimed touch goes no further.
        listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        director.getEventDispatcher().addEventListenerWithFixedPriority(listener_.get(), -1000);
    }
    void hide() {
        // An extra hide with the count at 0 is ignored, so the count cannot go negative and upset
        // the next show.
        if (count_ == 0 || --count_ > 0) return;
        engine::Director* director = engine::Director::peekInstance();
        // At shutdown the director may already be gone, and then there is nothing to detach the
        // veil from.
        if (!director) return;
        director->getEventDispatcher().removeEventListener(listener_.get());
        listener_.reset();
        director->setNotificationNode(nullptr);
    }
    // Drops every outstanding show at once, for when the timers that would have called hide() have
    // been cancelled.
    void reset() { while (count_ > 0) hide(); }

private:
    int count_ = 0;
    // Kept so that hide() can remove the very listener that show() added.
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};

DemoAdCover& Cover() {
    static DemoAdCover cover;
    return cover;
}

// Reports a finished request to the game, at once or after the demo's wait (under the cover).
// A request of a kind already playing joins it: one cover and one completion for both, as a
// phone shows one advert however often it is asked while it plays.
void Complete(const char* native, float delay) {
    // With no wait the game's completion runs inside its own request, before that request returns.
    if (delay <= 0) {
        HostBridge::shared().callNative(native);
        return;
    }
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    // The completion's name is also the timer's key, so "the same kind" means the same callback to
    // the game. Returning before show() keeps the cover's count in step with the number of timers.
    if (scheduler.isScheduled(native, &State())) {
        engine::Log::debug("host: demo: %s already on its way", native);
        return;
    }
    Cover().show();
    scheduler.scheduleOnce(
        [native](float) {
            // The cover comes down first, so a completion that at once asks for another advert
            // starts from a clean count.
            Cover().hide();
            HostBridge::shared().callNative(native);
        },
        &State(), delay, native);
}

std::string CaptureDir() {
    const std::string& dir = State().options.captureDir;
    return dir.empty() ? engine::FileUtils::shared().getWritablePath() : dir;
}

// Made absolute and normalised because this path is handed to the game and may end up on the
// clipboard, where a relative path would mean little.
std::string StagedCapturePath() {
    std::error_code ec;
    fs::path dir = fs::absolute(CaptureDir(), ec);
    return (dir / kCaptureFile).lexically_normal().string();
}

std::string PicturesDir() {
    const std::string& dir = State().options.picturesDir;
    return dir.empty() ? desktopPicturesDir() : dir;
}

// Named by local time to the second, with a number from the second try on: three photos in one
// second end in the plain stamp, "-2" and "-3". The clock is read anew on each call, so the stamp
// can move on between tries.
std::string PhotoName(int n) {
    std::time_t t = static_cast<std::time_t>(engine::Clock::nowSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("Velmora-") + stamp;
    if (n > 1) name += "-" + std::to_string(n);
    return name + ".png";
}

// Hidden temporary files a killed save left in `dir`.
void RemoveStale(const std::string& dir, const std::string& prefix) {
    // With an error code the iterator does not throw: a folder that cannot be opened simply gives
    // an empty loop.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // rfind() from position 0 can match only at the start, which makes this a "starts with"
        // test.
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        std::error_code rm;
        if (fs::remove(entry.path(), rm)) engine::Log::debug("host: removed \"%s\", left by a save that did not finish", entry.path().c_str());
    }
}

// write() may take only part of the data: of 10 bytes it may accept 4, and the next turn offers
// the remaining 6. An interrupted call is retried, while a result of 0 counts as failure so the
// loop cannot spin. The final fsync() puts the data on disk before the file gets its photo name.
bool WriteAll(int fd, const std::vector<char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
}

// rename() that never replaces a file: -1 with EEXIST when `to` exists.
int RenameNoReplace(const char* from, const char* to) {
#ifdef __EMSCRIPTEN__
    // A web page's files are in its own memory and nobody else writes them: looking first is enough.
    struct stat st {};
    // lstat() does not follow links, so even a dangling symbolic link counts as a taken name.
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
#else
    // The kernel checks and renames in one step, leaving no gap in which another program could
    // create `to`.
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#endif
}

// ---- The services -----------------------------------------------------------------------------

HostValue GetCaptureImgPath(const HostArgs&) {
    // Only prepares the folder and names the file; no picture is written here. An empty string
    // tells the caller that the folder could not be made.
    std::error_code ec;
    const std::string path = StagedCapturePath();
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) {
        engine::Log::error("host: cannot create the capture folder for \"%s\": %s", path.c_str(), ec.message().c_str());
        return std::string();
    }
    // The prefix goes on past the capture's own name, so a finished capture from before is left in
    // place.
    RemoveStale(fs::path(path).parent_path().string(), fs::path(path).filename().string() + ".tmp-");
    return path;
}

// Whether the photo is in the pictures folder now (the game tells the child so only then).
HostValue FlushCameraEnviroment(const HostArgs& args) {
    const std::string published = publishPhoto(Text(args, 0), PicturesDir());
    if (!published.empty()) {
        State().lastPhoto = published;
        engine::Log::debug("host: photo saved to %s", published.c_str());
    }
    return HostValue(!published.empty());
}

// Prefers the photo last published since the install, and falls back to the staged capture if one
// is on disk. `lastShared` is set even when the clipboard is not available.
HostValue Share(const HostArgs&) {
    HostState& s = State();
    std::string path = s.lastPhoto;
    std::error_code ec;
    if (path.empty() && fs::exists(StagedCapturePath(), ec)) path = StagedCapturePath();
    if (path.empty()) {
        engine::Log::debug("host: share: no photo to share yet");
        return {};
    }
    s.lastShared = path;
    // The clipboard belongs to SDL's video subsystem, which a headless run may not have started.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(path.c_str()) == 0) {
        engine::Log::debug("host: share: %s (path on the clipboard)", path.c_str());
    } else {
        engine::Log::debug("host: share: %s (no clipboard)", path.c_str());
    }
    return {};
}

HostValue Comment(const HostArgs&) {
    engine::Log::debug("host: rate: the desktop build has no store page; thank you for rating");
    return {};
}

HostValue SetGameScreenSize(const HostArgs& args) {
    engine::Log::debug("host: game screen size %dx%d", Int(args, 0), Int(args, 1));
    return {};
}

// Answers in both modes, since the game waits for the completion: without demo adverts the delay
// is 0 and it comes at once.
HostValue ExitAD(const HostArgs&) {
    const bool demo = State().options.ads == AdsMode::Demo;
    if (demo) engine::Log::debug("host: demo exit advert for %g s", State().options.demoAdSeconds);
    Complete(MXHost::kGameExitComplete, demo ? State().options.demoAdSeconds : 0);
    return {};
}

// A token of the wrong length is logged as an error but still stored, so desktopAttribution()
// shows exactly what the game sent.
HostValue AttributionStart(const HostArgs& args) {
    DesktopAttribution& a = State().attribution;
    a.started = true;
    a.token = Text(args, 0);
    a.environment = Text(args, 1);
    if (a.token.size() != kAttributionTokenLength)
        engine::Log::error("attribution: token \"%s\" has %zu characters, not %zu", a.token.c_str(), a.token.size(),
                           kAttributionTokenLength);
    engine::Log::debug("attribution: started with token %s (%s)", a.token.c_str(), a.environment.c_str());
    return {};
}

HostValue AttributionPause(const HostArgs&) {
    engine::Log::debug("attribution: paused (%d)", ++State().attribution.pauses);
    return {};
}

HostValue AttributionResume(const HostArgs&) {
    engine::Log::debug("attribution: resumed (%d)", ++State().attribution.resumes);
    return {};
}

// Registered in demo mode only. The wait is captured by value, so these handlers do not look at
// the options again.
void InstallDemoAds(float seconds) {
    OfferLog(MXHost::kHideBannerAD, "demo: banner advert hidden");
    OfferLog(MXHost::kShowPopAdBegin, "demo: pop-up advert begins");
    OfferLog(MXHost::kShowPopAdEnd, "demo: pop-up advert ends");
    OfferLog(MXHost::kHideIconAD, "demo: icon advert hidden");
    OfferLog(MXHost::kIconAdClick, "demo: icon advert tapped");
    OfferLog(MXHost::kHideNativeAd, "demo: native advert hidden");
    Offer(MXHost::kShowIconAD, [](const HostArgs& a) {
        engine::Log::debug("host: demo: icon advert at %d,%d size %dx%d", Int(a, 0), Int(a, 1), Int(a, 2), Int(a, 3));
        return HostValue{};
    });
    Offer(MXHost::kPlayVideoAD, [seconds](const HostArgs&) {
        engine::Log::debug("host: demo: rewarded video for %g s", seconds);
        Complete(MXHost::kWatchVideoComplete, seconds);
        return HostValue{};
    });
    Offer(MXHost::kShowGift, [seconds](const HostArgs&) {
        engine::Log::debug("host: demo: gift advert for %g s", seconds);
        Complete(MXHost::kHandleGiftComplete, seconds);
        return HostValue{};
    });
}

}  // namespace

// On an unknown word `mode` is left as it was and false is returned.
bool parseAdsMode(const std::string& text, AdsMode& mode) {
    if (text == "none") mode = AdsMode::None;
    else if (text == "demo") mode = AdsMode::Demo;
    else return false;
    return true;
}

void installDesktopHostServices(const DesktopHostOptions& options) {
    // Must come before the state is replaced: it needs the old list of registrations, and it
    // cancels timers of the earlier install.
    uninstallDesktopHostServices();
    HostState& s = State();
    s = HostState{};
    s.options = options;
    // Written as a negation so that NaN, which fails every comparison, becomes 0 along with
    // negative values.
    if (!(s.options.demoAdSeconds >= 0)) s.options.demoAdSeconds = 0;
    const bool demo = options.ads == AdsMode::Demo;

    Offer(MXHost::kGetCaptureImgPath, GetCaptureImgPath);
    Offer(MXHost::kPublishCapturePicture, FlushCameraEnviroment);
    Offer(MXHost::kShare, Share);
    Offer(MXHost::kComment, Comment);
    Offer(MXHost::kSetGameScreenSize, SetGameScreenSize);
    Offer(MXHost::kExitAD, ExitAD);
    OfferLog(MXHost::kExitADComplete, "exit flow complete");
    Offer(MXHost::kAttributionStart, AttributionStart);
    Offer(MXHost::kAttributionPause, AttributionPause);
    Offer(MXHost::kAttributionResume, AttributionResume);

    // Like a store host, stop asking for a rating once the player has rated: the rating reward
    // is paid once, not on every visit.
    Offer(MXHost::kIsShowRate, [](const HostArgs&) {
        // Read at each call, so the answer changes as soon as the flag is set, without a new
        // install.
        return HostValue(!engine::UserDefault::shared().getBoolForKey(MXSaveKey::IS_RATE, false));
    });
    for (const MXHostMethod& flag : {MXHost::kHasIconAD, MXHost::kIsNativeWithPop, MXHost::kIsShowAdTip,
                                     MXHost::kHasAwardVideoAd, MXHost::kHasAwardINTERSTITIALAd})
        OfferFlag(flag, demo);
    // The game lists its video offers either way, like a store build whose adverts have not
    // loaded: without adverts those rows say that no video is available and pay nothing.
    OfferFlag(MXHost::kIsShowJiLi, true);
    OfferFlag(MXHost::kIsIncludeAd, true);
    if (demo) InstallDemoAds(s.options.demoAdSeconds);
    engine::Log::debug("host: services installed, ads %s", demo ? "demo" : "none");
}

void uninstallDesktopHostServices() {
    HostState& s = State();
    for (const MXHostMethod& m : s.installed) HostBridge::shared().unregisterMethod(m.name, m.signature);
    s.installed.clear();
    // Pending completions are dropped, so the game is not called back after this. Their hide()
    // calls go with them, which is why the cover is reset next.
    if (engine::Director* director = engine::Director::peekInstance()) director->getScheduler().unscheduleAllForTarget(&s);
    Cover().reset();
}

// Copies the PNG at `png` into `dir` and returns the path it got, or an empty string when nothing
// was saved. The source file stays where it is.
std::string publishPhoto(const std::string& png, const std::string& dir) {
    std::ifstream in(png, std::ios::binary);
    if (!in) {
        engine::Log::error("host: photo \"%s\" cannot be read; nothing saved", png.c_str());
        return {};
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size is tested first so that memcmp() never reads past a short or empty file.
    if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
        engine::Log::error("host: \"%s\" is not a PNG picture; nothing saved", png.c_str());
        return {};
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        engine::Log::error("host: cannot create the pictures folder \"%s\": %s", dir.c_str(), ec.message().c_str());
        return {};
    }
    RemoveStale(dir, kPhotoTempPrefix);
    // Written whole under a name of its own in the same folder, then given the first free photo
    // name: a kill leaves no empty or half photo (at most a hidden temporary file, removed at the
    // next save), and link() never replaces a name, whoever made it.
    std::string tmp = (fs::path(dir) / (std::string(kPhotoTempPrefix) + "XXXXXX")).string();
    // mkostemp() replaces the XXXXXX inside `tmp`, so from here on `tmp` holds the real name.
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        engine::Log::error("host: cannot write in \"%s\": %s; nothing saved", dir.c_str(), std::strerror(errno));
        return {};
    }
    // mkostemp() creates the file readable by its owner alone; the mode is widened so that other
    // programs can open the photo like any picture.
    const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes);
    // Saved now because close() may overwrite errno.
    const int write_errno = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(tmp.c_str());
        engine::Log::error("host: writing a photo in \"%s\" failed: %s; nothing saved", dir.c_str(),
                           std::strerror(written ? errno : write_errno));
        return {};
    }
    // A taken name leads to the next number; any other error ends the attempt. The bound keeps a
    // crowded folder from looping without end.
    for (int n = 1; n <= 1000; ++n) {
        const std::string path = (fs::path(dir) / PhotoName(n)).string();
        // link() gives the finished file a second name, and the temporary one is then removed.
        // After the rename fallback the temporary name is already gone, and that unlink has
        // nothing to do.
        int placed = ::link(tmp.c_str(), path.c_str());
        // A file system without hard links: a rename that refuses to replace.
        if (placed != 0 && errno != EEXIST) placed = RenameNoReplace(tmp.c_str(), path.c_str());
        if (placed == 0) {
            ::unlink(tmp.c_str());
            // The new name lives in the folder's own data, which needs its own sync. A failure
            // here is only logged: the photo exists, so its path is still returned.
            if (!engine::FileUtils::syncDirectory(dir))
                engine::Log::error("host: \"%s\" saved but its folder could not be synced", path.c_str());
            return path;
        }
        if (errno == EEXIST) continue;
        engine::Log::error("host: cannot name the photo \"%s\": %s; nothing saved", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return {};
    }
    ::unlink(tmp.c_str());
    engine::Log::error("host: no free photo name left in \"%s\"", dir.c_str());
    return {};
}

// Both accessors return references to the live state: later calls from the game show through them,
// and the next install resets the values. Uninstalling leaves them readable.
const DesktopAttribution& desktopAttribution() { return State().attribution; }
const std::string& desktopLastShared() { return State().lastShared; }
