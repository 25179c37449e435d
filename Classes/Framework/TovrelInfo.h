#pragma once

#include <ctime>
#include <string>

// One cross-promotion campaign kept for this app.
struct TovrelInfo {
    std::string _id;
    std::string title;
    std::string text;
    std::string buttonText;
    std::string buttonUrl;
    // Local time read with "%Y-%m-%d %H:%M"; 0 when the date can't be read.
    time_t startDate = 0;
    time_t endDate = 0;
};
