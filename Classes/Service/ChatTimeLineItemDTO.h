#pragma once

#include <cstdint>
#include <string>

// One time-line post, or the ad post.
struct ChatTimeLineItemDTO {
    int64_t id = -1; // history row; -1 for a new post and the ad post
    bool isAd = false;
    int chatTimeLineId = -1;
    int charaId = -1;
    std::string name;
    std::string msg;
    std::string thumbnail;
    std::string image;
    long msgAt = 0;
    std::string linkUrl;
};
