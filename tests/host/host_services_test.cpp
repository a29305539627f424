/*
 * Drives the desktop host through the game's own entry points, mostly MXDataLevel and
 * MXAttribution, and checks what comes back: flags, completions, files and log lines. Install()
 * registers the host with its folders under the test's own folder, so it has to run before a test
 * makes a request the host answers. Timed answers need frames: Frame() moves the engine scheduler
 * on by hand, and no test waits on a real clock. Photos go from a capture file in one folder to a
 * published copy in another, and the tests read both folders back from disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "MXData/MXAttribution.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXHostMethods.h"
#include "MXData/MXSaveManage.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefault.h"
#include "host/HostServices.h"
#include "tests/small_disk.h"
#include "tests/test_folder.h"

namespace fs = std::filesystem;

namespace {

// The eight-byte PNG signature and then plain text, 22 bytes in all. The photo tests expect it to
// be published, so the host's check must not go as far as decoding a picture. It holds no zero
// byte, which lets it be compared and copied as a C string.
const char kPng[] = "\x89PNG\r\n\x1a\n-picture-bytes";

// A file that cannot be opened reads as an empty string, so a missing photo shows up as a failed
// comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// host is asked to read it.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

using velmora_test::ScopedEnv;

class HostServicesTest : public ::testing::Test {
protected:
    // The store path is set after the old store is dropped and before the two services are
    // created, so that they work on this test's file.
    void SetUp() override {
        dir = folder_.path();
        engine::Director::resetInstance();
        engine::HostBridge::shared().clearMethods();
        engine::HostBridge::shared().clearNatives();
        engine::UserDefault::destroy();
        engine::UserDefault::setStorePath(dir + "/store.json");
        MXSaveManage::createInstance();
        MXDataLevel::createInstance();
    }
    // Takes things down in the reverse order: the host first, while the services and the director
    // still exist. The uninstall also runs after tests that never installed a host or have already
    // removed it, so it must bear both.
    void TearDown() override {
        uninstallDesktopHostServices();
        MXDataLevel::deleteInstance();
        MXSaveManage::deleteInstance();
        engine::Director::resetInstance();
        engine::HostBridge::shared().clearNatives();
        engine::UserDefault::destroy();
        engine::UserDefault::setStorePath("");
    }
    // May be called again in one test to change the mode or folders without an uninstall between.
    // With a wait of 1.5 s, Frame(1.0f) falls short of the end and a further Frame(0.6f) passes
    // it, at 1.6 s.
    void Install(AdsMode ads) {
        DesktopHostOptions o;
        o.ads = ads;
        o.demoAdSeconds = 1.5f;
        o.picturesDir = dir + "/Pictures/Velmora";
        o.captureDir = dir + "/data";
        installDesktopHostServices(o);
    }
    static void Frame(float dt) { engine::Director::getInstance().getScheduler().update(dt); }
    // Full paths, sorted because a directory is listed in no fixed order. The error code turns a
    // missing folder into an empty list instead of an exception. Hidden files are listed too, so a
    // leftover temporary photo would change the count.
    std::vector<std::string> Photos() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir + "/Pictures/Velmora", ec)) names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    velmora_test::TestFolder folder_;
    std::string dir;
};

TEST_F(HostServicesTest, AdsModesAnswerTheFlags) {
    AdsMode mode = AdsMode::Demo;
    EXPECT_TRUE(parseAdsMode("none", mode));
    EXPECT_EQ(mode, AdsMode::None);
    EXPECT_TRUE(parseAdsMode("demo", mode));
    EXPECT_EQ(mode, AdsMode::Demo);
    EXPECT_FALSE(parseAdsMode("some", mode));

    for (AdsMode ads : {AdsMode::None, AdsMode::Demo}) {
        const bool demo = ads == AdsMode::Demo;
        SCOPED_TRACE(demo ? "demo" : "none");
        Install(ads);
        EXPECT_EQ(MXDataLevel::HasIconAD(), demo);
        EXPECT_EQ(MXDataLevel::hasAwardVideoAd(), demo);
        EXPECT_EQ(MXDataLevel::hasAwardINTERSTITIALAd(), demo);
        // The video offers are listed either way; without adverts none is ever ready.
        EXPECT_TRUE(MXDataLevel::getisIncludeAd());
        EXPECT_TRUE(MXDataLevel::getisShowJiLi());
        EXPECT_EQ(MXDataLevel::getIsShowADTip(), demo);
        EXPECT_EQ(MXDataLevel::IsNativeWithPop(), demo);
        EXPECT_TRUE(MXDataLevel::getIsShowRate());
        // Without adverts the play method is not registered at all, so its presence on the bridge
        // tells the two modes apart.
        EXPECT_EQ(engine::HostBridge::shared().hasMethod(MXHost::kPlayVideoAD.name, MXHost::kPlayVideoAD.signature), demo);
    }
    // Once the player has rated, the host stops asking (the reward is paid once).
    engine::UserDefault::shared().setBoolForKey("is_rate", true);
    EXPECT_FALSE(MXDataLevel::getIsShowRate());
    // Cleared again so that the last check gets its false from the missing host and not from the
    // stored rating.
    engine::UserDefault::shared().deleteValueForKey("is_rate");
    uninstallDesktopHostServices();
    EXPECT_FALSE(MXDataLevel::getIsShowRate());
}

TEST_F(HostServicesTest, DemoVideoAndGiftCompleteAfterTheirWait) {
    Install(AdsMode::Demo);
    int rewards = 0, gifts = 0;
    // The callback holds references to this test's locals, so the observer is removed before the
    // test returns.
    engine::NotificationCenter::shared().addObserver(this, MXDataLevel::kRewardNotification,
                                                     [&](engine::Ref*) { ++rewards; });
    MXDataLevel::sharedInstance().SetGiftCompletion([&] { ++gifts; });

    MXDataLevel::sharedInstance().PlayVideoAD(nullptr, nullptr);
    MXDataLevel::sharedInstance().ShowGift(nullptr, nullptr);
    Frame(1.0f);
    EXPECT_EQ(rewards, 0);
    // The advert's stand-in covers the game and takes its touches meanwhile.
    EXPECT_NE(engine::Director::getInstance().getNotificationNode(), nullptr);
    engine::Director::getInstance().getEventDispatcher().dispatchTouchBegan(1, engine::Vec2(10, 10));
    // An active touch means that something claimed it; with no scene running, that is the cover.
    EXPECT_TRUE(engine::Director::getInstance().getEventDispatcher().hasActiveTouch(1));
    engine::Director::getInstance().getEventDispatcher().dispatchTouchEnded(1, engine::Vec2(10, 10));
    Frame(0.6f);  // completions reach the host's timer ...
    Frame(0);     // ... and the game's main-thread queue the frame after
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(engine::Director::getInstance().getNotificationNode(), nullptr) << "one cover for both, gone with the last";
    EXPECT_EQ(MXDataLevel::sharedInstance().pop_ad_timer(), 0.0f);
    engine::NotificationCenter::shared().removeAllObservers(this);
}

// Without adverts a frame of zero length is enough, as the completion is just queued. In demo mode
// the count stays at 1 after 1.0 s and reaches 2 once 1.6 s have passed and one more frame has
// run.
TEST_F(HostServicesTest, ExitFlowCompletesAtOnceWithoutAdsAndAfterTheWaitInDemo) {
    int exits = 0;
    Install(AdsMode::None);
    MXDataLevel::sharedInstance().ExitAD([&] { ++exits; });
    Frame(0);
    EXPECT_EQ(exits, 1);

    Install(AdsMode::Demo);
    MXDataLevel::sharedInstance().ExitAD([&] { ++exits; });
    Frame(1.0f);
    EXPECT_EQ(exits, 1);
    Frame(0.6f);
    Frame(0);
    EXPECT_EQ(exits, 2);

    engine::LogCapture log;
    MXDataLevel::ExitADComplte();
    EXPECT_TRUE(log.contains("host: exit flow complete"));
}

TEST_F(HostServicesTest, ARepeatedDemoRequestJoinsThePendingOneAndTheCoverGoes) {
    // Two back presses within the wait on the home page, two taps on the gift, two videos.
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"exit", [] { MXDataLevel::sharedInstance().ExitAD([] {}); }},
        {"gift", [] { MXDataLevel::sharedInstance().ShowGift(nullptr, nullptr); }},
        {"video", [] { MXDataLevel::sharedInstance().PlayVideoAD(nullptr, nullptr); }},
    };
    Install(AdsMode::Demo);
    auto& touches = engine::Director::getInstance().getEventDispatcher();
    // The second request comes at 1.0 s. A wait of its own would last until 2.5 s, so a cover gone
    // at 1.6 s shows that it joined the first. All three kinds share one install, so each must
    // leave nothing pending for the next.
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        request();
        Frame(1.0f);
        request();
        Frame(0.6f);  // the first request's wait is over
        Frame(0);
        EXPECT_EQ(engine::Director::getInstance().getNotificationNode(), nullptr) << "the cover stayed up";
        // Nothing takes the touches any more.
        touches.dispatchTouchBegan(1, engine::Vec2(10, 10));
        EXPECT_FALSE(touches.hasActiveTouch(1));
        touches.dispatchTouchEnded(1, engine::Vec2(10, 10));
    }
}

TEST_F(HostServicesTest, PhotosAreCopiedIntoThePicturesFolderNeverOverwriting) {
    Install(AdsMode::None);
    const std::string capture = MXDataLevel::GetCaptureImgPath();
    ASSERT_TRUE(MXDataLevel::IsUsableCapturePath(capture)) << capture;
    EXPECT_EQ(capture, fs::path(dir + "/data/velmora_capture.png").lexically_normal().string());
    EXPECT_TRUE(fs::is_directory(dir + "/data"));

    WriteFile(capture, kPng);
    MXDataLevel::FlushCapturePicture(capture);
    MXDataLevel::FlushCapturePicture(capture);  // the same second: a second name
    auto photos = Photos();
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_NE(photos[0], photos[1]);
    for (const auto& p : photos) EXPECT_EQ(ReadFile(p), kPng);

    // A file already under the next name stays as it is.
    const std::string first = *std::min_element(photos.begin(), photos.end(),
                                                [](const auto& a, const auto& b) { return a.size() < b.size(); });
    // The shortest name is the one without a number. Taking photos[0] would not do: '-' sorts
    // before '.', so a numbered name comes ahead of the plain one.
    const std::string next = fs::path(first).replace_extension("").string() + "-3.png";
    WriteFile(next, "mine");
    const std::string third = publishPhoto(capture, dir + "/Pictures/Velmora");
    EXPECT_EQ(ReadFile(next), "mine");
    EXPECT_NE(third, next);
    EXPECT_EQ(ReadFile(third), kPng);
}

TEST_F(HostServicesTest, APhotoIsWholeUnderItsNameOrNotThereAtAll) {
    Install(AdsMode::None);
    const std::string capture = MXDataLevel::GetCaptureImgPath();
    // 48 << 10 is 49152, so with the 22 bytes of kPng the photo is 49174 bytes long.
    const std::string big = std::string(kPng) + std::string(48 << 10, 'p');
    WriteFile(capture, big);
    const std::string pictures = dir + "/Pictures/Velmora";
    // What a killed save left: a hidden temporary photo (and one of the capture), gone at the
    // next save; every name in the folder is then a whole photo.
    WriteFile(pictures + "/.Velmora-photo.tmp-Ab12Cd", "\x89PNG half");
    // Both leftovers are written after Install(), so their removal has to come from the calls
    // below and not from the installation.
    WriteFile(dir + "/data/velmora_capture.png.tmp-Zz9Yy8", "\x89PNG half");
    EXPECT_TRUE(MXDataLevel::FlushCapturePicture(capture));
    EXPECT_EQ(MXDataLevel::GetCaptureImgPath(), capture);
    ASSERT_EQ(Photos().size(), 1u);
    EXPECT_EQ(ReadFile(Photos()[0]), big);
    EXPECT_FALSE(fs::exists(dir + "/data/velmora_capture.png.tmp-Zz9Yy8"));
    // The mask looks at one bit: other users may read the published photo, whatever its remaining
    // permissions are.
    EXPECT_EQ((fs::status(Photos()[0]).permissions() & fs::perms::others_read), fs::perms::others_read);

    // A disk too small for the photo: nothing under a photo's name, no temporary file left, and
    // the game hears that it is not saved.
    const std::string small = dir + "/small";
    velmora_test::SmallDisk disk(small, velmora_test::SmallDisk::Full, 16);
    // The checks above have already run by now; the skip gives up just the full-disk part.
    if (!disk.ok()) GTEST_SKIP() << "no small disk here: " << disk.why();
    DesktopHostOptions o;
    o.picturesDir = small + "/Velmora";
    // The capture stays on the ordinary disk, so the photo can still be read and it is the write
    // to the small one that fails.
    o.captureDir = dir + "/data";
    installDesktopHostServices(o);
    engine::LogCapture log;
    engine::Log::setEchoErrors(false);
    EXPECT_FALSE(MXDataLevel::FlushCapturePicture(capture));
    engine::Log::setEchoErrors(true);
    EXPECT_TRUE(log.contains("No space left on device"));
    std::vector<std::string> left;
    // This listing has no error code, so a missing folder would throw: the folder must be there
    // and be empty.
    for (const auto& e : fs::directory_iterator(small + "/Velmora")) left.push_back(e.path().filename().string());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(left.empty()) << left.front();
}

// Three ways to be refused: no file, another signature, and a file of three bytes that ends within
// the signature. Each returns an empty path and logs one error. publishPhoto is given both paths,
// so no host is installed here.
TEST_F(HostServicesTest, OnlyReadablePngsArePublished) {
    engine::LogCapture log;
    EXPECT_EQ(publishPhoto(dir + "/missing.png", dir + "/Pictures/Velmora"), "");
    WriteFile(dir + "/fake.png", "GIF89a not a png");
    EXPECT_EQ(publishPhoto(dir + "/fake.png", dir + "/Pictures/Velmora"), "");
    WriteFile(dir + "/short.png", "\x89PN");
    EXPECT_EQ(publishPhoto(dir + "/short.png", dir + "/Pictures/Velmora"), "");
    EXPECT_EQ(log.errorCount(), 3);
    EXPECT_TRUE(Photos().empty());
}

// Follows the shared path through three states: no picture, a capture not yet published, and then
// the published copy, which takes the capture's place.
TEST_F(HostServicesTest, ShareLogsTheLastPhotosPath) {
    Install(AdsMode::None);
    engine::LogCapture log;
    MXDataLevel::Share();
    EXPECT_EQ(desktopLastShared(), "");
    EXPECT_TRUE(log.contains("no photo to share yet"));

    const std::string capture = MXDataLevel::GetCaptureImgPath();
    WriteFile(capture, kPng);
    MXDataLevel::Share();  // not published yet: the picture just taken
    EXPECT_EQ(desktopLastShared(), capture);
    MXDataLevel::FlushCapturePicture(capture);
    MXDataLevel::Share();
    ASSERT_EQ(Photos().size(), 1u);
    EXPECT_EQ(desktopLastShared(), Photos()[0]);
    EXPECT_TRUE(log.contains("host: share: " + Photos()[0]));
}

// Calls are counted one by one, not paired: start, pause, resume, pause gives two pauses and one
// resume.
TEST_F(HostServicesTest, AttributionStandInRecordsItsCalls) {
    Install(AdsMode::None);
    engine::LogCapture log;
    MXAttribution::Start();
    MXAttribution::Pause();
    MXAttribution::Resume();
    MXAttribution::Pause();
    const DesktopAttribution& a = desktopAttribution();
    EXPECT_TRUE(a.started);
    EXPECT_EQ(a.token, MXAttribution::ApplicationToken());
    EXPECT_EQ(a.token.size(), 12u);
    EXPECT_EQ(a.environment, "sandbox");
    EXPECT_EQ(a.pauses, 2);
    EXPECT_EQ(a.resumes, 1);
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_TRUE(log.contains("attribution: started with token"));
}

}  // namespace
