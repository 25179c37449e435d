#pragma once

#include <cstdint>

#include <string>

// One row of "chatPR": a promotion entry of the chat lists.
struct ChatPREntity {
    int32_t chatPRId = -1;
    std::string chatName;
    std::string talk_msg;
    std::string friend_msg;
    std::string image_chat_thumbnail;
    std::string url_ios;
    std::string url_android;
};
