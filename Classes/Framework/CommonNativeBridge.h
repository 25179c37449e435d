#pragma once

#include <functional>
#include <string>

namespace NativeExt {

// Browser, native text field, keyboard, dialogs, storage permission, app and device facts, analytics.
class CommonNativeBridge {
public:
    static void launchBrowser(const char* url);

    static void initTextField(float x, float y, float width, float height, const char* text);
    static void setTextFieldVisible(bool visible);
    static void setTextFieldString(const char* text);
    static std::string getTextFieldString();
    static void deleteKeyboard();

    static bool isAdTrackingEnabled();
    static bool isInstalledApp(const char* package);

    static void trackInAppActivity(const char* category, const char* action);
    static void trackNewUserFunnel(const char* category, const char* action);
    static void trackInAppPurchasing(const char* category, const char* action);

    // The host can't report a closed message box: onClose waits until cbShowMsgBox.
    static void showMsgBox(const char* text, std::function<void()> onClose);
    // A null button2 is sent as the empty text: the host then shows two buttons.
    static void showReview(std::function<void(int)> callback, const char* title, const char* message,
                           const char* button0, const char* button1, const char* button2);
    static void showOSReview() {}
    static void requestStoragePermission(std::function<void(bool)> callback);

    static std::string getAppVersion();
    static std::string getAdId();
    static std::string getLanguage();
    // Asked once; an empty answer is not kept, so the next call asks again.
    static std::string getUserAgent();

    static void restartApp();
    static void reloadIntent();

    static void sendScreen(const char*) {}
    static void sendEvent(const char*, const char*, const char*, int) {}

    // Answers of the host. Each may arrive on any thread; the stored callable runs once, on the engine
    // thread.
    static void cbReview(int button);
    static void cbRequestPermission(bool granted);
    static void cbShowMsgBox();

private:
    static std::function<void(int)> _func;
    static std::function<void()> _showMsgBoxCB;
    static std::function<void(bool)> _requestPermissionCB;
    static std::string _userAgent;
};

} // namespace NativeExt
