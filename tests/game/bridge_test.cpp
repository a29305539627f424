/*
 * Plays the host at the other end of MXDataLevel's bridge and checks what crosses it in both
 * directions. Offer() registers a method that records its arguments in a map and gives a fixed
 * answer; callNative() sends the host's completions back, and their effects appear only when
 * Frame() runs the main thread's work. The online reward and the pop-up pacing are driven by
 * frames, direct ticks and a shifted clock. Registered methods stay in the shared bridge, so a
 * case that needs an empty host clears them first.
 */
#include <map>
#include <vector>

#include "MXData/MXAttribution.h"
#include "MXData/MXHostMethods.h"
#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/GLView.h"
#include "service_fixture.h"

using engine::HostArgs;
using engine::HostValue;

namespace {

// Builds the expected line from the bridge's own format constant, so a reworded trace does not
// break the tests.
std::string Trace(const char* format, bool found) { return engine::formatString(format, found ? "true" : "false"); }

// A host that records every call and answers from a table.
class BridgeTest : public ServiceFixture {
protected:
    // The method and the answer are captured by value because callers pass loop variables.
    // Offering a name again replaces its answer, while the calls recorded under that name stay.
    void Offer(const MXHostMethod& m, HostValue answer = {}) {
        engine::HostBridge::shared().registerMethod(m.name, m.signature, [this, m, answer](const HostArgs& args) {
            calls[m.name].push_back(args);
            return answer;
        });
    }
    // Uses find() and not the subscript, which would add an empty entry for a method that was
    // never called.
    size_t Calls(const MXHostMethod& m) const {
        auto it = calls.find(m.name);
        return it == calls.end() ? 0 : it->second.size();
    }
    static MXDataLevel& Bridge() { return MXDataLevel::sharedInstance(); }

