#pragma once

#include <cstdint>
#include <string>

// One row of "playerStory": a story route the player watched or made a choice in.
struct PlayerStoryEntity {
    int32_t id = 0;
    int32_t storyId = 0;
    int32_t routeGId = 0;
    std::string routeId;
    bool isSelect_a = false;
    bool isSelect_b = false;
    bool isWatched = false;
};
