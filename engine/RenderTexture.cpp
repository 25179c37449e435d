/*
 * Draws nodes into a Canvas of its own, which it can save as a file or show as a node. Drawing
 * goes beginWithClear() or begin(), then render() for each node, then end(); render() outside that
 * bracket is ignored. Both saving and showing take an image of the canvas as it is at that moment.
 */
#include "engine/RenderTexture.h"

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/NodeRenderer.h"
#include "engine/ScreenCapture.h"
#include "engine/TaskQueue.h"

namespace engine {

// Defined here because the unique_ptr needs the complete Canvas type to delete it, and the header
// only declares that class.
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::print(LogPriority::Warn, "RenderTexture", "a render texture of %d x %d has no area", width,
                   height);
        return nullptr;
    }
    auto* texture = new (std::nothrow) RenderTexture();
    if (!texture || !texture->init()) {
        delete texture;
        return nullptr;
    }
    texture->canvas_ = std::make_unique<Canvas>(width, height);
    if (!texture->canvas_->ok()) {
        Log::print(LogPriority::Error, "RenderTexture", "can't make a %d x %d canvas", width, height);
        delete texture;
        return nullptr;
    }
    texture->setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    texture->autorelease();
    return texture;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    canvas_->clear(Canvas::Color{r, g, b, a});
    drawing_ = true;
}

void RenderTexture::begin() {
    // The canvas is not cleared, so new nodes are drawn over the picture already there.
    drawing_ = true;
}

void RenderTexture::render(const Node* node) {
    if (!drawing_ || !node) {
        return;
    }
    NodeRenderer::visit(*canvas_, *node, Canvas::Matrix());
}

void RenderTexture::end() {
    drawing_ = false;
}

Image RenderTexture::newImage() const {
    return canvas_->toImage();
}

bool RenderTexture::saveToFile(const std::string& filename, Format format, bool keepAlpha, Saved saved) {
    std::string path = ScreenCapture::outputPath(filename);
    // The comparison is case-sensitive: "a.png" counts as PNG, "a.PNG" does not. A mismatch with
    // the format argument only logs a warning; saving goes on under the given name.
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    if (png != (format == Format::PNG)) {
        Log::print(LogPriority::Warn, "RenderTexture", "%s: the name's extension decides the format",
                   path.c_str());
    }
    if (!ScreenCapture::getInstance()->isFailing() && newImage().saveToFile(path, !keepAlpha)) {
        if (saved) {
            // The task runs later, when the caller may have dropped the texture. This reference
            // keeps it alive until the callback has returned, and the task gives it back.
            retain();
            TaskQueue::getInstance()->post([this, saved, path] {
                saved(this, path);
                release();
            });
        }
        return true;
    }
    Log::print(LogPriority::Warn, "RenderTexture", "could not save %s", path.c_str());
    return false;
}

void RenderTexture::draw(Canvas& canvas, float opacity) const {
    const Size& size = getContentSize();
    canvas.drawImage(canvas_->toImage(), size.width, size.height, opacity);
}

} // namespace engine
