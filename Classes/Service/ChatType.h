#pragma once

// The tabs of the chat top page.
enum ChatType {
    kChatTypeFriends = 0,
    kChatTypeTalk = 1,
    kChatTypeTimeLine = 2,
    kChatTypeOther = 3,
};
