#pragma once

#include "engine/HostBridge.h"

#include <cstdint>

// The four answers the host activity calls into the library, found by these exact symbol names.
extern "C" {
void Java_jp_co_kelvani_lirra_AppActivity_cbReview(engine::HostEnv* env, engine::HostClass* cls,
                                                   int32_t button);
void Java_jp_co_kelvani_lirra_AppActivity_cbShare(engine::HostEnv* env, engine::HostClass* cls);
void Java_jp_co_kelvani_lirra_AppActivity_cbAd(engine::HostEnv* env, engine::HostClass* cls, int32_t code);
// The host sends a Java boolean or int; any value but 0 means granted.
void Java_jp_co_kelvani_lirra_AppActivity_cbRequestPermission(engine::HostEnv* env, engine::HostClass* cls,
                                                              int32_t value);
}
