#pragma once

#include <cstdint>

// Argument types of the host's native callbacks, as this platform layer passes them.
struct JNIEnv;
typedef void* jclass;
typedef int32_t jint;

// The four answers the host activity calls into the library, by these exact symbol names.
extern "C" {
void Java_jp_co_kelvani_lirra_AppActivity_cbReview(JNIEnv* env, jclass cls, jint button);
void Java_jp_co_kelvani_lirra_AppActivity_cbShare(JNIEnv* env, jclass cls);
void Java_jp_co_kelvani_lirra_AppActivity_cbAd(JNIEnv* env, jclass cls, jint code);
// The host sends a Java boolean or int; any value but 0 means granted.
void Java_jp_co_kelvani_lirra_AppActivity_cbRequestPermission(JNIEnv* env, jclass cls, jint value);
}
