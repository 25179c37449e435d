/*
 * Draws the running scene into an image on request, or posts a task that draws it, writes it to a
 * file and reports the result through a callback. The posted task uses the same capture call as a
 * direct request, so the failing switch affects both.
 */
#include "engine/ScreenCapture.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NodeRenderer.h"
#include "engine/TaskQueue.h"

namespace engine {

ScreenCapture* ScreenCapture::getInstance() {
    static ScreenCapture capture;
    return &capture;
}

std::string ScreenCapture::outputPath(const std::string& filename) {
    if (!filename.empty() && filename[0] == '/') {
        return filename;
    }
    return FileUtils::getInstance()->getWritablePath() + filename;
}

Image ScreenCapture::captureImage() const {
    if (failing_) {
        Log::print(LogPriority::Warn, "ScreenCapture", "capture failed (made to fail)");
        return Image();
    }
    return NodeRenderer::renderRunningScene();
}

void ScreenCapture::captureScreen(Completion completion, const std::string& filename) {
    const std::string path = outputPath(filename);
    // The task holds copies of the callback and the resolved path, so the caller's string need not
    // outlive this call.
    TaskQueue::getInstance()->post([this, completion, path] {
        const Image image = captureImage();
        // An empty image skips the write, so ok is false for a failed capture as well as a failed
        // write.
        const bool ok = !image.empty() && image.saveToFile(path, true);
        if (!ok) {
            Log::print(LogPriority::Warn, "ScreenCapture", "could not capture the screen to %s",
                       path.c_str());
        }
        if (completion) {
            completion(ok, path);
        }
    });
}

bool ScreenCapture::resaveAsRGB(const std::string& path) {
    Image image;
    if (!image.initWithFile(path)) {
        return false;
    }
    return image.saveToFile(path, true);
}

} // namespace engine
