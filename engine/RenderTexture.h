#pragma once

#include "engine/Image.h"
#include "engine/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Canvas;

// An off-screen picture of a given size that nodes are drawn into: begin (with a clear colour), render
// the nodes each through its own transform, end; then save it. Saving writes in the writable directory
// (a relative name) and calls back on the next frame. Shown on the stage it draws its picture.
class RenderTexture : public Node {
public:
    enum class Format { JPEG, PNG };
    using Saved = std::function<void(RenderTexture* texture, const std::string& path)>;

    ~RenderTexture() override;
    // Null (logged) for a size without area.
    static RenderTexture* create(int width, int height);

    // Colours 0..1.
    void beginWithClear(float r, float g, float b, float a);
    void begin();
    // The node and its visible subtree, placed by its position, anchor, scale and rotation.
    void render(const Node* node);
    void end();

    Image newImage() const;
    // JPEG never keeps alpha; PNG keeps it when asked. False (logged, no callback) when it can't write.
    bool saveToFile(const std::string& filename, Format format, bool keepAlpha = true, Saved saved = nullptr);

    void draw(Canvas& canvas, float opacity) const override;
    const char* getTypeName() const override { return "RenderTexture"; }

private:
    RenderTexture() = default;
    std::unique_ptr<Canvas> canvas_;
    bool drawing_ = false;
};

} // namespace engine
