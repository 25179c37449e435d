#pragma once

#include <cstdint>

#include <string>

// One row of "chatStamp".
struct ChatStampEntity {
    int32_t chatStampId = -1;
    std::string image;
};
