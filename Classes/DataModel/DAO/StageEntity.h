#pragma once

#include <cstdint>
#include <string>

// One row of "stage": the care gauge and the talk and item tuning of a stage.
struct StageEntity {
    int32_t stageId = 0;
    int32_t guageType = 0;
    int64_t unlockTotalCarePoint = 0;
    int32_t talk_max = 0;
    int32_t talk_interval = 0;
    int32_t tv_max = 0;
    std::string image_BG;
    int32_t item_max = 0;
    float item_Interval = 0;
    float item_Interval_BG = 0;
    float carePointRate = 0;
    int32_t careWordInterval = 0;
};
