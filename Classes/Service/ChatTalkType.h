#pragma once

// The kinds of chat talk, by their master tables. kChatTalkTypeNone marks a talk-top entry without a room.
enum ChatTalkType {
    kChatTalkTypeLong = 0,  // "chatLongTalk"
    kChatTalkTypeShort = 1, // "chatShortTalk"
    kChatTalkTypeGroup = 2, // "chatGroupTalk"
    kChatTalkTypeNone = 3,
};
