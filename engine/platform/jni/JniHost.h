// The engine inside a Java host (an Android activity, or the desktop JVM standing in for one).
//
// The library exports, under the Java names of the host activity's class (a build setting,
// VELMORA_JNI_HOST_CLASS, e.g. "org/velmora/app/VelmoraActivity"):
//   static native boolean nativeCreate(int width, int height, String dataDir, String assetsDir,
//                                      boolean headless)
//   static native boolean nativeFrame(float dt)        false once the game has ended its loop
//   static native void nativeTouchDown/Move/Up(int pointerId, float x, float y)   frame pixels,
//                                                      origin top left
//   static native void nativeBackKey(), nativePause(), nativeResume(), nativeDestroy()
//   static native void watchVideoComplete(), handleGiftComplete(), gameExitComplete()
// All but the last three belong to the thread that drives the game (a GL thread); the
// completions may come from any thread and go to engine::HostBridge's native callbacks.
//
// While the library is loaded every host call of engine::HostBridge goes to the static method
// of that class with the same name and signature, looked up at every call; a method the class
// lacks answers the neutral result of its signature.
#pragma once

#include <memory>

namespace engine {
class Application;
class Renderer;
}  // namespace engine

namespace engine::jni {

// The game's application object; defined once by the game, beside this layer.
std::unique_ptr<Application> createApplication();

// The renderer of the running game (null before nativeCreate and after nativeDestroy).
Renderer* sessionRenderer();

}  // namespace engine::jni
