#pragma once

#include <cstdint>
#include <string>

// One row of "unlockMaterial": an album portrait (image_real) or still (image_still) tied to a story.
struct UnlockMaterialEntity {
    int32_t id = 0;
    int32_t charaId = 0;
    int32_t storyId = 0;
    std::string image_real;
    int32_t realAlbumOrder = 0;
    std::string image_still;
    int32_t stillAlbumOrder = 0;
};
