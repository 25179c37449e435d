#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Service/ChatType.h"
#include "engine/Node.h"

#include <functional>

class IconNoti;

// The tab bar under the chat top page: four tabs and the unread badges of the Talk and Other tabs. The
// selected tab's button is disabled; no tab changes until the chat tutorial is finished.
class ChatFooter : public engine::Node, public ButtonVaniAdapter<int> {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/chat_footer.csb";
    static constexpr int kOpacitySelected = 255;
    static constexpr int kOpacityOther = 153;

    // Null when the allocation or the layout fails.
    static ChatFooter* create(ChatType selected);

    virtual void pushButton(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual IconNoti* getIconNotiTalk() const { return iconNotiTalk; }
    virtual void setIconNotiTalk(IconNoti* icon) { iconNotiTalk = icon; }
    virtual IconNoti* getIconNotiOther() const { return iconNotiOther; }
    virtual void setIconNotiOther(IconNoti* icon) { iconNotiOther = icon; }

    void setButtonType(ChatType selected);
    void setNotiTalkCount(int count);
    void setNotiOtherCount(int count);
    int getButtonOpacity(ChatType key) const;
    void updateButton();

    ChatType getType() const { return type; }
    engine::Node* getCsbNode() const { return csbNode; }

    std::function<void(ChatType)> tabCallback;

protected:
    explicit ChatFooter(ChatType selected) : type(selected) {}
    bool build();

    engine::Node* csbNode = nullptr;
    ChatType type;
    IconNoti* iconNotiTalk = nullptr;
    IconNoti* iconNotiOther = nullptr;
};
