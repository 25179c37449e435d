#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"
#include "engine/Widget.h"

#include <deque>
#include <functional>
#include <string>

class BaseNode;
class StoryStill;
namespace engine {
class Layout;
}

// The album's still viewer: one unlocked still at a time over the whole screen. A tap brings up the
// buttons; "change" steps to the next still, "save" puts the shown one in the photo library.
class AlbumStill : public engine::Node, public ButtonVaniAdapter<int> {
public:
    enum Btn : int { kBtnReturn = 0, kBtnSave = 1, kBtnChange = 2 };

    ENGINE_CREATE_FUNC(AlbumStill)
    bool init() override;

    virtual void pushBack(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void pushSave(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void pushChange(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual BaseNode* getBaseNode() const { return baseNode; }
    virtual void setBaseNode(BaseNode* node) { baseNode = node; }
    virtual StoryStill* getStill() const { return still; }
    virtual void setStill(StoryStill* layer) { still = layer; }
    virtual engine::Layout* getPanel() const { return panel; }
    virtual void setPanel(engine::Layout* layout) { panel = layout; }

    // The first name shows; with fewer than two there is nothing to change to.
    void show(const std::deque<std::string>& stills);
    bool isVisible() const;
    void playCommonAnimation(const std::string& name, std::function<void()> done);
    void playBtnInAnimation(std::function<void()> done);
    void playBtnOutAnimation(std::function<void()> done);
    void onTouchPanel(engine::Ref* sender, engine::Widget::TouchEventType type);

    const std::deque<std::string>& getStills() const { return stills; }
    engine::Node* getCsbNode() const { return csbNode; }

    std::function<void(AlbumStill::Btn)> callback;

protected:
    AlbumStill() = default;

    engine::Node* csbNode = nullptr;
    BaseNode* baseNode = nullptr;
    StoryStill* still = nullptr;
    engine::Layout* panel = nullptr;
    std::deque<std::string> stills;
    std::string writablePath;
};
