#pragma once

#include <cstdint>
#include <string>

// One row of "subMaster": the server's version of one master kind.
struct SubMasterEntity {
    int32_t id = 0;
    std::string name; // "setting", "word", "talk", "story", "chat" or "banner"
    int32_t masterVer = 0;
};
