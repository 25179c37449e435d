#pragma once

#include <functional>
#include <string>

namespace NativeExt {

// Sharing a picture with a text to social networks, and saving pictures to the photo library.
class ShareNativeBridge {
public:
    // Kept until the host reports the share done.
    static void setCallFunc(std::function<void()> func);

    static void shareFacebookRun(const char* text, const char* imagePath);
    static void shareTwitterRun(const char* text, const char* imagePath);
    static void shareLineRun(const char* text, const char* imagePath);
    static void saveImageToPhotos(const char* path);

    // Answer at once without the host; nothing in the game uses them.
    static void shareFacebook(const char* text, const char* url,
                              std::function<void(bool, std::string)> callback);
    static void shareTwitter(const char* text, const char* url,
                             std::function<void(bool, std::string)> callback);
    static void shareLine(const char* text, const char* url, std::function<void(bool, std::string)> callback);

    // The host's answer; may arrive on any thread, the callable runs once on the engine thread.
    static void cbShare();

private:
    static std::function<void()> _func;
};

} // namespace NativeExt
