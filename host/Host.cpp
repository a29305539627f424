#include "Host.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLSupport.h"
#include "engine/render/LoadWork.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "host/DesktopFolders.h"

using namespace engine;

namespace {
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The calling thread's CPU time in ms: what the program itself spent, without its waits (for a
// software GL's rasterising threads, for other processes on the machine). Where the system has
// no such clock, the time since the first call.
double threadCpuMs() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0) return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
    static const Clock::time_point first = Clock::now();
    return msSince(first);
}

// Takes a copy because nth_element reorders it. With an even count the upper middle value is
// returned: 1, 2, 3, 4 gives index 2, so 3.
double percentile50(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}
}  // namespace

// Times the draw part of each frame (visit and GL submission, not the buffer swap). Headless,
// nothing ever swaps, so each frame ends with glFinish: the driver's queued work would pile up
// (memory grows with the run's length) and the time would leave the drawing out.
//
// The render time is the program's own part (visit, batching, GL calls); the GPU part is the
// wait in glFinish, which on a software GL is the rasterising a phone's GPU would do.
class HostRenderer : public Renderer {
public:
    // One frame's drawing: wall time and the main thread's CPU time, of the drawing and of the
    // GPU wait (zero when nothing was drawn since the last take).
    struct Times {
        double renderMs = 0, gpuMs = 0, renderCpuMs = 0, gpuCpuMs = 0;
    };
    void setFinishEachFrame(bool on) { finish_ = on; }
    void beginFrame(Size designSize) override {
        start_ = Clock::now();
        startCpu_ = threadCpuMs();
        Renderer::beginFrame(designSize);
    }
    void endFrame() override {
        Renderer::endFrame();
        last_ = Times{msSince(start_), 0, threadCpuMs() - startCpu_, 0};
        if (finish_ && glContextReady()) {
            auto t = Clock::now();
            double c = threadCpuMs();
            glFinish();
            last_.gpuMs = msSince(t);
            last_.gpuCpuMs = threadCpuMs() - c;
        }
        drew_ = true;
    }
    Times takeTimes() {
        Times t = drew_ ? last_ : Times{};
        drew_ = false;
        return t;
    }

private:
    Clock::time_point start_;
    double startCpu_ = 0;
    Times last_;
    bool drew_ = false;
    bool finish_ = false;
};

Host::Host(const HostOptions& options) : options_(options) {}

Host::~Host() {
    if (trace_) std::fclose(trace_);
    Director::resetInstance();
    offscreen_.reset();
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (sdlVideo_) SDL_Quit();
    if (logSink_ >= 0) Log::removeSink(logSink_);
}

bool Host::hasGL() const { return glContextReady(); }

std::string Host::screenshotDir() const {
    if (!options_.screenshotDir.empty()) return options_.screenshotDir;
    return screenshotsDirIn(options_.picturesDir.empty() ? desktopPicturesDir() : options_.picturesDir);
}

bool Host::openWindow() {
    if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error("Host: SDL video cannot start: %s", SDL_GetError());
        return false;
    }
    sdlVideo_ = true;
    GLContextAttrs a = GLView::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A page's window is the canvas's size on the page; its drawable has the zoom's pixels.
    const float windowZoom = options_.fillPage ? 1 : options_.zoom;
    int w = static_cast<int>(options_.frameWidth * windowZoom + 0.5f);
    int h = static_cast<int>(options_.frameHeight * windowZoom + 0.5f);
    Uint32 flags = SDL_WINDOW_OPENGL | (options_.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options_.fillPage) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // A desktop window may be resized while playing: the game keeps its fit, shown whole.
    else if (!options_.headless) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* win = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win) {
        // Headless, the EGL fallback follows: not an error yet.
        if (options_.headless) Log::debug("Host: SDL offscreen window unavailable: %s", SDL_GetError());
        else Log::error("Host: cannot open the window: %s", SDL_GetError());
        return false;
    }
    window_ = win;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        if (options_.headless) Log::debug("Host: SDL offscreen GL ES 2 context unavailable: %s", SDL_GetError());
        else Log::error("Host: no GL ES 2 context for the window: %s", SDL_GetError());
        SDL_DestroyWindow(win);
        window_ = nullptr;
        return false;
    }
    glContext_ = ctx;
    SDL_GL_SetSwapInterval(options_.headless || options_.fixedDt > 0 ? 0 : 1);
    setGLContextReady(true);
    return true;
}

