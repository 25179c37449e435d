// The native functions that the host activity calls back. They run on the host's thread; each bridge
// answer hands its work to the engine thread itself (cbAd only posts events, which any thread may).
#include "Framework/NativeExtExports.h"

#include "Framework/AdNativeBridge.h"
#include "Framework/CommonNativeBridge.h"
#include "Framework/ShareNativeBridge.h"

extern "C" {

void Java_jp_co_kelvani_lirra_AppActivity_cbReview(engine::HostEnv*, engine::HostClass*, int32_t button) {
    NativeExt::CommonNativeBridge::cbReview(button);
}

void Java_jp_co_kelvani_lirra_AppActivity_cbShare(engine::HostEnv*, engine::HostClass*) {
    NativeExt::ShareNativeBridge::cbShare();
}

void Java_jp_co_kelvani_lirra_AppActivity_cbAd(engine::HostEnv*, engine::HostClass*, int32_t code) {
    NativeExt::AdNativeBridge::cbAd(code);
}

void Java_jp_co_kelvani_lirra_AppActivity_cbRequestPermission(engine::HostEnv*, engine::HostClass*,
                                                              int32_t value) {
    NativeExt::CommonNativeBridge::cbRequestPermission(value != 0);
}

} // extern "C"
