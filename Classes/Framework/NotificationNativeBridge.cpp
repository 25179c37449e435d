#include "Framework/NotificationNativeBridge.h"

#include "Framework/NativeExtCall.h"

namespace NativeExt {

std::function<void(bool)> NotificationNativeBridge::_enabledRemoteNotificationCB;

namespace {

// The host cancels every notification it planned for the game under this one request code.
constexpr int kCancelAllCode = 101;

} // namespace

void NotificationNativeBridge::initNotification() {
    detail::callVoid("onInitNotification", "()V");
}

void NotificationNativeBridge::registerNotificationOnce(float delaySeconds, const char* text, int id) {
    detail::callVoid("onRegisterNotificationOnce", "(FLjava/lang/String;I)V",
                     {delaySeconds, detail::text(text), id});
}

void NotificationNativeBridge::cancelAll() {
    detail::callVoid("onCancelAll", "(I)V", {kCancelAllCode});
}

void NotificationNativeBridge::setSubscription(bool on) {
    detail::callVoid("onSetSubscription", "(Z)V", {on});
}

} // namespace NativeExt
