// Text between the engine (UTF-8) and Java (UTF-16). JNI's own "UTF" calls use a modified
// UTF-8 that differs for NUL and characters beyond the BMP, so the conversion is done here.
#pragma once

#include <jni.h>

#include <string>

namespace engine::jni {

// Null (with the exception cleared and logged) when Java cannot make the string.
jstring newJavaString(JNIEnv* env, const std::string& utf8);
// "" for a null reference. Invalid UTF-16 (a lone surrogate) becomes U+FFFD.
std::string fromJavaString(JNIEnv* env, jstring s);
// Clears a pending Java exception, printing it with `what` when `report`; whether there was one.
bool clearException(JNIEnv* env, const char* what, bool report = true);

}  // namespace engine::jni