    std::map<std::string, std::vector<HostArgs>> calls;
};

// ---- Host lookups -----------------------------------------------------------------------------

TEST_F(BridgeTest, FlagsAreFalseWithoutTheMethodAndTheHostsAnswerWithIt) {
    struct Flag { MXHostMethod method; bool (*get)(); };
    const Flag flags[] = {
        {MXHost::kHasIconAD, &MXDataLevel::HasIconAD},
        {MXHost::kIsNativeWithPop, &MXDataLevel::IsNativeWithPop},
        {MXHost::kIsShowAdTip, &MXDataLevel::getIsShowADTip},
        {MXHost::kIsShowRate, &MXDataLevel::getIsShowRate},
        {MXHost::kIsShowJiLi, &MXDataLevel::getisShowJiLi},
        {MXHost::kIsIncludeAd, &MXDataLevel::getisIncludeAd},
        {MXHost::kHasAwardVideoAd, &MXDataLevel::hasAwardVideoAd},
        {MXHost::kHasAwardINTERSTITIALAd, &MXDataLevel::hasAwardINTERSTITIALAd},
    };
    // Each flag is read before and after its method is offered. One recorded call shows that the
    // first read did not reach a host, and the error count shows that a missing method is not
    // logged as an error.
    for (const auto& f : flags) {
        SCOPED_TRACE(f.method.name);
        engine::LogCapture log;
        EXPECT_FALSE(f.get());
        Offer(f.method, true);
        EXPECT_TRUE(f.get());
        EXPECT_EQ(Calls(f.method), 1u);
        EXPECT_EQ(log.errorCount(), 0);
    }
    engine::LogCapture log;
    // The loop has left every flag's method registered, so they are cleared before looking for the
    // traces of a failed lookup.
    engine::HostBridge::shared().clearMethods();
    MXDataLevel::HasIconAD();
    MXDataLevel::IsNativeWithPop();
    EXPECT_TRUE(log.contains(Trace(MXBridgeTrace::kHasIconAD, false)));
    EXPECT_TRUE(log.contains(Trace(MXBridgeTrace::kIsNativeWithPop, false)));
    Offer(MXHost::kHasIconAD, false);
    // A host that answers no and a host without the method both give false; only the trace tells
    // them apart.
    EXPECT_FALSE(MXDataLevel::HasIconAD());
    EXPECT_TRUE(log.contains(Trace(MXBridgeTrace::kHasIconAD, true)));  // found, answered no
}

TEST_F(BridgeTest, VoidCallsReachTheHostAndTraceTheLookup) {
    // A null trace means that no trace is checked for that call.
    struct Void { MXHostMethod method; void (*call)(); const char* trace; };
    const Void voids[] = {
        {MXHost::kShare, &MXDataLevel::Share, nullptr},
        {MXHost::kComment, &MXDataLevel::Comment, nullptr},
        {MXHost::kHideBannerAD, &MXDataLevel::HideBannerAD, nullptr},
        {MXHost::kHideIconAD, &MXDataLevel::HideIconAD, MXBridgeTrace::kHideIconAD},
        {MXHost::kHideNativeAd, &MXDataLevel::HideNativeAd, MXBridgeTrace::kHideNativeAd},
        {MXHost::kShowPopAdBegin, [] { MXDataLevel::ShowPopADBegin(true); }, MXBridgeTrace::kShowPopADBegin},
        {MXHost::kShowPopAdEnd, [] { MXDataLevel::ShowPopADEnd(false); }, MXBridgeTrace::kShowPopADEnd},
    };
    for (const auto& v : voids) {
        SCOPED_TRACE(v.method.name);
        engine::LogCapture log;
        v.call();  // no host method: skipped
        if (v.trace) {
            EXPECT_TRUE(log.contains(Trace(v.trace, false)));
        }
        Offer(v.method);
        v.call();
        // The call made before the method was offered is dropped, not kept for later, so the count
        // is 1 and not 2.
        EXPECT_EQ(Calls(v.method), 1u);
        if (v.trace) {
            EXPECT_TRUE(log.contains(Trace(v.trace, true)));
        }
    }
    engine::LogCapture log;
    MXDataLevel::ExitADComplte();
    // This format takes a tag as well as the found flag, so Trace() does not fit it.
    EXPECT_TRUE(log.contains(engine::formatString(MXBridgeTrace::kExitADComplte, "_ANDROID_TAG_", "false")));
}

TEST_F(BridgeTest, IconAdPlacementInFramePixels) {
    // Resolution scale (1.5, 1.2): design 960 x 1152 over the 640 x 960 editor; view scale 2.
    engine::GLView* view = engine::GLView::create("Velmora", engine::Rect(0, 0, 1920, 2304));
    view->setDesignResolutionSize(960, 1152, engine::ResolutionPolicy::ShowAll);
    engine::Director::getInstance().setOpenGLView(view);

    engine::Rect rect(100, 200, 40, 20);
    MXDataLevel::ShowIconAD(rect);  // the host has no icon advert: nothing changes
    EXPECT_EQ(rect, engine::Rect(100, 200, 40, 20));
    Offer(MXHost::kShowIconAD);
    MXDataLevel::ShowIconAD(rect);
    // Offering showIconAD is not enough: hasIconAD must also answer yes before the rectangle is
    // changed or sent.
    EXPECT_EQ(Calls(MXHost::kShowIconAD), 0u);

    Offer(MXHost::kHasIconAD, true);
    engine::LogCapture log;
    MXDataLevel::ShowIconAD(rect);
    // Both sides grow by 1.5, the larger scale, around a fixed centre: 40 x 20 becomes 60 x 30,
    // and the centre (120, 210) puts the corner at 120 - 30 = 90 and 210 - 15 = 195.
    EXPECT_EQ(rect, engine::Rect(90, 195, 60, 30));
    ASSERT_EQ(Calls(MXHost::kShowIconAD), 1u);
    // The host gets the adjusted rectangle times the view scale of 2: 90, 195, 60, 30 become 180,
    // 390, 120, 60.
    EXPECT_EQ(calls["showIconAD"][0], (HostArgs{180, 390, 120, 60}));
    EXPECT_TRUE(log.contains("--------ShowIconAD--real_rect-- x = 180"));
    EXPECT_TRUE(log.contains("--------ShowIconAD--real_rect-- h = 60"));
    EXPECT_TRUE(log.contains(Trace(MXBridgeTrace::kShowIconAD, true)));

    // A click reaches the host only while it has an icon advert.
    MXDataLevel::ClickIconAd();
    EXPECT_EQ(Calls(MXHost::kIconAdClick), 0u);  // no "iconAdClick" yet: skipped
    Offer(MXHost::kIconAdClick);
    MXDataLevel::ClickIconAd();
    Offer(MXHost::kHasIconAD, false);
    MXDataLevel::ClickIconAd();
    // Of the three clicks only the second counts: the first found no click method, and the third
    // came after the host said it had no icon advert.
    EXPECT_EQ(Calls(MXHost::kIconAdClick), 1u);
}

TEST_F(BridgeTest, ScreenSizeIsSentInWholeUnits) {
    Offer(MXHost::kSetGameScreenSize);
    MXDataLevel::InitGameScreenSize(engine::Size(640, 1137.78f));
    ASSERT_EQ(Calls(MXHost::kSetGameScreenSize), 1u);
    // The fraction is cut off, not rounded: 1137.78 is sent as 1137, where rounding would give
    // 1138.
    EXPECT_EQ(calls["setGameScreenSize"][0], (HostArgs{640, 1137}));
}

TEST_F(BridgeTest, OnlyUsableCapturePathsAreSavedOrPublished) {
    // A usable path is absolute, ends in lower-case ".png" and has no ".." as a whole folder or
    // file name. Two dots inside a name, as in "a..b.png", are allowed.
    const std::pair<const char*, bool> paths[] = {
        {"/home/kid/Pictures/Velmora/photo.png", true},
        {"/tmp/a..b.png", true},
        {"", false},
        {"photo.png", false},
        {"relative/dir/photo.png", false},
        {"/tmp/../etc/photo.png", false},
        {"/tmp/..", false},
        {"/tmp/photo.jpg", false},
        {"/tmp/photo.PNG", false},
        {"/tmp/photo.png/", false},
        {".png", false},
    };
    for (const auto& [path, usable] : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(MXDataLevel::IsUsableCapturePath(path), usable);
        // Methods and recorded calls are both reset for each path, so the count below belongs to
        // this path alone.
        engine::HostBridge::shared().clearMethods();
        calls.clear();
        Offer(MXHost::kGetCaptureImgPath, std::string(path));
        Offer(MXHost::kFlushCameraEnviroment);
        EXPECT_EQ(MXDataLevel::GetCaptureImgPath(), usable ? path : "");
        MXDataLevel::FlushCapturePicture(path);
        EXPECT_EQ(Calls(MXHost::kFlushCameraEnviroment), usable ? 1u : 0u);
    }
    // A host that gives no path at all.
    engine::HostBridge::shared().clearMethods();
    EXPECT_EQ(MXDataLevel::GetCaptureImgPath(), "");
    engine::LogCapture log;
    MXDataLevel::FlushCapturePicture("/tmp/photo.png");
    // The path is usable here, but the flush method is gone, so the trace reports a failed lookup.
    EXPECT_TRUE(log.contains(Trace(MXBridgeTrace::kFlushCapturePictureEnd, false)));
}

// ---- Requests and completions -----------------------------------------------------------------

TEST_F(BridgeTest, VideoCompletionPostsTheRewardOnTheMainThread) {
    // Two counters keep the routes apart: rewards counts notifications, stored counts the
    // callbacks given to PlayVideoAD().
    int rewards = 0, stored = 0;
    engine::NotificationCenter::shared().addObserver(this, MXDataLevel::kRewardNotification,
                                                     [&](engine::Ref*) { ++rewards; });
    Offer(MXHost::kPlayVideoAD);
    engine::LogCapture log;
    Bridge().PlayVideoAD([&] { ++stored; }, [&] { ++stored; });
    EXPECT_EQ(Calls(MXHost::kPlayVideoAD), 1u);
    EXPECT_TRUE(log.contains(Trace(MXBridgeTrace::kPlayVideoAD, true)));

    ASSERT_TRUE(engine::HostBridge::shared().callNative(MXHost::kWatchVideoComplete));
    EXPECT_EQ(rewards, 0);  // waits for the main thread
    // A frame of zero length runs the work waiting for the main thread without moving the timers
    // on.
    Frame(0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(stored, 0);  // the reward comes only through the notification
    EXPECT_TRUE(log.contains(MXBridgeTrace::kVideoReward));
    // The observer captures this test's local variables by reference, so it must be removed before
    // they go out of scope.
    engine::NotificationCenter::shared().removeAllObservers(this);
}

TEST_F(BridgeTest, GiftCompletionRunsOnceAndResetsThePacing) {
    Offer(MXHost::kShowGift);
    int gifts = 0, stored = 0;
    Bridge().ShowGift([&] { ++stored; }, nullptr);
    EXPECT_EQ(Calls(MXHost::kShowGift), 1u);
    // This is the callback that runs on completion; the one handed to ShowGift() stays uncalled,
    // as the last check shows.
    Bridge().SetGiftCompletion([&] { ++gifts; });
    // Pop-ups are allowed at this point, so the false seen after the completion comes from the
    // completion itself.
    EXPECT_TRUE(Bridge().CheckPopAdShow());

    engine::HostBridge::shared().callNative(MXHost::kHandleGiftComplete);
    EXPECT_EQ(gifts, 0);
    Frame(0);
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(Bridge().pop_ad_timer(), 0.0f);
    EXPECT_FALSE(Bridge().can_pop_ad_show());

    engine::HostBridge::shared().callNative(MXHost::kHandleGiftComplete);
    Frame(0);
    // The first completion used up the callback, so a repeated one from the host gives no second
    // gift.
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(stored, 0);
}

TEST_F(BridgeTest, ExitCallbackRunsOnceWhenTheHostIsDone) {
    Offer(MXHost::kExitAD);
    int exits = 0;
    Bridge().ExitAD([&] { ++exits; });
    EXPECT_EQ(Calls(MXHost::kExitAD), 1u);
    EXPECT_EQ(exits, 0);
    engine::HostBridge::shared().callNative(MXHost::kGameExitComplete);
    // The host's answer alone does not run the callback; it waits for the next frame, as the video
    // reward does.
    EXPECT_EQ(exits, 0);
    Frame(0);
    EXPECT_EQ(exits, 1);
    engine::HostBridge::shared().callNative(MXHost::kGameExitComplete);
    Frame(0);
    EXPECT_EQ(exits, 1);
}

TEST_F(BridgeTest, WithoutAnExitFlowTheCallbackRunsAtOnce) {
    int exits = 0;
    engine::LogCapture log;
    Bridge().ExitAD([&] { ++exits; });
    // With no exitAD method nobody would ever report back, so ExitAD() runs the callback itself.
    // The late completion below then finds nothing left to run.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(log.contains(engine::formatString(MXBridgeTrace::kExitAD, "_ANDROID_TAG_", "false")));
    engine::HostBridge::shared().callNative(MXHost::kGameExitComplete);
    Frame(0);
    EXPECT_EQ(exits, 1);
}

TEST_F(BridgeTest, CompletionsAfterTearDownAreIgnored) {
    int exits = 0;
    Offer(MXHost::kExitAD);
    Bridge().ExitAD([&] { ++exits; });
    engine::HostBridge::shared().callNative(MXHost::kGameExitComplete);
    // The completion is already waiting for the main thread when the services end, so the next
    // frame must drop it and not call into a bridge that is gone.
    EndServices();
    Frame(0);
    EXPECT_EQ(exits, 0);
}

// ---- Online reward ----------------------------------------------------------------------------

TEST_F(BridgeTest, OnlineRewardCountsDownOncePerSecond) {
    EXPECT_TRUE(Bridge().IsOnlineRewardComing());  // never collected
    int paid = 0;
    Bridge().GetOnlineReward([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(Bridge().IsOnlineRewardComing());
    EXPECT_EQ(Bridge().GetOnlineRewardComingTime(), "02:00");
    const std::string stamp = Store().getStringForKey(MXSaveKey::ONLINE_REWARD_INFO);
    EXPECT_EQ(stamp.size(), 13u);
    EXPECT_EQ(stamp, Bridge().online_reward_stamp());

    Frame(0.5f);
    EXPECT_EQ(Bridge().GetOnlineRewardComingTime(), "02:00");
    // Two half-second frames make one tick, so the shown time moves only at the full second.
    Frame(0.5f);
    EXPECT_EQ(Bridge().GetOnlineRewardComingTime(), "01:59");
    Bridge().GetOnlineReward([&] { ++paid; });  // not yet
    EXPECT_EQ(paid, 1);
    // With the second already counted above, 119 more make up the whole wait of 120 seconds.
    for (int i = 0; i < 119; ++i) Frame(1.0f);
    EXPECT_TRUE(Bridge().IsOnlineRewardComing());
    EXPECT_EQ(Bridge().GetOnlineRewardComingTime(), "00:00");
}

TEST_F(BridgeTest, OnlineRewardWaitContinuesAcrossARestart) {
    ASSERT_TRUE(Bridge().GetOnlineReward_func());
    struct Case { double later; float remaining; };
    // The expected rest is 120 less the seconds passed, never below 0: 120 - 50 = 70, and 121
    // gives 0. A negative time passed counts as none, so the full 120 remain.
    const Case cases[] = {
        {50, 70},     // collected 50 seconds before the restart
        {120, 0},     // exactly the interval: nothing left
        {121, 0},
        {-100, 120},  // the clock went back: a whole interval again
        {86400 * 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.later);
        // The clock is moved before Restart(), because the new bridge works out the rest from the
        // saved stamp and the time at its start.
        engine::Clock::setOffset(c.later);
        Restart();
        // Stamps have whole seconds: the real clock may tick once between collecting and now.
        EXPECT_NEAR(Bridge().online_reward_remaining(), c.remaining, 1.0f);
        engine::Clock::setOffset(0);
    }
}

TEST_F(BridgeTest, TheLastTickBeforeTheRewardOvershootsOnce) {
    ASSERT_TRUE(Bridge().GetOnlineReward_func());
    Bridge().TickReward(119.6f);
    EXPECT_NEAR(Bridge().online_reward_remaining(), 0.4f, 1e-4);
    Bridge().TickReward(1.0f);
    // A tick takes its whole length off while anything is left, so 0.4 - 1.0 gives -0.6. The next
    // tick finds nothing left and sets exactly 0. Code that asks whether the reward is due must
    // therefore accept values below zero.
    EXPECT_NEAR(Bridge().online_reward_remaining(), -0.6f, 1e-4);
    EXPECT_TRUE(Bridge().IsOnlineRewardComing());
    Bridge().TickReward(1.0f);
    EXPECT_EQ(Bridge().online_reward_remaining(), 0.0f);
}

TEST_F(BridgeTest, RemainingTimeAsMinutesAndSeconds) {
    ASSERT_TRUE(Bridge().GetOnlineReward_func());
    // The ticks add up: 120 - 24.25 = 95.75 shows as 01:35, then 70, 9.5 and 0.5 are left, and the
    // last tick ends at -0.25, still shown as 00:00. Fractions of a second are cut off. Quarters
    // are exact in a float, so the sums carry no rounding error.
    const std::pair<float, const char*> steps[] = {
        {0, "02:00"}, {24.25f, "01:35"}, {25.75f, "01:10"}, {60.5f, "00:09"}, {9.0f, "00:00"}, {0.75f, "00:00"},
    };
    for (const auto& [tick, text] : steps) {
        Bridge().TickReward(tick);
        EXPECT_EQ(Bridge().GetOnlineRewardComingTime(), text) << Bridge().online_reward_remaining();
    }
}

TEST_F(BridgeTest, ADamagedStampReadsAsNeverCollected) {
    // A real stamp has 13 characters. These are far too short, one short, one too long, and of the
    // right length but with a dash in it.
    for (const char* stamp : {"abc", "202600012000", "20260001200001", "2026-00120000"}) {
        SCOPED_TRACE(stamp);
        Store().setStringForKey(MXSaveKey::ONLINE_REWARD_INFO, stamp);
        Store().flush();
        engine::LogCapture log;
        Restart();
        EXPECT_TRUE(Bridge().IsOnlineRewardComing());
        EXPECT_EQ(Bridge().online_reward_stamp(), "");
        // A damaged stamp is reported once per start and then treated as empty, so the player can
        // collect at once.
        EXPECT_EQ(log.errorCount(), 1);
    }
}

TEST_F(BridgeTest, TheRewardTimerEndsWithTheBridge) {
    auto& scheduler = engine::Director::getInstance().getScheduler();
    // Kept only as the key for asking the scheduler; it is not dereferenced after the instance is
    // deleted.
    const void* bridge = MXDataLevel::peekInstance();
    EXPECT_TRUE(scheduler.isScheduled(MXDataLevel::kTickRewardKey, bridge));
    MXDataLevel::createInstance();  // keeps the instance and its one timer
    EXPECT_EQ(MXDataLevel::peekInstance(), bridge);
    MXDataLevel::deleteInstance();
    EXPECT_FALSE(scheduler.isScheduled(MXDataLevel::kTickRewardKey, bridge));
    // A timer left behind would call into the deleted bridge during this frame.
    Frame(1.0f);
}

// ---- Pop-up pacing ----------------------------------------------------------------------------

TEST_F(BridgeTest, PopUpPacing) {
    engine::LogCapture log;
    EXPECT_EQ(Bridge().pop_ad_timer(), 200.0f);
    EXPECT_TRUE(Bridge().CheckPopAdShow());  // allowed at once after a start
    EXPECT_TRUE(log.contains("---CheckPopAdShow  = true"));

    Bridge().ResetPopAdLimit();
    EXPECT_FALSE(Bridge().can_pop_ad_show());
    // At exactly 60 seconds the pop-up is still refused; the time must be exceeded, which the
    // extra 0.1 below does.
    for (int i = 0; i < 240; ++i) Bridge().Tick(0.25f);  // 60 s exactly
    EXPECT_FALSE(Bridge().CheckPopAdShow());
    EXPECT_TRUE(log.contains("---CheckPopAdShow  = false"));
    Bridge().Tick(0.1f);
    EXPECT_FALSE(Bridge().can_pop_ad_show());  // only a check updates it
    EXPECT_TRUE(Bridge().CheckPopAdShow());

    Bridge().ResetPopAdLimit();
    Bridge().Tick(90.5f);
    // Past its upper limit the timer is set to 200, the value it also has after a start, so 181
    // reads as 200 and later ticks leave it there.
    Bridge().Tick(90.5f);  // 181 s: saturates
    EXPECT_EQ(Bridge().pop_ad_timer(), 200.0f);
    EXPECT_TRUE(Bridge().CheckPopAdShow());
    Bridge().Tick(1000);
    EXPECT_EQ(Bridge().pop_ad_timer(), 200.0f);
}

// ---- Attribution ------------------------------------------------------------------------------

TEST_F(BridgeTest, AttributionStartsWithTheTokenAndTheSandbox) {
    engine::LogCapture log;
    MXAttribution::Start();  // no such host service: skipped
    EXPECT_TRUE(log.contains("MXAttribution: the host has no \"attributionStart\""));
    Offer(MXHost::kAttributionStart);
    Offer(MXHost::kAttributionPause);
    Offer(MXHost::kAttributionResume);
    MXAttribution::Start();
    MXAttribution::Pause();
    MXAttribution::Resume();
    ASSERT_EQ(Calls(MXHost::kAttributionStart), 1u);
    // The reference points into the recorded calls, so no further attributionStart may be made
    // while it is in use.
    const HostArgs& args = calls["attributionStart"][0];
    EXPECT_EQ(std::get<std::string>(args[0]).size(), 12u);
    EXPECT_EQ(std::get<std::string>(args[0]), MXAttribution::ApplicationToken());
    EXPECT_EQ(std::get<std::string>(args[1]), "sandbox");
    EXPECT_EQ(Calls(MXHost::kAttributionPause), 1u);
    EXPECT_EQ(Calls(MXHost::kAttributionResume), 1u);
}

}  // namespace
