// The game's side of the JNI layer: the application object the activity's nativeCreate starts.
#include "AppDelegate.h"
#include "engine/platform/jni/JniHost.h"

std::unique_ptr<engine::Application> engine::jni::createApplication() { return std::make_unique<AppDelegate>(); }
