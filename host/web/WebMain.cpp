// velmora in a web page. The page (web/pre.js) mounts the store's folder from the browser's
// database, passes the command line (the canvas's size, a script to play) and calls main; the
// browser then owns the loop and calls one frame per animation frame. When the run ends (the
// game's exit, or a script's end) the page is told the exit code and shows its goodbye screen.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "AppDelegate.h"
#include "Host.h"
#include "Options.h"
#include "ScriptSession.h"
#include "WebServices.h"
#include "automation/AutomationProbes.h"
#include "automation/ScriptParser.h"
#include "automation/TreeQuery.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/platform/UserDefault.h"

namespace {

struct PageRun {
    HostOptions options;
    std::unique_ptr<Host> host;
    std::unique_ptr<ScriptSession> session;
    std::unique_ptr<engine::Application> app;
    bool ended = false;  // the game is torn down: the page's calls find nobody
};

PageRun* g_run = nullptr;

void endRun() {
    PageRun& r = *g_run;
    r.ended = true;
    int code = r.host->finish();
    if (r.session) code = r.session->finish();
    const bool gameEnded = r.host->gameEnded();
    // The game's tear-down writes what it writes while the host still stands, as on the desktop.
    // The host itself stays: the page's one GL context goes with the page, and GL calls after it
    // (a renderer's buffers freed) would throw in the browser.
    r.app.reset();
    std::fflush(stdout);
    EM_ASM({ Module.velmoraEnded($0, $1); }, code, gameEnded ? 1 : 0);
}

void frame() {
    const bool going = g_run->host->step();
    // The page's benchmark collects each frame's own work when it has asked for it.
    const Host::FrameWork& w = g_run->host->lastFrameWork();
    EM_ASM({ if (Module.velmoraWork) Module.velmoraWork.push([$0, $1, $2]); }, w.updateMs, w.renderMs, w.drawCalls);
    if (going) return;
    emscripten_cancel_main_loop();
    endRun();
}

// The device's own motion, where the browser grants it, while the game listens (a tool waiting
// for a shake). Browsers give m/s^2; the game works in units of gravity.
EM_BOOL deviceMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    if (!g_run || g_run->ended || !g_run->host || !engine::Device::isAccelerometerEnabled()) return EM_FALSE;
    constexpr double kGravity = 9.81;
    engine::Acceleration a;
    a.x = e->accelerationIncludingGravityX / kGravity;
    a.y = e->accelerationIncludingGravityY / kGravity;
    a.z = e->accelerationIncludingGravityZ / kGravity;
    a.timestamp = g_run->host->gameSeconds();
    engine::Director::getInstance().getEventDispatcher().dispatchAcceleration(a);
    return EM_FALSE;
}

}  // namespace

// Called by the page: the browser's back button or back gesture is the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_back_key() {
    if (g_run && !g_run->ended && g_run->host) g_run->host->backKey();
}

// Called by the page when it is hidden (another tab, the phone's home screen) or shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_page_visible(int visible) {
    if (!g_run || g_run->ended || !g_run->host) return;
    if (visible) g_run->host->enterForeground();
    else g_run->host->enterBackground();
}

namespace {

// Design units to the page's CSS pixels (origin top left), for the page's tests; false before
// the game has a view.
bool designToPage(engine::Vec2 design, float& x, float& y) {
    engine::Director* director = engine::Director::peekInstance();
    engine::GLView* view = director ? director->getOpenGLView() : nullptr;
    if (!g_run || g_run->ended || !g_run->host || !view) return false;
    // The frame is the canvas's size on the page (its pixels are the frame times the zoom).
    engine::Rect vp = view->getViewPortRect();
    x = vp.origin.x + design.x * view->getScaleX();
    y = view->getFrameSize().height - (vp.origin.y + design.y * view->getScaleY());
    return true;
}

}  // namespace

// Called by the page's tests, which then touch the page for real through the browser: where a
// node of the running scene is (a script's path, host/automation/TreeQuery.h), as JSON
// {"found", "shown", "touchable", "x", "y"}, x and y its centre in the page's CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_probe(const char* path) {
    static std::string answer;
    answer = "{\"found\":false}";
    engine::Director* director = engine::Director::peekInstance();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    automation::PathMatch match = scene ? automation::findPath(scene, path) : automation::PathMatch{};
    float x = 0, y = 0;
    if (!match.node || !designToPage(automation::worldCentre(match.node), x, y)) return answer.c_str();
    char buf[160];
    std::snprintf(buf, sizeof buf, "{\"found\":true,\"shown\":%s,\"touchable\":%s,\"x\":%.1f,\"y\":%.1f}",
                  automation::isShown(match.node) ? "true" : "false",
                  automation::whyNotTouchable(match.node).empty() ? "true" : "false", x, y);
    answer = buf;
    return answer.c_str();
}

// The same for a point in design units (a script's touch-down x y): "[x, y]", or "null".
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_design_to_page(float designX, float designY) {
    static std::string answer;
    float x = 0, y = 0;
    answer = "null";
    if (designToPage(engine::Vec2(designX, designY), x, y)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", x, y);
        answer = buf;
    }
    return answer.c_str();
}

int main(int argc, char** argv) {
    static PageRun run;
    g_run = &run;
    std::string error;
    if (!parseHostOptions(argc, argv, run.options, error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        EM_ASM({ Module.velmoraEnded(2, 0); });
        return 2;
    }
    run.options.fillPage = true;
    // As on the desktop (the working directory is /).
    makePicturesDirAbsolute(run.options);
    std::optional<automation::ParsedScript> script;
    if (!loadScriptFile(run.options.scriptFile, script)) {
        EM_ASM({ Module.velmoraEnded(2, 0); });
        return 2;
    }
    if (!run.options.dataDir.empty()) {
        engine::FileUtils::shared().setWritablePath(run.options.dataDir);
        engine::UserDefault::setStorePath(engine::FileUtils::shared().getWritablePath() + "UserDefault.json");
    }
    // Every write of the store goes on to the browser's database (the page coalesces them).
    engine::UserDefault::shared().addWriteListener([](bool written) {
        if (written) EM_ASM({ Module.velmoraStoreWritten(); });
    });
    installWebHostServices(run.options.picturesDir);
    automation::installRuntimeInfoProbes(automation::AutomationProbes::shared());

    run.host = std::make_unique<Host>(run.options);
    if (run.options.fixedDt > 0) pinClockToGameTime(*run.host);
    if (script) run.session = std::make_unique<ScriptSession>(*run.host, run.options.scriptFile, std::move(script->commands));
    run.app = std::make_unique<AppDelegate>();
    if (!run.host->start(*run.app)) {
        run.app.reset();
        run.session.reset();
        run.host.reset();
        EM_ASM({ Module.velmoraEnded(4, 0); });
        return 4;
    }
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, deviceMotion);
    // The browser calls one frame per animation frame; main returns and the page lives on.
    emscripten_set_main_loop(frame, 0, EM_FALSE);
    return 0;
}