bool Host::openHeadlessGL() {
    offscreen_ = std::make_unique<OffscreenGLContext>();
    int w = static_cast<int>(options_.frameWidth * options_.zoom + 0.5f);
    int h = static_cast<int>(options_.frameHeight * options_.zoom + 0.5f);
    if (!offscreen_->create(w, h)) {
        // Dropped on failure, so offscreen_ is only set while its context is usable.
        offscreen_.reset();
        return false;
    }
    // Screen drawing goes to the offscreen framebuffer from here on. renderer_ must exist already,
    // which is why start() creates it before opening any GL.
    renderer_->setScreenFramebuffer(offscreen_->framebuffer());
    return true;
}

bool Host::start(Application& app) {
    app_ = &app;
    if (!options_.logFile.empty()) {
        auto file = std::make_shared<std::ofstream>(options_.logFile, std::ios::app);
        if (!*file) std::fprintf(stderr, "velmora: cannot write the log file %s\n", options_.logFile.c_str());
        else
            logSink_ = Log::addSink([file](LogLevel level, std::string_view line) {
                *file << (level == LogLevel::Error ? "E " : "D ") << line << '\n';
                file->flush();
            });
    }
    if (options_.hasSeed) Random::shared().seed(options_.seed);
    // A headless run plays to nobody: the silent backend records the calls instead.
    if (options_.headless) engine::AudioEngine::selectBackend(engine::AudioBackendKind::Silent);
    FileUtils::shared().setResourceRoot(options_.assetsDir);
    Log::debug("Host: resource root %s", options_.assetsDir.c_str());
    app.initGLContextAttrs();

    renderer_ = std::make_unique<HostRenderer>();
    renderer_->setFinishEachFrame(options_.headless);
    if (!options_.noRender) {
        bool ok = openWindow();
        if (!ok && options_.headless) {
            // SDL's offscreen driver could not give a context: make one with EGL and draw into an FBO.
            Log::debug("Host: falling back to an EGL offscreen context");
            ok = openHeadlessGL();
            if (!sdlVideo_ && SDL_Init(SDL_INIT_EVENTS) == 0) sdlVideo_ = true;
        }
        if (!ok) {
            Log::error("Host: no GL context (try --no-render)");
            return false;
        }
    } else if (SDL_Init(SDL_INIT_EVENTS) == 0) {
        sdlVideo_ = true;
    }

    Director& d = Director::getInstance();
    GLView* view = GLView::create("Velmora", Rect(0, 0, static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight)),
                                  options_.zoom);
    view->setOpenGLReady(glContextReady());
    d.setOpenGLView(view);
    d.setRenderer(renderer_.get());
    d.setDrawEachStep(!options_.drawShotsOnly);
    Log::debug("Host: %dx%d frame, zoom %g, %s", options_.frameWidth, options_.frameHeight, options_.zoom,
               options_.noRender ? "no GL" : options_.headless ? "headless GL" : "window");
    if (options_.decodeInline) PictureDecoder::shared().setSynchronous(true);
    if (!options_.frameTrace.empty()) openFrameTrace();
    if (!app.applicationDidFinishLaunching()) {
        Log::error("Host: the application did not launch");
        return false;
    }
    return true;
}

Vec2 Host::windowToDesign(float x, float y) const {
    GLView* view = Director::getInstance().getOpenGLView();
    // Window units to frame pixels: the zoom on the desktop, the pixel ratio in a page.
    float toFrameX = 1 / (options_.zoom > 0 ? options_.zoom : 1), toFrameY = toFrameX;
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
    if (view && ww > 0 && wh > 0) {
        toFrameX = view->getFrameSize().width / static_cast<float>(ww);
        toFrameY = view->getFrameSize().height / static_cast<float>(wh);
    }
    Vec2 pixel(x * toFrameX, y * toFrameY);
    return view ? view->convertFrameToDesign(pixel) : pixel;
}

void Host::touchBegan(Vec2 p) {
    // The mouse plays a single finger with id 0. Moves and ends are dropped unless a touch began
    // here.
    touching_ = true;
    Director::getInstance().getEventDispatcher().dispatchTouchBegan(0, p);
}

void Host::touchMoved(Vec2 p) {
    if (touching_) Director::getInstance().getEventDispatcher().dispatchTouchMoved(0, p);
}

void Host::touchEnded(Vec2 p) {
    if (!touching_) return;
    // Cleared before dispatching, so a handler that calls back into the host finds the touch
    // already finished.
    touching_ = false;
    Director::getInstance().getEventDispatcher().dispatchTouchEnded(0, p);
}

