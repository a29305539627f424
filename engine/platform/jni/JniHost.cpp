#include "engine/platform/jni/JniHost.h"

#include <jni.h>

#include <GLES2/gl2.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Renderer.h"

#ifndef VELMORA_JNI_HOST_CLASS
#error "VELMORA_JNI_HOST_CLASS (the host activity's class, e.g. \"org/velmora/app/VelmoraActivity\") must be defined"
#endif
#ifndef VELMORA_JNI_PREFIX
#error "VELMORA_JNI_PREFIX (the class's JNI export prefix, e.g. Java_org_velmora_app_VelmoraActivity) must be defined"
#endif

#define VELMORA_JNI_JOIN2(prefix, name) prefix##_##name
#define VELMORA_JNI_JOIN(prefix, name) VELMORA_JNI_JOIN2(prefix, name)
// The exported name of a static native method of the host activity's class.
#define HOST_NATIVE(name) JNICALL VELMORA_JNI_JOIN(VELMORA_JNI_PREFIX, name)

using namespace engine;

namespace {

JavaVM* g_vm = nullptr;
// Cached while the library loads: on Android FindClass from a natively attached thread sees only
// the system's classes, so the host class is never looked up later.
jclass g_hostClass = nullptr;

// The game as the activity drives it.
struct Session {
    std::unique_ptr<OffscreenGLContext> gl;  // only when the library makes its own context
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Application> app;
    std::set<int> pointers;  // touches down
    bool headless = false;
    bool background = false;
};
std::unique_ptr<Session> g_session;
// The game's tables load once per process (a second start finds them loaded and stops), so a
// process runs one game: an activity made again must come with a new process.
bool g_startedOnce = false;
// Held while the game is made or torn down, and while a completion from another thread is
// delivered: a completion never meets half a game.
std::mutex g_lifeMutex;

JNIEnv* CurrentEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint got = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    // A thread the JVM does not know (say, a native worker): it joins as a daemon.
    if (got == JNI_EDETACHED && g_vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) == JNI_OK)
        return env;
    Log::error("JNI: no Java environment on this thread");
    return nullptr;
}

// The kind letter of a signature's result: V, Z, I or L.
char ResultKind(const std::string& signature) {
    const size_t close = signature.find(')');
    return close == std::string::npos || close + 1 >= signature.size() ? 'V' : signature[close + 1];
}

bool CallHostIn(JNIEnv* env, const std::string& name, const std::string& signature, const HostArgs& args,
                HostValue& result) {
    jmethodID method = env->GetStaticMethodID(g_hostClass, name.c_str(), signature.c_str());
    // A host without the method lacks the service: NoSuchMethodError is the answer, not a fault.
    if (jni::clearException(env, "GetStaticMethodID", false) || !method) return false;
    std::vector<jvalue> jargs(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (const bool* b = std::get_if<bool>(&args[i])) jargs[i].z = *b ? JNI_TRUE : JNI_FALSE;
        else if (const int* n = std::get_if<int>(&args[i])) jargs[i].i = *n;
        else if (const std::string* s = std::get_if<std::string>(&args[i])) {
            jargs[i].l = jni::newJavaString(env, *s);
            if (!jargs[i].l) {
                Log::error("JNI: \"%s\" not called: its text argument could not be made", name.c_str());
                return true;  // the host has it; the neutral result stands
            }
        }
    }
    const jvalue* a = jargs.data();
    switch (ResultKind(signature)) {
        case 'Z': {
            const jboolean v = env->CallStaticBooleanMethodA(g_hostClass, method, a);
            if (!jni::clearException(env, name.c_str())) result = v == JNI_TRUE;
            break;
        }
        case 'I': {
            const jint v = env->CallStaticIntMethodA(g_hostClass, method, a);
            if (!jni::clearException(env, name.c_str())) result = static_cast<int>(v);
            break;
        }
        case 'L': {
            jobject v = env->CallStaticObjectMethodA(g_hostClass, method, a);
            if (!jni::clearException(env, name.c_str())) result = jni::fromJavaString(env, static_cast<jstring>(v));
            break;
        }
        default:
            env->CallStaticVoidMethodA(g_hostClass, method, a);
            jni::clearException(env, name.c_str());
            break;
    }
    return true;
}

