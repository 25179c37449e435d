#pragma once

#include <cstdint>

#include <string>

// One row of "talkName": a speaker.
struct TalkNameEntity {
    int32_t talkNameId = -1;
    std::string name;
};
