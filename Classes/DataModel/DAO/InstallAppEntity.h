#pragma once

#include <cstdint>
#include <string>

// One row of "installApp": an app whose presence can unlock content.
struct InstallAppEntity {
    int32_t id = -1;
    std::string name;
    std::string scheme;
    std::string pacage; // the Android package name, spelled as the master's column
};
