#pragma once

#include "engine/Node.h"

// A page of SlideViewVani. The view turns a page's touch widgets off while it slides or is dragged, and
// each page knows best which of its widgets those are.
class SlideViewVaniItem : public engine::Node {
public:
    virtual void setEnabled(bool enabled) = 0;

    const char* getTypeName() const override { return "SlideViewVaniItem"; }
};
