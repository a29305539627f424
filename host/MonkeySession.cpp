/*
 * Feeds a random-event player from the host's before-frame hook and turns the state left after the
 * run into an exit code. The constructor takes its progress from the environment or begins a new
 * run, then hangs the hook; each frame the monkey acts through a driver that forwards to the host.
 * finish() belongs after the host's loop: it checks the store on disk, then either reports a
 * result or writes the progress back to the environment and asks for a restart. startAgain() then
 * replaces the process, and the environment carries the progress across.
 */
#include "MonkeySession.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Host.h"
#include "MXData/MXSaveManage.h"
#include "ScriptSession.h"
#include "automation/Monkey.h"
#include "automation/StoreCheck.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"

namespace {

// "EVENTS_DONE START CLOCK": what a new start needs to go on.
constexpr char kResume[] = "VELMORA_MONKEY_RESUME";
// A floor, not a gift on top: a store already holding 900 coins keeps its 900.
constexpr int kStartCoins = 600;
// What the tool bar logs when the price dialog's OK has paid for a variant.
constexpr char kBoughtLine[] = "MXGameMenu: variant ";

class HostMonkeyDriver : public automation::MonkeyDriver {
public:
    explicit HostMonkeyDriver(Host& host) : host_(host) {}
    engine::Node* scene() override { return engine::Director::getInstance().getRunningScene(); }
    engine::Rect screen() const override {
        const engine::GLView* view = engine::Director::getInstance().getOpenGLView();
        const HostOptions& o = host_.options();
        // Without a GL view there is no conversion to design units, so the plain frame size
        // serves, 384 by 512 by default.
        if (!view) return engine::Rect(0, 0, static_cast<float>(o.frameWidth), static_cast<float>(o.frameHeight));
        // The frame's top-left and bottom-right corners, in design units (y up).
        const engine::Vec2 a = view->convertFrameToDesign(engine::Vec2(0, 0));
        const engine::Vec2 b = view->convertFrameToDesign(
            engine::Vec2(static_cast<float>(o.frameWidth), static_cast<float>(o.frameHeight)));
        // The y axis flips between the two systems, so neither corner is sure to hold the smaller
        // value. With a = (0, 1024) and b = (768, 0) the result is origin (0, 0), size 768 by
        // 1024.
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    void touchBegan(engine::Vec2 p) override { host_.touchBegan(p); }
    void touchMoved(engine::Vec2 p) override { host_.touchMoved(p); }
    void touchEnded(engine::Vec2 p) override { host_.touchEnded(p); }
    void backKey() override { host_.backKey(); }
    void shake() override { host_.shake(); }
    void enterBackground() override { host_.enterBackground(); }
    void enterForeground() override { host_.enterForeground(); }
    void moveClock(double seconds) override { engine::Clock::advance(seconds); }

private:
    Host& host_;
};

// The monkey keeps using the driver it is given, so the driver is declared first: it is built
// before the monkey and destroyed after it.
struct Holder {
    HostMonkeyDriver driver;
    automation::Monkey monkey;
    Holder(Host& host, long events, uint64_t seed, long done) : driver(host), monkey(driver, events, seed, done) {}
};

}  // namespace

MonkeySession::MonkeySession(Host& host, long events, uint64_t seed) : host_(host) {
    bought_ = std::make_shared<long>(0);
    // The sink holds its own reference to the counter instead of the session, so counting never
    // touches a session member.
    bought_sink_ = engine::Log::addSink([count = bought_](engine::LogLevel, std::string_view line) {
        if (line.find(kBoughtLine) != std::string_view::npos) ++*count;
    });
    long done = 0;
    double clock = 0;
    // All three numbers must parse, or the run begins anew: "500 2 3600.000000" means 500 events
    // done, second start, clock offset 3600. A partial parse may already have written some of
    // them, hence the resets in the other branch.
    if (const char* resume = std::getenv(kResume); resume && std::sscanf(resume, "%ld %d %lf", &done, &start_, &clock) == 3) {
        engine::Clock::setOffset(clock);
        ::unsetenv(kResume);
    } else {
        done = 0;
        start_ = 1;
        // Odd seeds start rich, so the price dialog and the purchases it makes get played;
        // even ones start as a new player does.
        if (seed % 2 == 1) {
            engine::UserDefault& store = engine::UserDefault::shared();
            if (store.getIntegerForKey(MXSaveKey::GAME_COINS, 0) < kStartCoins) {
                store.setIntegerForKey(MXSaveKey::GAME_COINS, kStartCoins);
                store.flush();
            }
            std::printf("monkey: starts with %d coins\n", kStartCoins);
        }
    }
    auto holder = std::make_shared<Holder>(host, events, seed, done);
    // Points at the monkey but shares ownership of the whole holder, so the driver stays alive for
    // finish() too.
    monkey_ = std::shared_ptr<automation::Monkey>(holder, &holder->monkey);
    host.addBeforeFrameHook([holder](Host& h) {
        holder->monkey.beforeFrame();
        if (holder->monkey.finished()) h.requestQuit(0);
    });
}

MonkeySession::~MonkeySession() { engine::Log::removeSink(bought_sink_); }

// The order of the checks matters: a bad store fails the run even if all events were played, and a
// finished run passes even if the time bound was reached as well.
int MonkeySession::finish(bool& restart) {
    restart = false;
    std::printf("monkey: start %d: %s, %ld variant%s bought\n", start_, monkey_->summary().c_str(), *bought_,
                *bought_ == 1 ? "" : "s");
    std::string problem;
    if (!automation::checkStoreOnDisk(problem)) {
        std::fprintf(stderr, "monkey: store check failed: %s\n", problem.c_str());
        return 1;
    }
    if (monkey_->finished()) {
        std::printf("monkey: passed: %ld events over %d start%s, the store reloads and nothing was kept aside\n",
                    monkey_->eventsDone(), start_, start_ > 1 ? "s" : "");
        std::fflush(stdout);
        return 0;
    }
    if (host_.timeBoundReached()) {
        std::fprintf(stderr, "monkey: --max-seconds reached after %ld events\n", monkey_->eventsDone());
        return 3;
    }
    // The game ended itself. Going on is only worth it when this start played something.
    if (!host_.gameEnded() || monkey_->counts().empty()) {
        // A start that played nothing must not restart, or a game that quits at once would be
        // started again without end.
        std::fprintf(stderr, "monkey: the program ended after %ld events\n", monkey_->eventsDone());
        return 1;
    }
    // The clock goes on: the pinned clock of a fixed-step run starts from the same moment.
    const double clock = engine::Clock::isPinned() ? engine::Clock::now() - kFixedClockStart : engine::Clock::offset();
    const std::string resume = std::to_string(monkey_->eventsDone()) + " " + std::to_string(start_ + 1) + " " +
                               std::to_string(clock);
    ::setenv(kResume, resume.c_str(), 1);
    std::printf("monkey: the game ended itself and is started again\n");
    std::fflush(stdout);
    restart = true;
    return 0;
}

// execv keeps the environment, and with it the progress, but discards unwritten stdio buffers, so
// both streams are flushed first.
void startAgain(char** argv) {
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv("/proc/self/exe", argv);
    std::perror("velmora: cannot start again");
}
