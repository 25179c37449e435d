#pragma once

#include <cstdint>
#include <string>

// One item of the album's item page.
struct AlbumItemDTO {
    int32_t index = 0; // position in the list it came in
    bool owned = false;
    int32_t itemId = -1;
    std::string image;
    std::string image_tape;
    std::string se_path;
    std::string name;        // from "word_item"; empty without a word row
    std::string description; // from "word_item"; empty without a word row
};
