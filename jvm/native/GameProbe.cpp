// org.velmora.jvm.GameProbe: what a Java test reads of the running game (widgets by the paths
// automation scripts use, stored values, the play machines, the frame as a picture) and the
// list of host methods the game calls, to hold the Java host class against. All of it runs on
// the thread that drives the game.
#include <jni.h>

#include <cstdlib>

#include "MXData/MXHostMethods.h"
#include "MXData/MXRuntimeInfo.h"
#include "StateMachine/Fsm.h"
#include "automation/TreeQuery.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/jni/JniHost.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

engine::Node* RunningScene() {
    Director* director = Director::peekInstance();
    return director ? director->getRunningScene() : nullptr;
}

automation::PathMatch Find(JNIEnv* env, jstring path) {
    const std::string p = jni::fromJavaString(env, path);
    automation::PathMatch none;
    none.missing = p;
    Node* scene = RunningScene();
    return scene ? automation::findPath(scene, p) : none;
}

jobjectArray Strings(JNIEnv* env, const std::vector<std::string>& items) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (jni::clearException(env, "FindClass java/lang/String") || !stringClass) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(items.size()), stringClass, nullptr);
    if (jni::clearException(env, "NewObjectArray") || !array) return nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        jstring s = jni::newJavaString(env, items[i]);
        if (!s) return nullptr;
        env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        if (jni::clearException(env, "SetObjectArrayElement")) return nullptr;
        env->DeleteLocalRef(s);
    }
    return array;
}

jint StateOf(Fsm* fsm) { return fsm ? static_cast<jint>(fsm->current_state_id()) : -1; }

}  // namespace

