#pragma once

#include "Service/AlbumStoryDTO.h"
#include "Service/AlbumType.h"

#include <cstdint>
#include <string>
#include <vector>

// The story chosen for replay, with the album page to show again when the replay ends.
struct AlbumStorySceneDTO {
    int32_t storyId = -1; // -1: none chosen
    std::string storyType;
    int32_t stageId = 0;
    int32_t charaId = 0;
    int32_t routeGId = 0;
    bool isAfterClearedStory = false;
    bool isReturnToHome = false; // the replay goes home instead of back to the album
    AlbumType albumType = kAlbumTypeMember;
    std::vector<AlbumStoryDTO> storyList;
};
