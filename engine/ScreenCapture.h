#pragma once

#include "engine/Image.h"

#include <functional>
#include <string>

namespace engine {

// Captures of the screen: the running scene drawn at the window size. A capture to a file draws and
// writes at the start of the next frame, then calls back with the outcome and the full path. Tests can
// make every capture fail.
class ScreenCapture {
public:
    using Completion = std::function<void(bool succeeded, const std::string& outputFile)>;

    static ScreenCapture* getInstance();

    // Empty (logged) when failing or there is no running scene.
    Image captureImage() const;
    // A relative name lands in the writable directory; ".png" writes PNG, any other name JPEG.
    void captureScreen(Completion completion, const std::string& filename);

    void setFailing(bool failing) { failing_ = failing; }
    bool isFailing() const { return failing_; }

    // Reads a picture and writes it back under the same name without its alpha channel.
    static bool resaveAsRGB(const std::string& path);
    static std::string outputPath(const std::string& filename);

private:
    ScreenCapture() = default;
    bool failing_ = false;
};

} // namespace engine
