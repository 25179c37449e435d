/*
 * Holds a reference to the stencil and reports its bounding box as the clip; a missing stencil or
 * the inverted flag reports none.
 */
#include "engine/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = ClippingNode::create();
    if (node) {
        node->setStencil(stencil);
    }
    return node;
}

ClippingNode::~ClippingNode() {
    if (stencil_) {
        stencil_->release();
    }
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil) {
        // Retained before the old one is released, so setting the same stencil again can't destroy
        // it.
        stencil->retain();
    }
    if (stencil_) {
        stencil_->release();
    }
    stencil_ = stencil;
}

bool ClippingNode::getClipRect(Rect& localRect) const {
    if (!stencil_ || inverted_) {
        return false;
    }
    localRect = stencil_->getBoundingBox();
    return true;
}

} // namespace engine
