/*
 * Plays a parsed automation script inside the host's frame loop and reports how it went.
 * loadScriptFile() parses first, so errors in the script show before a session exists. The session
 * then hangs the runner on two host hooks, one before each frame and one after drawing, and the
 * runner acts on the game through a driver that forwards to the host. After the loop, finish()
 * turns the outcome into a message and an exit code.
 */
#include "ScriptSession.h"

#include <cstdio>

#include "Host.h"
#include "automation/ScriptRunner.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"

using automation::ScriptRunner;

// Without a file name it returns true and leaves `script` untouched, so true alone does not mean
// there is a script to play. Every parse error is printed, not just the first.
bool loadScriptFile(const std::string& file, std::optional<automation::ParsedScript>& script) {
    if (file.empty()) return true;
    script = automation::loadScript(file);
    for (const automation::ScriptError& e : script->errors)
        std::fprintf(stderr, "%s:%d: error: %s\n", file.c_str(), e.line, e.message.c_str());
    return script->ok();
}

namespace {

// Forwards the runner's actions to the host; the scene and the state of input dispatch are asked
// of the director on each call, so a scene change needs no notice here.
class HostDriver : public automation::ScriptDriver {
public:
    explicit HostDriver(Host& host) : host_(host) {}
    engine::Node* scene() override { return engine::Director::getInstance().getRunningScene(); }
    void touchBegan(engine::Vec2 p) override { host_.touchBegan(p); }
    void touchMoved(engine::Vec2 p) override { host_.touchMoved(p); }
    void touchEnded(engine::Vec2 p) override { host_.touchEnded(p); }
    void backKey() override { host_.backKey(); }
    void screenshotKey() override { host_.screenshotKey(); }
    void shake() override { host_.shake(); }
    void background() override { host_.enterBackground(); }
    void foreground() override { host_.enterForeground(); }
    void resizeFrame(int w, int h) override { host_.resizeFrame(w, h); }
    bool inputBlocked() const override { return !engine::Director::getInstance().getEventDispatcher().isEnabled(); }
    bool canCapture() const override { return host_.hasGL(); }
    std::string saveScreenshot(const std::string& name) override {
        std::string path;
        // An empty path tells the runner that no picture was saved.
        return host_.saveScreenshot(name, &path) ? path : "";
    }
    std::string outputDir() const override { return host_.screenshotDir(); }
    void quit(int exitCode) override { host_.requestQuit(exitCode); }
    void resetStats() override { host_.resetStats(); }
    void markTrace(const std::string& label) override { host_.setTraceMark(label); }
    void notice(const std::string& line) override {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

private:
    Host& host_;
};

// The runner and the driver it uses live as long as the hooks that hold them.
struct Runner {
    // Declared before the runner, which is constructed with a reference to it.
    HostDriver driver;
    ScriptRunner runner;
    Runner(Host& host, const std::string& path, std::vector<automation::Command> commands)
        : driver(host), runner(path, std::move(commands), driver) {}
};

}  // namespace

ScriptSession::ScriptSession(Host& host, const std::string& scriptPath, std::vector<automation::Command> commands)
    : host_(host), path_(scriptPath) {
    auto holder = std::make_shared<Runner>(host, scriptPath, std::move(commands));
    // Shares ownership of the whole holder while pointing at the runner, so finish() can still use
    // it and its driver.
    runner_ = std::shared_ptr<ScriptRunner>(holder, &holder->runner);
    host.addBeforeFrameHook([holder](Host& h) { holder->runner.beforeFrame(h.gameSeconds()); });
    host.addAfterDrawHook([holder](Host&) { holder->runner.afterDraw(); });
}

ScriptSession::~ScriptSession() = default;

int ScriptSession::finish() {
    // The runner hears why the loop ended before its outcome is read, so the order of these steps
    // matters.
    runner_->interrupted(host_.timeBoundReached(), host_.options().maxSeconds);
    if (runner_->outcome() == ScriptRunner::Outcome::Passed) {
        std::printf("%s: passed (%.2f s of game time, %lu frames)\n", path_.c_str(), host_.gameSeconds(), host_.frames());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "%s\n", runner_->message().c_str());
    }
    return runner_->exitCode();
}

// Pinned at once, so code that runs before the first frame already sees the fixed start; the hook
// then moves it along, to start + 2.5 at 2.5 game seconds.
void pinClockToGameTime(Host& host) {
    engine::Clock::pin(kFixedClockStart);
    host.addBeforeFrameHook([](Host& h) { engine::Clock::pin(kFixedClockStart + h.gameSeconds()); });
}
