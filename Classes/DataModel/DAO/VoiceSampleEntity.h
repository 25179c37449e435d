#pragma once

#include <cstdint>
#include <string>

// One row of "voiceSample".
struct VoiceSampleEntity {
    int32_t id = -1;
    int32_t charaId = 0;
    std::string type; // "N", or "E" for the samples shown only on request
    std::string voicePath;
};
