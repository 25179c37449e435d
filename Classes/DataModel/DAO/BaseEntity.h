#pragma once

#include <cstdint>
#include <string>

// One row of "base": the switches for one app version.
struct BaseEntity {
    int32_t id = -1;
    std::string targetVer;
    bool requestMode = false;
    bool enforceUpdate = false; // the app must be updated before it can start
    bool d_masterRead = false;  // every master kind must be read again
    bool debug = false;
};
