/*
 * Forwards static calls to the Java host and brings its later answers back to C++ callables. Each
 * request that expects an answer stores its callable in a static slot and then calls the host; the
 * matching cb function posts a task that empties the slot and runs the callable. There is one slot
 * for each kind of request, so a second request made before the first is answered replaces the
 * first callable. Only the user agent is cached; the other queries ask the host every time.
 */
#include "Framework/CommonNativeBridge.h"

#include "Framework/NativeExtCall.h"
#include "engine/TaskQueue.h"

namespace NativeExt {

std::function<void(int)> CommonNativeBridge::_func;
std::function<void()> CommonNativeBridge::_showMsgBoxCB;
std::function<void(bool)> CommonNativeBridge::_requestPermissionCB;
std::string CommonNativeBridge::_userAgent;

using detail::text;

void CommonNativeBridge::launchBrowser(const char* url) {
    // The second string is a JNI descriptor: parameter types in brackets, then the return type,
    // here one String and V for void. It has to match the Java method exactly, as does the name,
    // which can differ from the C++ one.
    detail::callVoid("onLaunchBrowser", "(Ljava/lang/String;)V", {text(url)});
}

void CommonNativeBridge::initTextField(float x, float y, float width, float height, const char* value) {
    // The values must follow the descriptor's order: four F for x, y, width and height, then the
    // String.
    detail::callVoid("initTextField", "(FFFFLjava/lang/String;)V", {x, y, width, height, text(value)});
}

void CommonNativeBridge::setTextFieldVisible(bool visible) {
    detail::callVoid("setTextFieldVisible", "(Z)V", {visible});
}

void CommonNativeBridge::setTextFieldString(const char* value) {
    detail::callVoid("setTextFieldString", "(Ljava/lang/String;)V", {text(value)});
}

std::string CommonNativeBridge::getTextFieldString() {
    return detail::callString("getTextFieldString", "()Ljava/lang/String;");
}

void CommonNativeBridge::deleteKeyboard() {
    detail::callVoid("deleteKeyboard", "()V");
}

bool CommonNativeBridge::isAdTrackingEnabled() {
    // Z is the JNI code for boolean, here as the return type.
    return detail::callBool("isAdTrackingEnabled", "()Z");
}

bool CommonNativeBridge::isInstalledApp(const char* package) {
    return detail::callBool("isInstalledApp", "(Ljava/lang/String;)Z", {text(package)});
}

void CommonNativeBridge::trackInAppActivity(const char* category, const char* action) {
    detail::callVoid("trackInAppActivity", "(Ljava/lang/String;Ljava/lang/String;)V",
                     {text(category), text(action)});
}

void CommonNativeBridge::trackNewUserFunnel(const char* category, const char* action) {
    detail::callVoid("trackNewUserFunnel", "(Ljava/lang/String;Ljava/lang/String;)V",
                     {text(category), text(action)});
}

void CommonNativeBridge::trackInAppPurchasing(const char* category, const char* action) {
    detail::callVoid("trackInAppPurchasing", "(Ljava/lang/String;Ljava/lang/String;)V",
                     {text(category), text(action)});
}

void CommonNativeBridge::showMsgBox(const char* message, std::function<void()> onClose) {
    // Stored before the host is called, so that even an immediate answer finds its callable.
    _showMsgBoxCB = std::move(onClose);
    detail::callVoid("showMsg", "(Ljava/lang/String;)V", {text(message)});
}

void CommonNativeBridge::showReview(std::function<void(int)> callback, const char* title, const char* message,
                                    const char* button0, const char* button1, const char* button2) {
    _func = std::move(callback);
    // Five Strings: title, message and the three button captions, in the order the Java method
    // takes them.
    detail::callVoid(
        "showMsgReview",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        {text(title), text(message), text(button0), text(button1), text(button2)});
}

void CommonNativeBridge::requestStoragePermission(std::function<void(bool)> callback) {
    _requestPermissionCB = std::move(callback);
    detail::callVoid("requestStoragePermission", "()V");
}

std::string CommonNativeBridge::getAppVersion() {
    return detail::callString("getVerString", "()Ljava/lang/String;");
}

std::string CommonNativeBridge::getAdId() {
    return detail::callString("getAdvertisingId", "()Ljava/lang/String;");
}

std::string CommonNativeBridge::getLanguage() {
    return detail::callString("getLanguage", "()Ljava/lang/String;");
}

std::string CommonNativeBridge::getUserAgent() {
    // An empty cache stands for "not known yet", which is why no separate flag is needed.
    if (_userAgent.empty()) {
        _userAgent = detail::callString("getUserAgent", "()Ljava/lang/String;");
    }
    return _userAgent;
}

void CommonNativeBridge::restartApp() {
    detail::callVoid("restartApp", "()V");
}

void CommonNativeBridge::reloadIntent() {
    detail::callVoid("reloadIntent", "()V");
}

// The answers hand their work to the engine thread, where the slots are written. The slot is emptied
// before its callable runs, so a callable that stores the next one (a follow-up dialog) keeps it.
void CommonNativeBridge::cbReview(int button) {
    engine::TaskQueue::getInstance()->post([button] {
        auto func = std::move(_func);
        // A moved-from std::function has an unspecified state, so the slot is cleared explicitly.
        // A second answer to the same request then finds it empty and does nothing.
        _func = nullptr;
        if (func) {
            func(button);
        }
    });
}

void CommonNativeBridge::cbRequestPermission(bool granted) {
    // The answer is captured by value, because the task runs after this function may have
    // returned.
    engine::TaskQueue::getInstance()->post([granted] {
        auto func = std::move(_requestPermissionCB);
        _requestPermissionCB = nullptr;
        if (func) {
            func(granted);
        }
    });
}

void CommonNativeBridge::cbShowMsgBox() {
    engine::TaskQueue::getInstance()->post([] {
        // The slot is read inside the task and not when the host calls, which keeps this access to
        // it on the engine thread.
        auto func = std::move(_showMsgBoxCB);
        _showMsgBoxCB = nullptr;
        if (func) {
            func();
        }
    });
}

} // namespace NativeExt
