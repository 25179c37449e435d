/*
 * Declares a badge whose type is fixed at creation and whose content is then replaced freely
 * through the setters.
 */
#pragma once

#include "engine/Node.h"

#include <string>

namespace engine {
class Text;
}

// The round badge with a count or a mark.
class IconNoti : public engine::Node {
public:
    // Selects the layout, the path of the text node inside it and the wording of setNew.
    enum Type : int { kTypeNoti = 0, kTypeNoti02 = 1 };

    // Null when the allocation, the layout or its text node fails.
    static IconNoti* create(Type type);

    virtual engine::Text* getTextDegital() const { return textDegital; }
    virtual void setTextDegital(engine::Text* text) { textDegital = text; }

    // Shown from 1 on.
    void setNumber(int n);
    void setPR(bool show);
    void setNew(bool show);
    void setExclamation(bool show);
    void setWaitForAnswer(bool wait);
    void playAnimation(int n);

    engine::Node* getCsbNode() const { return csbNode; }

protected:
    explicit IconNoti(Type type);
    bool build();
    void setText(const std::string& text);

    Type type;
    std::string csbFile;
    float textPositionX = 0;
    engine::Node* csbNode = nullptr;
    // Points into the tree under csbNode and isn't retained here.
    engine::Text* textDegital = nullptr;
};