// HostBridge's forwarder while a JVM holds the library.
bool CallHost(const std::string& name, const std::string& signature, const HostArgs& args, HostValue& result) {
    JNIEnv* env = CurrentEnv();
    if (!env || !g_hostClass) return false;
    // Each call's local references go with its frame: the game's loop never returns to Java
    // between two calls of a long frame.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != 0) {
        jni::clearException(env, "PushLocalFrame");
        return false;
    }
    const bool found = CallHostIn(env, name, signature, args, result);
    env->PopLocalFrame(nullptr);
    return found;
}

Vec2 FrameToDesign(float x, float y) {
    GLView* view = Director::getInstance().getOpenGLView();
    return view ? view->convertFrameToDesign(Vec2(x, y)) : Vec2(x, y);
}

void DispatchTouch(int phase, jint id, jfloat x, jfloat y) {
    if (!g_session || g_session->background) return;
    EventDispatcher& events = Director::getInstance().getEventDispatcher();
    const Vec2 p = FrameToDesign(x, y);
    std::set<int>& down = g_session->pointers;
    switch (phase) {
        case 0:
            if (!down.insert(id).second) return;  // already down: a lost up, ignore the repeat
            events.dispatchTouchBegan(id, p);
            break;
        case 1:
            if (down.count(id)) events.dispatchTouchMoved(id, p);
            break;
        default:
            if (down.erase(id)) events.dispatchTouchEnded(id, p);
            break;
    }
}

void Destroy() {
    if (!g_session) return;
    std::lock_guard<std::mutex> lock(g_lifeMutex);
    // The application dies first: its tear-down still finds the director and the view.
    g_session->app.reset();
    // A completion that comes after this finds no game to go to (the next one registers again).
    HostBridge::shared().clearNatives();
    Director::resetInstance();
    g_session->renderer.reset();
    g_session->gl.reset();
    if (g_session->headless) setGLContextReady(false);
    g_session.reset();
}

}  // namespace

namespace engine::jni {
Renderer* sessionRenderer() { return g_session ? g_session->renderer.get() : nullptr; }
}  // namespace engine::jni

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jclass local = env->FindClass(VELMORA_JNI_HOST_CLASS);
    if (jni::clearException(env, "FindClass " VELMORA_JNI_HOST_CLASS) || !local) {
        Log::error("JNI: the host class %s is missing; the library cannot serve it", VELMORA_JNI_HOST_CLASS);
        return JNI_ERR;
    }
    g_hostClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (jni::clearException(env, "NewGlobalRef") || !g_hostClass) return JNI_ERR;
    HostBridge::shared().setForwarder(CallHost);
    Log::debug("JNI: loaded; host class %s", VELMORA_JNI_HOST_CLASS);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    Destroy();
    HostBridge::shared().setForwarder(nullptr);
    JNIEnv* env = nullptr;
    if (g_hostClass && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(g_hostClass);
    g_hostClass = nullptr;
    g_vm = nullptr;
}

// ---- The activity's entry points ----------------------------------------------------------------

