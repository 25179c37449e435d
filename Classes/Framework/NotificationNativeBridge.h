#pragma once

#include <functional>

namespace NativeExt {

// Local notifications and the push subscription.
class NotificationNativeBridge {
public:
    static void initNotification();
    static void registerNotificationOnce(float delaySeconds, const char* text, int id);
    // Cancels every local notification the game planned.
    static void cancelAll();
    static void setSubscription(bool on);

    // Kept for the interface of other platforms; nothing happens here.
    static void setEnabledRemoteNotificationCB(std::function<void(bool)>) {}
    static void cbEnabledRemoteNotification(bool) {}
    static void showPushPermissionAlert() {}
    static bool canRecieveEnabledNotification() { return false; }

private:
    static std::function<void(bool)> _enabledRemoteNotificationCB;
};

} // namespace NativeExt
