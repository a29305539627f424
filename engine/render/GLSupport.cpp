/*
 * Tracks whether GL may be called, and provides error checks, pixel readback and an EGL context
 * that needs no window. One process-wide flag, set by whoever creates or loses a context, guards
 * the GL work here and in the program code. OffscreenGLContext raises it after a successful
 * create() and lowers it in destroy(). Where no pbuffer is available, it draws into a framebuffer
 * object of its own.
 */
#include "engine/render/GLSupport.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif

#include "engine/base/Log.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/Image.h"

namespace engine {

namespace {
bool g_ready = false;
}

bool glContextReady() { return g_ready; }
void setGLContextReady(bool ready) { g_ready = ready; }

bool checkGLError(const char* where) {
    // No context counts as no error, so callers need no check of their own.
    if (!g_ready) return true;
    bool ok = true;
    // GL can hold several error flags, and each call returns and clears one, so the loop runs
    // until none is left. Errors from earlier unchecked calls are therefore reported under this
    // name too.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Log::error("GL error 0x%04x in %s", e, where);
        ok = false;
    }
    return ok;
}

bool readFramebufferPixels(unsigned fbo, int width, int height, Image& out) {
    if (!g_ready) {
        Log::error("No GL context: no pixels to read");
        return false;
    }
    // The image is sized before GL is touched, so glReadPixels has a buffer to write into and a
    // failure leaves the GL state unchanged.
    if (width <= 0 || height <= 0 || !out.initWithRawData(nullptr, width, height)) {
        Log::error("Nothing to read: %dx%d pixels", width, height);
        return false;
    }
    // The caller's framebuffer is remembered and bound again after the read, so this can be used
    // in the middle of drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL rows run bottom-up.
    out.flipVertically();
    return checkGLError("readFramebufferPixels");
}

// Attaches to whichever framebuffer is bound, so the caller binds its own first. The renderbuffer
// stays bound afterwards.
void attachDepthStencil(unsigned renderbuffer, int width, int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
#ifdef __EMSCRIPTEN__
    // WebGL 1 takes a packed depth-stencil buffer through one combined attachment point, whereas
    // ES 2 below attaches the same buffer twice, once for each role.
    constexpr GLenum kWebGLDepthStencil = 0x84F9, kWebGLDepthStencilAttachment = 0x821A;
    glRenderbufferStorage(GL_RENDERBUFFER, kWebGLDepthStencil, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, kWebGLDepthStencilAttachment, GL_RENDERBUFFER, renderbuffer);
#else
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
#endif
}

OffscreenGLContext::~OffscreenGLContext() { destroy(); }

#ifdef __EMSCRIPTEN__
// A page has one context, its canvas's; there are no pbuffers or surfaceless displays.
bool OffscreenGLContext::create(int, int) {
    Log::error("OffscreenGLContext: no offscreen GL contexts in a web page");
    return false;
}

void OffscreenGLContext::destroy() {}
#else
bool OffscreenGLContext::create(int width, int height) {
    // Calling create() again replaces the old context, and the old one is gone even if the new one
    // fails.
    destroy();
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay dpy = EGL_NO_DISPLAY;
    // The surfaceless platform is tried first because it needs no window system; the default
    // display is the fallback when the entry point is missing or gives no display.
    if (getPlatformDisplay) dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        Log::error("OffscreenGLContext: no EGL display (error 0x%x)", eglGetError());
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint pbufferAttrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                   EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                   EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    const EGLint anyAttrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // A config that supports pbuffers is preferred. Failing that, any ES 2 config will do, and
    // with none at all the context is requested without a config.
    bool pbuffer = eglChooseConfig(dpy, pbufferAttrs, &config, 1, &count) && count > 0;
    if (!pbuffer && !(eglChooseConfig(dpy, anyAttrs, &config, 1, &count) && count > 0)) config = nullptr;
    const EGLint ctxAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttrs);
    if (ctx == EGL_NO_CONTEXT) {
        Log::error("OffscreenGLContext: cannot create a GL ES 2 context (error 0x%x)", eglGetError());
        eglTerminate(dpy);
        return false;
    }
    EGLSurface surf = EGL_NO_SURFACE;
    if (pbuffer) {
        const EGLint sizeAttrs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surf = eglCreatePbufferSurface(dpy, config, sizeAttrs);
    }
    // If no pbuffer was made, surf is still EGL_NO_SURFACE, and this succeeds only where EGL
    // allows a context without a surface.
    if (!eglMakeCurrent(dpy, surf, surf, ctx)) {
        Log::error("OffscreenGLContext: cannot make the context current (error 0x%x)", eglGetError());
        if (surf != EGL_NO_SURFACE) eglDestroySurface(dpy, surf);
        eglDestroyContext(dpy, ctx);
        eglTerminate(dpy);
        return false;
    }
    // The members are set only once everything in EGL has succeeded; each failure above undoes its
    // own steps, so destroy() never meets a half-made context.
    display_ = dpy;
    context_ = ctx;
    surface_ = surf == EGL_NO_SURFACE ? nullptr : surf;
    if (!surface_) {
        // Surfaceless: the screen is an FBO with colour, depth and stencil.
        glGenFramebuffers(1, &fbo_);
        // Left bound on purpose: attachDepthStencil() and the status check below work on the bound
        // framebuffer, and it then serves as the screen.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
        glGenRenderbuffers(1, &depthRb_);
        attachDepthStencil(depthRb_, width, height);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::error("OffscreenGLContext: the screen framebuffer is incomplete");
    }
    setGLContextReady(true);
    return true;
}

void OffscreenGLContext::destroy() {
    // A null context_ means create() never succeeded or destroy() already ran, so repeated calls
    // and the destructor do nothing.
    if (!context_) return;
    // The GL objects go first, before the context that owns them is released and destroyed.
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    fbo_ = colorRb_ = depthRb_ = 0;
    auto dpy = static_cast<EGLDisplay>(display_);
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(dpy, static_cast<EGLSurface>(surface_));
    eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    eglTerminate(dpy);
    display_ = context_ = surface_ = nullptr;
    setGLContextReady(false);
}
#endif

OffscreenGLContext* sharedOffscreenGLContext() {
    // The initialiser runs once, so a failed attempt is remembered as null and not repeated. On
    // success the object is never deleted and its context lasts until the process ends, unless a
    // caller destroys it.
    static OffscreenGLContext* ctx = [] {
        auto* c = new OffscreenGLContext();
        if (!c->create(1024, 1024)) {
            delete c;
            return static_cast<OffscreenGLContext*>(nullptr);
        }
        return c;
    }();
    return ctx;
}

}  // namespace engine
