// Host: the desktop program around the engine. Opens the SDL2 window with a GL ES 2 context
// (or SDL's offscreen driver, or an EGL context of its own when headless, or no GL at all),
// turns mouse, keys and window focus into the engine's touches, back key, shake and
// background/foreground, and runs the director's frame loop.
//
// Frame hooks let other parts (the automation script runner) act once per frame: before the
// frame's update, and after it is drawn but before it is shown (the moment to take screenshots).
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MouseShake.h"
#include "Options.h"
#include "engine/base/Geometry.h"

namespace engine {
class Application;
class GLView;
class OffscreenGLContext;
class Renderer;
}  // namespace engine

class HostRenderer;

class Host {
public:
    explicit Host(const HostOptions& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Window or headless context, director, view and renderer; then launches the application.
    bool start(engine::Application& app);
    // The frame loop until quit, the director's end or --max-seconds. Returns the exit code.
    int run();
    // The loop in pieces, for a host whose frames the platform calls (a web page): one turn of
    // the loop (events, then a frame; false once the loop has ended), and after the last turn
    // the end of the run (the exit screenshot and the statistics) with the exit code.
    bool step();
    int finish();

    using FrameHook = std::function<void(Host&)>;
    void addBeforeFrameHook(FrameHook hook) { beforeFrame_.push_back(std::move(hook)); }
    void addAfterDrawHook(FrameHook hook) { afterDraw_.push_back(std::move(hook)); }

    // Ends the loop after the current frame with this exit code.
    void requestQuit(int exitCode = 0);
    // Saves the frame drawn last as DIR/NAME.png (call from an after-draw hook); false when it
    // could not be (no GL, or the file). The path written goes to `written`.
    bool saveScreenshot(const std::string& name, std::string* written = nullptr);
    // Input as the window would give it (design coordinates).
    void touchBegan(engine::Vec2 design);
    void touchMoved(engine::Vec2 design);
    void touchEnded(engine::Vec2 design);
    void backKey();
    // F12: the next frame drawn is saved under a fresh name in screenshotDir().
    void screenshotKey() { pendingScreenshot_ = true; }
    void shake();
    void enterBackground();
    void enterForeground();
    // The frame is now w x h pixels (the window was resized; a script's `resize`): the game is
    // told. Headless, the drawing surface keeps the size it was made with.
    void resizeFrame(int w, int h);
    // Forgets the frames measured so far: --stats then covers only the frames after this.
    void resetStats();
    // The label of the frames from now on in the --frame-trace file ("-" until one is set).
    void setTraceMark(const std::string& label) { traceMark_ = label; }

    // What the last frame cost the program: its logic, its drawing on the CPU, its draw calls
    // (the web page's benchmark reads it: the browser's frame interval hides it behind vsync).
    struct FrameWork {
        double updateMs = 0, renderMs = 0;
        int drawCalls = 0;
    };
    const FrameWork& lastFrameWork() const { return lastWork_; }

    const HostOptions& options() const { return options_; }
    double gameSeconds() const { return gameSeconds_; }
    // Whether --max-seconds of game time have gone by.
    bool timeBoundReached() const { return options_.maxSeconds > 0 && gameSeconds_ + 1e-9 >= options_.maxSeconds; }
    unsigned long frames() const { return frames_; }
    // Whether the loop ended because the game asked to (Director::end), not from outside.
    bool gameEnded() const { return gameEnded_; }
    bool hasGL() const;
    // --screenshot-dir, else Screenshots in the pictures folder (--pictures-dir or the desktop's).
    std::string screenshotDir() const;

private:
    bool openWindow();
    bool openHeadlessGL();
    void pollEvents();
    void handleEvent(const void* sdlEvent);
    void frame(double dt);
    void printStats() const;
    void openFrameTrace();
    void traceFrame(double updateMs, double renderMs, double gpuMs, double updateCpuMs, double renderCpuMs);
    void takeExitScreenshot();
    engine::Vec2 windowToDesign(float x, float y) const;
    void fingerEvent(const void* sdlEvent);
    void frameSizeChanged();
    void cancelTouches();

    HostOptions options_;
    engine::Application* app_ = nullptr;
    std::unique_ptr<HostRenderer> renderer_;
    std::unique_ptr<engine::OffscreenGLContext> offscreen_;
    void* window_ = nullptr;     // SDL_Window*
    void* glContext_ = nullptr;  // SDL_GLContext
    bool sdlVideo_ = false;
    bool quit_ = false;
    bool gameEnded_ = false;
    int exitCode_ = 0;
    bool touching_ = false;              // the mouse's touch (id 0) is down
    std::map<long long, int> fingers_;  // touch-screen finger -> touch id
    std::shared_ptr<void> heldEvent_;   // SDL_Event: a touch's end held for the next frame
    std::chrono::steady_clock::time_point last_{};
    bool stepped_ = false;
    bool background_ = false;
    int pendingShake_ = 0;
    MouseShake mouseShake_;
    bool pendingScreenshot_ = false;
    bool exitShotTaken_ = false;
    double gameSeconds_ = 0;
    unsigned long frames_ = 0;
    unsigned long statsFrom_ = 0;  // the frame the statistics start at
    int logSink_ = -1;
    std::vector<FrameHook> beforeFrame_, afterDraw_;
    std::FILE* trace_ = nullptr;  // --frame-trace
    std::string traceMark_ = "-";
    std::vector<double> updateMs_, renderMs_;
    int drawCallsMax_ = 0, quadsMax_ = 0, nodesMax_ = 0;
    FrameWork lastWork_;
    size_t textureBytesMax_ = 0;
};