// Fingers on a touch screen, each its own touch: the lowest id no finger (nor the mouse) holds.
void Host::fingerEvent(const void* raw) {
    const SDL_TouchFingerEvent& f = static_cast<const SDL_Event*>(raw)->tfinger;
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
    Vec2 p = windowToDesign(f.x * static_cast<float>(ww), f.y * static_cast<float>(wh));
    EventDispatcher& ed = Director::getInstance().getEventDispatcher();
    auto it = fingers_.find(f.fingerId);
    if (f.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        int id = touching_ ? 1 : 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& held) { return held.second == id; })) ++id;
        fingers_[f.fingerId] = id;
        ed.dispatchTouchBegan(id, p);
    } else if (it != fingers_.end() && f.type == SDL_FINGERMOTION) {
        ed.dispatchTouchMoved(it->second, p);
    } else if (it != fingers_.end() && f.type == SDL_FINGERUP) {
        int id = it->second;
        fingers_.erase(it);
        ed.dispatchTouchEnded(id, p);
    }
}

void Host::cancelTouches() {
    if (!touching_ && fingers_.empty()) return;
    touching_ = false;
    fingers_.clear();
    Director::getInstance().getEventDispatcher().cancelAllTouches();
}

// The window took another size. A desktop window: the frame is the drawable without --zoom. A
// page's (the page resized or turned, or moved to a screen of another pixel ratio): the frame is
// the window's size on the page and the zoom its drawable's pixels per unit.
void Host::frameSizeChanged() {
    GLView* view = Director::getInstance().getOpenGLView();
    if (!window_ || !view) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    if (options_.fillPage) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
        if (ww <= 0 || wh <= 0 || w <= 0) return;
        const float zoom = static_cast<float>(w) / static_cast<float>(ww);
        if (view->getFrameZoomFactor() != zoom) {
            Log::debug("Host: %g pixels per unit", zoom);
            view->setFrameZoomFactor(zoom);
        }
        w = ww;
        h = wh;
    } else if (options_.zoom > 0 && options_.zoom != 1) {
        // --zoom only sizes the window on screen: the frame is the drawable without it.
        w = static_cast<int>(w / options_.zoom + 0.5f);
        h = static_cast<int>(h / options_.zoom + 0.5f);
    }
    if (w <= 0 || h <= 0 || (view->getFrameSize().width == w && view->getFrameSize().height == h)) return;
    resizeFrame(w, h);
}

void Host::backKey() {
    auto& ed = Director::getInstance().getEventDispatcher();
    // Sends press and release back to back, for callers with no real key to hold.
    ed.dispatchKey(KeyCode::Back, true);
    ed.dispatchKey(KeyCode::Back, false);
}

// Only sets the count; frame() sends one sample per frame until it reaches 0. Shaking again before
// that starts over at 8.
void Host::shake() { pendingShake_ = 8; }

void Host::enterBackground() {
    if (background_) return;
    background_ = true;
    cancelTouches();
    Log::debug("Host: background");
    if (app_) app_->applicationDidEnterBackground();
}

void Host::enterForeground() {
    if (!background_) return;
    background_ = false;
    Log::debug("Host: foreground");
    if (app_) app_->applicationWillEnterForeground();
}

void Host::resizeFrame(int w, int h) {
    GLView* view = Director::getInstance().getOpenGLView();
    if (w <= 0 || h <= 0 || !view) return;
    Log::debug("Host: frame %dx%d", w, h);
    view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    // The game decides what its screens do with the new shape (Velmora: docs/screen-fit.md).
    if (app_) app_->applicationScreenSizeChanged(w, h);
}

void Host::handleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
        case SDL_QUIT: requestQuit(0); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: fingerEvent(&e); break;
        // A touch screen's fingers come as finger events; the mouse SDL makes of them is dropped.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) touchBegan(windowToDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (touching_) touchMoved(windowToDesign(e.motion.x, e.motion.y));
            // While a tool waits for a shake, a quick left-right shake of the mouse is one.
            if (!engine::Device::isAccelerometerEnabled())
                mouseShake_.reset();
            else if (mouseShake_.feed(static_cast<float>(e.motion.x), e.motion.timestamp / 1000.0))
                shake();
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) touchEnded(windowToDesign(e.button.x, e.button.y));
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE) Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::Back, true);
            else if (k == SDLK_s) shake();
            else if (k == SDLK_F12) screenshotKey();  // taken after the next frame is drawn
            break;
        }
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE) Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::Back, false);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: enterForeground(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: frameSizeChanged(); break;
                default: break;
            }
            break;
        default: break;
    }
}

