#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Service/AlbumItemDTO.h"
#include "engine/Node.h"

#include <functional>

// One album item over the screen: its picture, name and description, with a close button that answers
// only once the popup has come in.
class PopupItem : public engine::Node, public ButtonVaniAdapter<int> {
public:
    enum Btn : int { kBtnClose = 0 };

    static constexpr const char* kCsbFile = "csb/lirra/UI/res/popup_diary_item.csb";
    static constexpr const char* kPictureFolder = "csb/lirra/material/item/";
    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";

    // Null only when the allocation failed; a layout that can't be read leaves an empty popup.
    static PopupItem* create(const AlbumItemDTO& item);

    virtual void show(std::function<void()> onClose);
    virtual void hide(std::function<void()> onHidden);
    virtual void pushButton(engine::Ref* sender, ButtonVani::TouchEventType type);

    const AlbumItemDTO& getItem() const { return item; }
    engine::Node* getCsbNode() const { return csbNode; }

protected:
    explicit PopupItem(const AlbumItemDTO& item) : item(item) {}
    void initUI();
    // Plays one named animation of the layout once; done runs at its last frame.
    void play(const char* name, std::function<void()> done);

    AlbumItemDTO item;
    engine::Node* csbNode = nullptr;
    std::function<void()> closeCallback;
};
