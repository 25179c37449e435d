#pragma once

#include "engine/Node.h"

namespace engine {

// Shows its children only inside its stencil node's bounding box (in the clipping node's space); the
// stencil itself is not drawn. Without a stencil nothing is clipped. Inverted clipping isn't drawn here:
// the flag is kept for the game to read.
class ClippingNode : public Node {
public:
    ENGINE_CREATE_FUNC(ClippingNode)
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    bool getClipRect(Rect& localRect) const override;
    const char* getTypeName() const override { return "ClippingNode"; }

protected:
    ClippingNode() = default;

private:
    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

} // namespace engine
