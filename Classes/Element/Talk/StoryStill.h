#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"

#include <string>

class BaseNode;
namespace engine {
class Sprite;
}

// The still-picture layer of the talk screen and the album's still viewer: shows a story still and
// cross-fades from one still to the next.
class StoryStill : public engine::Node, public ButtonVaniAdapter<int> {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/still.csb";
    static constexpr const char* kPictureFolder = "csb/lirra/material/bg_still/";

    ENGINE_CREATE_FUNC(StoryStill)
    ~StoryStill() override;
    bool init() override;

    virtual BaseNode* getBaseNode() const { return baseNode; }
    virtual void setBaseNode(BaseNode* node) { baseNode = node; }
    virtual engine::Sprite* getImage1() const { return image1; }
    virtual void setImage1(engine::Sprite* sprite) { image1 = sprite; }
    virtual engine::Sprite* getImage2() const { return image2; }
    virtual void setImage2(engine::Sprite* sprite) { image2 = sprite; }

    // Shows the layer; a new still after another fades over it, "long" or "short".
    void show(const std::string& currentStill, const std::string& newStill, bool longFade);
    // Whether the still layout shows (the layer node itself stays visible).
    bool isVisible() const;

    engine::Node* getStillLayout() const { return stillLayout; }

protected:
    StoryStill() = default;

private:
    void setPicture(engine::Sprite* sprite, const std::string& still);

    BaseNode* baseNode = nullptr;
    engine::Node* stillLayout = nullptr;
    engine::Sprite* image1 = nullptr;
    engine::Sprite* image2 = nullptr;
    std::string fadingTo;
    bool longFadePending = false;
};