JNIEXPORT jboolean HOST_NATIVE(nativeCreate)(JNIEnv* env, jclass, jint width, jint height, jstring dataDir,
                                             jstring assetsDir, jboolean headless) {
    if (g_session) {
        Log::error("JNI: nativeCreate while the game runs; ignored");
        return JNI_FALSE;
    }
    if (g_startedOnce) {
        Log::error("JNI: the game already ran in this process and cannot start again in it; start a new process");
        return JNI_FALSE;
    }
    if (width <= 0 || height <= 0) {
        Log::error("JNI: nativeCreate with a %dx%d surface; not started", static_cast<int>(width), static_cast<int>(height));
        return JNI_FALSE;
    }
    const std::string data = jni::fromJavaString(env, dataDir);
    const std::string assets = jni::fromJavaString(env, assetsDir);
    auto session = std::make_unique<Session>();
    session->headless = headless == JNI_TRUE;
    FileUtils::shared().setResourceRoot(assets);
    if (!data.empty()) {
        FileUtils::shared().setWritablePath(data);
        UserDefault::setStorePath(FileUtils::shared().getWritablePath() + "UserDefault.json");
    }
    Log::debug("JNI: %dx%d surface, resource root %s, data %s%s", static_cast<int>(width), static_cast<int>(height),
               assets.c_str(), data.c_str(), session->headless ? ", headless" : "");
    session->app = jni::createApplication();
    if (!session->app) return JNI_FALSE;
    session->app->initGLContextAttrs();
    session->renderer = std::make_unique<Renderer>();
    if (session->headless) {
        // Nobody hears a headless game; its own offscreen context stands for the surface.
        AudioEngine::selectBackend(AudioBackendKind::Silent);
        session->gl = std::make_unique<OffscreenGLContext>();
        if (!session->gl->create(width, height)) {
            Log::error("JNI: no offscreen GL context; not started");
            return JNI_FALSE;
        }
        session->renderer->setScreenFramebuffer(session->gl->framebuffer());
    } else {
        // The activity's GL surface view made its context current on this thread.
        setGLContextReady(true);
    }
    Director& director = Director::getInstance();
    GLView* view = GLView::create("Velmora", Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    view->setOpenGLReady(glContextReady());
    director.setOpenGLView(view);
    director.setRenderer(session->renderer.get());
    g_session = std::move(session);
    g_startedOnce = true;
    if (!g_session->app->applicationDidFinishLaunching()) {
        Log::error("JNI: the application did not launch");
        Destroy();
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

JNIEXPORT jboolean HOST_NATIVE(nativeFrame)(JNIEnv*, jclass, jfloat dt) {
    if (!g_session) return JNI_FALSE;
    Director& director = Director::getInstance();
    if (director.isEnding()) return JNI_FALSE;
    director.mainLoop(dt > 0 ? dt : 0);
    // Nothing swaps a headless surface: without this the driver's queued work piles up.
    if (g_session->headless && glContextReady()) glFinish();
    return director.isEnding() ? JNI_FALSE : JNI_TRUE;
}

JNIEXPORT void HOST_NATIVE(nativeTouchDown)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) { DispatchTouch(0, id, x, y); }
JNIEXPORT void HOST_NATIVE(nativeTouchMove)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) { DispatchTouch(1, id, x, y); }
JNIEXPORT void HOST_NATIVE(nativeTouchUp)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) { DispatchTouch(2, id, x, y); }

JNIEXPORT void HOST_NATIVE(nativeBackKey)(JNIEnv*, jclass) {
    if (!g_session || g_session->background) return;
    EventDispatcher& events = Director::getInstance().getEventDispatcher();
    events.dispatchKey(KeyCode::Back, true);
    events.dispatchKey(KeyCode::Back, false);
}

JNIEXPORT void HOST_NATIVE(nativePause)(JNIEnv*, jclass) {
    if (!g_session || g_session->background) return;
    g_session->background = true;
    if (!g_session->pointers.empty()) {
        g_session->pointers.clear();
        Director::getInstance().getEventDispatcher().cancelAllTouches();
    }
    g_session->app->applicationDidEnterBackground();
}

JNIEXPORT void HOST_NATIVE(nativeResume)(JNIEnv*, jclass) {
    if (!g_session || !g_session->background) return;
    g_session->background = false;
    g_session->app->applicationWillEnterForeground();
}

JNIEXPORT void HOST_NATIVE(nativeDestroy)(JNIEnv*, jclass) { Destroy(); }

// ---- The host's completions (any thread) ------------------------------------------------------

// The game's callbacks only queue work for the main thread, so the lock is held briefly.
static void Complete(const char* name) {
    std::lock_guard<std::mutex> lock(g_lifeMutex);
    HostBridge::shared().callNative(name);
}

JNIEXPORT void HOST_NATIVE(watchVideoComplete)(JNIEnv*, jclass) { Complete("watchVideoComplete"); }
JNIEXPORT void HOST_NATIVE(handleGiftComplete)(JNIEnv*, jclass) { Complete("handleGiftComplete"); }
JNIEXPORT void HOST_NATIVE(gameExitComplete)(JNIEnv*, jclass) { Complete("gameExitComplete"); }

}  // extern "C"