extern "C" {

// Design units (origin bottom left) to frame pixels (origin top left), as a touch gives them;
// null before the game has a view.
static jfloatArray DesignToFrame(JNIEnv* env, Vec2 design) {
    GLView* view = Director::peekInstance() ? Director::getInstance().getOpenGLView() : nullptr;
    if (!view) return nullptr;
    const Rect port = view->getViewPortRect();
    const jfloat xy[2] = {design.x * view->getScaleX() + port.origin.x,
                          view->getFrameSize().height - (design.y * view->getScaleY() + port.origin.y)};
    jfloatArray out = env->NewFloatArray(2);
    if (jni::clearException(env, "NewFloatArray") || !out) return nullptr;
    env->SetFloatArrayRegion(out, 0, 2, xy);
    if (jni::clearException(env, "SetFloatArrayRegion")) return nullptr;
    return out;
}

JNIEXPORT jfloatArray JNICALL Java_org_velmora_jvm_GameProbe_designToFrame(JNIEnv* env, jclass, jfloat x, jfloat y) {
    return DesignToFrame(env, Vec2(x, y));
}

// The centre of the node at `path` in frame pixels; null when the path is missing.
JNIEXPORT jfloatArray JNICALL Java_org_velmora_jvm_GameProbe_widgetCenter(JNIEnv* env, jclass, jstring path) {
    automation::PathMatch m = Find(env, path);
    return m.node ? DesignToFrame(env, automation::worldCentre(m.node)) : nullptr;
}

// "" when a tap can reach the node at `path`; otherwise why not ("missing (…)", "hidden",
// "touches blocked", …).
JNIEXPORT jstring JNICALL Java_org_velmora_jvm_GameProbe_whyNotTappable(JNIEnv* env, jclass, jstring path) {
    automation::PathMatch m = Find(env, path);
    if (!m.node) return jni::newJavaString(env, automation::describe(m));
    // A scene transition holds every touch back.
    if (!Director::getInstance().getEventDispatcher().isEnabled()) return jni::newJavaString(env, "touches blocked");
    return jni::newJavaString(env, automation::whyNotTouchable(m.node));
}

JNIEXPORT jboolean JNICALL Java_org_velmora_jvm_GameProbe_isShown(JNIEnv* env, jclass, jstring path) {
    automation::PathMatch m = Find(env, path);
    return m.node && automation::isShown(m.node) ? JNI_TRUE : JNI_FALSE;
}

// The stored value as text ("" for a key never stored), as the scripts' expect-store reads it.
JNIEXPORT jstring JNICALL Java_org_velmora_jvm_GameProbe_storeValue(JNIEnv* env, jclass, jstring key) {
    return jni::newJavaString(env, UserDefault::shared().valueAsText(jni::fromJavaString(env, key)));
}

// The current state ids of the game flow and the item machine; -1 while a machine does not exist.
JNIEXPORT jint JNICALL Java_org_velmora_jvm_GameProbe_gameState(JNIEnv*, jclass) {
    return StateOf(MXRuntimeInfo::SharedRuntimeInfo().game_fsm());
}
JNIEXPORT jint JNICALL Java_org_velmora_jvm_GameProbe_itemState(JNIEnv*, jclass) {
    return StateOf(MXRuntimeInfo::SharedRuntimeInfo().item_fsm());
}

// Saves the last drawn frame (still in the headless surface) as a PNG; false without one.
JNIEXPORT jboolean JNICALL Java_org_velmora_jvm_GameProbe_screenshot(JNIEnv* env, jclass, jstring path) {
    Renderer* renderer = jni::sessionRenderer();
    if (!renderer) return JNI_FALSE;
    return renderer->captureScreen(jni::fromJavaString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

// Calls a host method through the game's bridge, as the game would: `args` as text, read by the
// signature's kinds (Z "true"/"false", I decimal, strings as they are). "missing" when the host
// lacks it, else "found " and the answer as text ("" for a void method).
JNIEXPORT jstring JNICALL Java_org_velmora_jvm_GameProbe_callHost(JNIEnv* env, jclass, jstring name, jstring signature,
                                                                   jobjectArray args) {
    const std::string sig = jni::fromJavaString(env, signature);
    HostArgs values;
    const jsize n = args ? env->GetArrayLength(args) : 0;
    if (jni::clearException(env, "GetArrayLength")) return nullptr;
    size_t at = 1;  // walks the argument kinds after '('
    for (jsize i = 0; i < n; ++i) {
        jstring item = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        if (jni::clearException(env, "GetObjectArrayElement")) return nullptr;
        const std::string text = jni::fromJavaString(env, item);
        env->DeleteLocalRef(item);
        const char kind = at < sig.size() ? sig[at] : ')';
        if (kind == 'Z') values.emplace_back(text == "true");
        else if (kind == 'I') values.emplace_back(std::atoi(text.c_str()));
        else values.emplace_back(text);
        at = kind == 'L' ? sig.find(';', at) + 1 : at + 1;
    }
    const HostBridge::Result r = HostBridge::shared().call(jni::fromJavaString(env, name), sig, values);
    std::string answer = "missing";
    if (r.found) {
        answer = "found ";
        if (const bool* b = std::get_if<bool>(&r.value)) answer += *b ? "true" : "false";
        else if (const int* v = std::get_if<int>(&r.value)) answer += std::to_string(*v);
        else if (const std::string* t = std::get_if<std::string>(&r.value)) answer += *t;
    }
    return jni::newJavaString(env, answer);
}

// "name signature" of every host activity method the game may call.
JNIEXPORT jobjectArray JNICALL Java_org_velmora_jvm_GameProbe_hostMethods(JNIEnv* env, jclass) {
    std::vector<std::string> items;
    for (const MXHostMethod& m : MXHost::kActivityMethods) items.push_back(std::string(m.name) + " " + m.signature);
    return Strings(env, items);
}

// The native callbacks the game expects the host to call.
JNIEXPORT jobjectArray JNICALL Java_org_velmora_jvm_GameProbe_nativeCallbacks(JNIEnv* env, jclass) {
    return Strings(env, std::vector<std::string>(std::begin(MXHost::kNativeCallbacks), std::end(MXHost::kNativeCallbacks)));
}

}  // extern "C"
