#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"

#include <functional>
#include <string>

// The album's header: the wall and close buttons over the main page, the back button over a story list,
// and the animations between the two.
class AlbumHeader : public engine::Node, public ButtonVaniAdapter<std::string> {
public:
    enum Btn : int { kBtnWall = 0, kBtnClose = 1, kBtnBack = 2 };

    static AlbumHeader* create();

    void setAllButtonEnabled(bool enabled);
    void playGoToStoryListAnimation();
    void playBackToMainAnimation();
    void playCommonAnimation(const std::string& name);
    virtual void pushButton(engine::Ref* sender, engine::Widget::TouchEventType type);

    engine::Node* getCsbNode() const { return csbNode; }
    // 0 over the main page, 1 over a story list.
    int getState() const { return state; }

    std::function<void(AlbumHeader::Btn)> callback;

protected:
    AlbumHeader() = default;
    bool build();

    engine::Node* csbNode = nullptr;
    bool buttonsEnabled = true;
    int state = 0;
};