// A touch that ends in the frame it began in (a quick tap, a browser handing over a touch's
// start and end together) ends in the next frame: the game sees every touch down for at least
// one frame, as a button must to light up and then be let go. The events after it wait too, so
// their order stays.
void Host::pollEvents() {
    if (!sdlVideo_) return;
    std::vector<long long> begun;  // fingers (and the mouse, -1) that went down in this poll
    SDL_Event e;
    if (heldEvent_) {
        e = *static_cast<SDL_Event*>(heldEvent_.get());
        heldEvent_.reset();
        handleEvent(&e);
    }
    while (SDL_PollEvent(&e)) {
        const bool mouse = (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.which != SDL_TOUCH_MOUSEID &&
                           e.button.button == SDL_BUTTON_LEFT;
        const bool finger = e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP;
        const long long who = mouse ? -1 : finger ? static_cast<long long>(e.tfinger.fingerId) : 0;
        if ((mouse && e.type == SDL_MOUSEBUTTONUP) || e.type == SDL_FINGERUP) {
            if (std::find(begun.begin(), begun.end(), who) != begun.end()) {
                heldEvent_ = std::make_shared<SDL_Event>(e);
                return;
            }
        } else if (mouse || finger) {
            begun.push_back(who);
        }
        handleEvent(&e);
    }
}

void Host::requestQuit(int exitCode) {
    // Only sets flags. A frame in progress runs to its end, including the screenshot at exit.
    quit_ = true;
    exitCode_ = exitCode;
}

bool Host::saveScreenshot(const std::string& name, std::string* written) {
    std::string dir = screenshotDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string path;
    if (!name.empty()) {
        path = dir + "/" + name + ".png";
    } else {
        // F12 never overwrites an earlier shot.
        for (int i = 1; path.empty() || std::filesystem::exists(path); ++i) path = dir + "/screenshot-" + std::to_string(i) + ".png";
    }
    // Frames are not drawn as they pass (--draw-shots-only): this one is, now.
    if (renderer_ && !Director::getInstance().drawsEachStep()) Director::getInstance().drawFrame();
    if (!renderer_ || !renderer_->captureScreen(path)) {
        Log::error("Host: screenshot \"%s\" not saved", path.c_str());
        return false;
    }
    if (written) *written = path;
    return true;
}

void Host::frame(double dt) {
    for (auto& hook : beforeFrame_) hook(*this);
    Director& d = Director::getInstance();
    if (pendingShake_ > 0) {
        // Strong samples swinging to and fro, one per frame (the game watches the y axis).
        Acceleration a;
        a.x = (pendingShake_ % 2 ? 2.5 : -2.5);
        a.y = (pendingShake_ % 2 ? 1.2 : -1.2);
        a.z = -1;
        a.timestamp = gameSeconds_;
        d.getEventDispatcher().dispatchAcceleration(a);
        --pendingShake_;
    }
    auto t0 = Clock::now();
    const double c0 = threadCpuMs();
    d.mainLoop(static_cast<float>(dt));
    double total = msSince(t0);
    const double totalCpu = threadCpuMs() - c0;
    const HostRenderer::Times times = renderer_->takeTimes();
    const double render = times.renderMs, gpu = times.gpuMs;
    double update = std::max(0.0, total - render - gpu);
    if (trace_) traceFrame(update, render, gpu, std::max(0.0, totalCpu - times.renderCpuMs - times.gpuCpuMs), times.renderCpuMs);
    lastWork_ = FrameWork{update, render, renderer_->lastFrameStats().drawCalls};
    if (d.isAnimating()) {
        updateMs_.push_back(update);
        renderMs_.push_back(render + gpu);
        const FrameStats& s = renderer_->lastFrameStats();
        drawCallsMax_ = std::max(drawCallsMax_, s.drawCalls);
        quadsMax_ = std::max(quadsMax_, s.quads);
        nodesMax_ = std::max(nodesMax_, s.nodesVisited);
    }
    textureBytesMax_ = std::max(textureBytesMax_, Texture2D::gpuBytes());
    gameSeconds_ += dt;
    ++frames_;
    if (d.isEnding()) quit_ = gameEnded_ = true;
    if (timeBoundReached()) quit_ = true;
    for (auto& hook : afterDraw_) hook(*this);
    if (pendingScreenshot_) {
        pendingScreenshot_ = false;
        std::string path;
        if (saveScreenshot("", &path)) Log::debug("Host: screenshot %s", path.c_str());
    }
    if (quit_) takeExitScreenshot();
    if (window_ && !options_.headless) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

bool Host::step() {
    if (quit_) return false;
    pollEvents();
    if (quit_) return false;
    double dt;
    if (options_.fixedDt > 0) {
        dt = options_.fixedDt;
    } else {
        auto now = Clock::now();
        dt = stepped_ ? std::min(0.25, std::chrono::duration<double>(now - last_).count()) : 0;
        last_ = now;
    }
    stepped_ = true;
    frame(dt);
    return !quit_;
}

int Host::run() {
    for (;;) {
        auto frameStart = Clock::now();
        if (!step()) break;
        if (options_.fixedDt <= 0) {
            double interval = Director::getInstance().getAnimationInterval();
            double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
            if (spent < interval) std::this_thread::sleep_for(std::chrono::duration<double>(interval - spent));
        }
    }
    return finish();
}

int Host::finish() {
    // Closed from outside a frame (the window): the shown frame is gone after the swap, draw it again.
    if (!exitShotTaken_ && !options_.screenshotAtExit.empty() && glContextReady()) {
        Director::getInstance().step(0);
        takeExitScreenshot();
    }
    if (options_.stats) printStats();
    return exitCode_;
}

void Host::takeExitScreenshot() {
    if (exitShotTaken_ || options_.screenshotAtExit.empty()) return;
    // Set before the attempt, so a failure is logged once and run() does not try a second time.
    exitShotTaken_ = true;
    if (!glContextReady()) {
        Log::error("Host: no GL, no screenshot at exit");
        return;
    }
    std::string path;
    if (saveScreenshot(options_.screenshotAtExit, &path)) std::printf("screenshot: %s\n", path.c_str());
}

void Host::resetStats() {
    updateMs_.clear();
    renderMs_.clear();
    drawCallsMax_ = quadsMax_ = nodesMax_ = 0;
    textureBytesMax_ = 0;
    // frames_ itself keeps counting; printStats() subtracts this mark, so a reset at frame 300 and
    // a print at 1000 reports 700.
    statsFrom_ = frames_;
}

void Host::printStats() const {
    double updMax = updateMs_.empty() ? 0 : *std::max_element(updateMs_.begin(), updateMs_.end());
    double renMax = renderMs_.empty() ? 0 : *std::max_element(renderMs_.begin(), renderMs_.end());
    // The peak resident set of the whole run, as the kernel kept it (kilobytes on Linux).
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Turns bytes into megabytes. ru_maxrss is in kilobytes, so it is multiplied by 1024 first:
    // 204800 becomes 200.0.
    constexpr double kMb = 1024.0 * 1024.0;
    std::printf("stats: frames=%lu update_ms_p50=%.3f update_ms_max=%.3f render_ms_p50=%.3f render_ms_max=%.3f "
                "draw_calls_max=%d quads_max=%d nodes_max=%d texture_mb=%.1f rss_mb_max=%.1f\n",
                frames_ - statsFrom_, percentile50(updateMs_), updMax, percentile50(renderMs_), renMax, drawCallsMax_, quadsMax_,
                nodesMax_, static_cast<double>(textureBytesMax_) / kMb, static_cast<double>(usage.ru_maxrss) * 1024.0 / kMb);
    // Output to a pipe is buffered in blocks, so the flush lets a reading script see the line
    // right away.
    std::fflush(stdout);
}

void Host::openFrameTrace() {
    trace_ = std::fopen(options_.frameTrace.c_str(), "w");
    if (!trace_) {
        Log::error("Host: cannot write the frame trace %s", options_.frameTrace.c_str());
        return;
    }
    // Column names first; docs/automation.md says what each one holds.
    std::fprintf(trace_,
                 "frame game_s mark update_ms render_ms gpu_ms decodes decode_waits uploads large_uploads upload_kb "
                 "programs draw_calls quads fade loads update_cpu_ms render_cpu_ms\n");
    LoadWork::take();  // what launching did before the first frame belongs to no frame
}

void Host::traceFrame(double updateMs, double renderMs, double gpuMs, double updateCpuMs, double renderCpuMs) {
    LoadWork w = LoadWork::take();
    Director& d = Director::getInstance();
    const FrameStats& s = renderer_->lastFrameStats();
    std::fprintf(trace_, "%lu %.4f %s %.3f %.3f %.3f %d %d %d %d %zu %d %d %d %d %s %.3f %.3f\n", frames_, gameSeconds_,
                 traceMark_.c_str(), updateMs, renderMs, gpuMs, w.decodes, w.decodeWaits, w.uploads, w.largeUploads,
                 w.uploadBytes / 1024, w.programs, s.drawCalls, s.quads, d.isTransitioning() ? 1 : 0,
                 w.what.empty() ? "-" : w.what.c_str(), updateCpuMs, renderCpuMs);
}
