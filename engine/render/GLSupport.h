// Whether GL calls may be made, and an offscreen GL ES 2 context for programs without a window.
//
// Everything in the engine that talks to GL asks glContextReady() first; without a context the
// engine keeps only logical state (sizes, counts), so game logic and its tests need no GPU.
// The host (or a test) calls setGLContextReady(true) once its context is current.
#pragma once

namespace engine {

bool glContextReady();
void setGLContextReady(bool ready);
// Reads and logs any pending GL errors; returns false when there were some.
bool checkGLError(const char* where);

// Gives the bound framebuffer a depth and stencil buffer of width x height in `renderbuffer`:
// one packed 24/8 buffer on both attachment points, or, in WebGL 1 (which has no
// DEPTH24_STENCIL8 and refuses one buffer on two points), its DEPTH_STENCIL on the joint point.
void attachDepthStencil(unsigned renderbuffer, int width, int height);

class Image;
// Reads width x height pixels of a framebuffer as an upright picture (rows top to bottom);
// false (logged) without GL. The bound framebuffer is left as it was.
bool readFramebufferPixels(unsigned fbo, int width, int height, Image& out);

// A GL ES 2 context with no window, through EGL (Mesa's surfaceless platform, a pbuffer when the
// config has one). Used by the headless host when SDL cannot give a context, by tests and benches.
class OffscreenGLContext {
public:
    OffscreenGLContext() = default;
    ~OffscreenGLContext();
    OffscreenGLContext(const OffscreenGLContext&) = delete;
    OffscreenGLContext& operator=(const OffscreenGLContext&) = delete;

    // Creates the context, makes it current and marks GL ready. Logs and returns false on failure.
    bool create(int width, int height);
    void destroy();
    bool isValid() const { return context_ != nullptr; }
    // The framebuffer that stands for the screen: 0 with a pbuffer, else an FBO of width x height.
    unsigned framebuffer() const { return fbo_; }

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
};

// One shared offscreen context for tests and benchmarks (created on first call; null when none can be made).
OffscreenGLContext* sharedOffscreenGLContext();

}  // namespace engine
