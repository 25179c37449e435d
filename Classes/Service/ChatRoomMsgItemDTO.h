#pragma once

#include "Service/ChatMsgItemType.h"
#include "Service/ChatTalkType.h"

#include <string>
#include <vector>

// One chat message as the chat model keeps it and hands it to the screens.
struct ChatRoomMsgItemDTO {
    int chatTalkType = kChatTalkTypeLong; // a ChatTalkType
    int msgItemType = kMsgCharaWord;      // a ChatMsgItemType
    int routeId = 0;                      // the detail line it was made from; -1 for presents and ignores
    int result = -1;                      // index of the chosen answer, -1 while none
    long readAt = 0;                      // player's messages: when the character reads them
    long lastMsgAt = 0;                   // arrival; 0 while not timed
    bool extraFlag = false;
    int charaId = -1;
    std::string charaName;
    std::string iconImage;
    int stampId = 0;
    std::string stampImage;
    std::vector<int> myStampIds;
    std::vector<std::string> myStampImages;
    std::string msg;
    std::vector<int> answerResults;
    std::vector<std::string> answerTexts;
    long wait = 0; // seconds from this arrival to the next
    int ignoreMsgId = -1;
    bool isPresentUnreceived = false;
};
