// Application: what the host calls when the program launches, goes to the background and
// comes back. The game derives from it; the host (desktop or phone) drives it.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    // The one application object (null before it is constructed and after it is destroyed).
    static Application* getInstance();

    // Asked before the window and context exist.
    virtual void initGLContextAttrs() {}
    // The host has its window (or none, headless) and the director is ready.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The frame (window, canvas, a turned phone) is now w x h pixels; the host has already
    // resized its drawing surface.
    virtual void applicationScreenSizeChanged(int w, int h) {}

private:
    static Application* instance_;
};

}  // namespace engine
