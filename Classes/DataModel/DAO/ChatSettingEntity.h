#pragma once

#include <cstdint>

// The tuning row of "chatSetting".
struct ChatSettingEntity {
    int32_t id = -1;
    bool talk_pr_visible = false;
    bool talk_infeed_visible = false;
    bool tl_rectangle_visible = false;
    int32_t talkHistory_readCount = 0;   // most history rows read per character at start
    int32_t talkHistory_maxMsgCount = 0; // message budget of that read
    long tl_interval_min_sec = 0;
    long tl_interval_max_sec = 0;
};
