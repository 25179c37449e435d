// The native functions that the host activity calls back. They run on the host's thread; each bridge
// answer hands its work to the engine thread itself.
#include "Framework/NativeExtExports.h"
#include "Framework/AdNativeBridge.h"
#include "Framework/CommonNativeBridge.h"
#include "Framework/ShareNativeBridge.h"

extern "C" {

void Java_jp_co_kelvani_lirra_AppActivity_cbReview(JNIEnv*, jclass, jint button) {
    NativeExt::CommonNativeBridge::cbReview(button);
}

void Java_jp_co_kelvani_lirra_AppActivity_cbShare(JNIEnv*, jclass) {
    NativeExt::ShareNativeBridge::cbShare();
}

void Java_jp_co_kelvani_lirra_AppActivity_cbAd(JNIEnv*, jclass, jint code) {
    NativeExt::AdNativeBridge::cbAd(code);
}

void Java_jp_co_kelvani_lirra_AppActivity_cbRequestPermission(JNIEnv*, jclass, jint value) {
    NativeExt::CommonNativeBridge::cbRequestPermission(value != 0);
}

} // extern "C"
