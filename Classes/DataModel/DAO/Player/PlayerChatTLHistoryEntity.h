#pragma once

#include <cstdint>

// One row of "PlayerChatTLHistory": a time-line post the player was shown, and when.
struct PlayerChatTLHistoryEntity {
    int64_t id = -1; // negative: not stored yet
    int32_t chatTimeLineId = 0;
    int32_t msgAt = 0;
};
