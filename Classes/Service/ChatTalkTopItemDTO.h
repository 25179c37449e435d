#pragma once

#include "Service/ChatTalkTopItemType.h"
#include "Service/ChatTalkType.h"

#include <string>

// One entry of the Friends or Talk list: a character with its rooms, a promotion or an in-feed ad slot.
struct ChatTalkTopItemDTO {
    int itemType = kTopItemChara;         // a ChatTalkTopItemType
    int chatTalkType = kChatTalkTypeNone; // of the live room; none while the character has no room
    int charaId = -1;
    std::string name;
    std::string msg;
    std::string thumbnail;
    long lastMsgAt = 0;
    int unreadCount = 0;
    std::string linkUrl;
    bool isWaitingAnswer = false;
    std::string friendNameSub;
    std::string friendPhrase;
    std::string friendLikeMsg;
    std::string friendLikeCancelMsg;
    std::string friendLikeRunMsg;
    std::string friendsPic;
};
