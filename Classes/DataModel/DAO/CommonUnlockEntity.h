#pragma once

#include <string>

// The unlock window that news entries and most content masters carry. Every text is as the master wrote
// it; "" or "0" means no condition. GameData evaluates it.
struct CommonUnlockEntity {
    std::string unlock_storyIds; // comma-separated story ids; any watched one unlocks
    std::string unlock_STime;    // time of day, h:m[:s]
    std::string unlock_ETime;
    std::string unlock_SDate; // Y/M/D, a "*" piece taken from the time being checked
    std::string unlock_EDate;
    std::string unlock_DOW;   // comma-separated weekday characters
    std::string unlock_appId; // comma-separated installApp ids
    std::string ios_ver;      // not evaluated on this platform
    std::string android_ver;  // minimum app version
};
