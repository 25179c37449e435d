/*
 * Forwards share and save requests to host methods by name and brings the host's completion back
 * to the engine thread. A caller stores its callable with setCallFunc before it starts a share;
 * cbShare later posts a task that takes the callable out and runs it. There is one slot for all
 * networks, so a second setCallFunc replaces a callable still waiting.
 */
#include "Framework/ShareNativeBridge.h"

#include "Framework/NativeExtCall.h"
#include "engine/TaskQueue.h"

namespace NativeExt {

std::function<void()> ShareNativeBridge::_func;

namespace {

// The descriptor says two Java strings in and nothing back; it has to agree with both the argument
// list and the host method.
void share(const char* method, const char* text, const char* imagePath) {
    detail::callVoid(method, "(Ljava/lang/String;Ljava/lang/String;)V",
                     {detail::text(text), detail::text(imagePath)});
}

} // namespace

void ShareNativeBridge::setCallFunc(std::function<void()> func) {
    _func = std::move(func);
}

void ShareNativeBridge::shareFacebookRun(const char* text, const char* imagePath) {
    share("onShareFacebook", text, imagePath);
}

void ShareNativeBridge::shareTwitterRun(const char* text, const char* imagePath) {
    share("onShareTwitter", text, imagePath);
}

void ShareNativeBridge::shareLineRun(const char* text, const char* imagePath) {
    share("onShareLine", text, imagePath);
}

void ShareNativeBridge::saveImageToPhotos(const char* path) {
    detail::callVoid("onSaveImageToPhotos", "(Ljava/lang/String;)V", {detail::text(path)});
}

// Reports success with an empty string, whereas the two below hand the text back.
void ShareNativeBridge::shareFacebook(const char*, const char*,
                                      std::function<void(bool, std::string)> callback) {
    if (callback) {
        callback(true, "");
    }
}

void ShareNativeBridge::shareTwitter(const char* text, const char*,
                                     std::function<void(bool, std::string)> callback) {
    if (callback) {
        // std::string can't be built from a null pointer, so null becomes an empty text.
        callback(true, text ? text : "");
    }
}

void ShareNativeBridge::shareLine(const char* text, const char*,
                                  std::function<void(bool, std::string)> callback) {
    if (callback) {
        callback(true, text ? text : "");
    }
}

// Handed to the engine thread, and emptied before it runs (see CommonNativeBridge::cbReview).
void ShareNativeBridge::cbShare() {
    engine::TaskQueue::getInstance()->post([] {
        auto func = std::move(_func);
        // A moved-from std::function may still hold something, hence the explicit reset.
        _func = nullptr;
        if (func) {
            func();
        }
    });
}

} // namespace NativeExt
