#pragma once

#include <cstdint>
#include <string>

// One row of "playerChatHistory": one talk of one room with its messages as JSON.
struct PlayerChatHistoryEntity {
    PlayerChatHistoryEntity() = default;
    PlayerChatHistoryEntity(const PlayerChatHistoryEntity&) = default;
    PlayerChatHistoryEntity(PlayerChatHistoryEntity&&) = default;
    PlayerChatHistoryEntity& operator=(const PlayerChatHistoryEntity&) = default;
    PlayerChatHistoryEntity& operator=(PlayerChatHistoryEntity&&) = default;

    int64_t id = -1; // negative: not stored yet
    int32_t rId = 0;
    int32_t chatTalkType = 0;
    int32_t stageGroup = 0;
    bool isGroupChat = false;
    bool isTalkCompleted = false;
    int32_t routeGid = 0;
    std::string json;
};
