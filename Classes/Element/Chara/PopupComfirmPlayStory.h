#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Service/AlbumStoryDTO.h"
#include "engine/Node.h"

#include <functional>

class IconArrow;
class IconStory;
namespace engine {
class Text;
}

// Asks whether to play a story: its title, with the route icon for a character's normal story, and OK and
// close. One answer per show.
class PopupComfirmPlayStory : public engine::Node, public ButtonVaniAdapter<int> {
public:
    enum Type : int { kTypeCharaSelect = 0, kTypeDiary = 1 };
    enum Btn : int { kBtnOK = 0, kBtnClose = 1 };
    using Callback = std::function<void(Btn)>;

    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";

    // Null only when the allocation failed; a layout that can't be read leaves an empty popup.
    static PopupComfirmPlayStory* create(Type type, const AlbumStoryDTO& story);

    virtual void show(Callback callback);
    virtual void hide(std::function<void()> done);
    virtual void pushOK(engine::Ref* sender, ButtonVani::TouchEventType type);
    virtual void pushClose(engine::Ref* sender, ButtonVani::TouchEventType type);
    virtual IconArrow* getIconArrow() const { return iconArrow; }
    virtual void setIconArrow(IconArrow* arrow) { iconArrow = arrow; }
    virtual IconStory* getIconStory() const { return iconStory; }
    virtual void setIconStory(IconStory* icon) { iconStory = icon; }
    virtual engine::Text* getStoryTitle() const { return storyTitle; }
    virtual void setStoryTitle(engine::Text* text) { storyTitle = text; }

    void showIconArrow();
    void hideIconArrow();

    Type getType() const { return type; }
    const AlbumStoryDTO& getStory() const { return story; }
    engine::Node* getRoot() const { return root; }

protected:
    PopupComfirmPlayStory(Type type, const AlbumStoryDTO& story) : type(type), story(story) {}
    void initUI();
    const char* csbFile() const;
    void play(const char* name, std::function<void()> done);
    void answer(Btn btn);

    Type type;
    AlbumStoryDTO story;
    Callback callback;
    engine::Node* root = nullptr;
    IconArrow* iconArrow = nullptr;
    IconStory* iconStory = nullptr;
    engine::Text* storyTitle = nullptr;
};
