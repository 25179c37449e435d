#pragma once

// The kinds of chat message (a message's msgItemType). Stored in the history JSON, so the values stay.
enum ChatMsgItemType {
    kMsgCharaWord = 0,
    kMsgIgnore = 1,
    kMsgCharaStamp = 2,
    kMsgAnswerText = 3,
    kMsgAnswerStamp = 4,
    kMsgGroupWord = 5,
    kMsgGroupStamp = 6,
    kMsgPresent = 7,
    kMsgPresentStamp = 8,
};
