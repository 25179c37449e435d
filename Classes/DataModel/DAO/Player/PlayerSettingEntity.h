#pragma once

#include <cstdint>

// The settings row ("playerSetting", id 1): music, sound effects, voices and notifications.
struct PlayerSettingEntity {
    int32_t id = 0;
    bool bgm = true;
    bool se = true;
    bool voice = true;
    bool notice = true;
};
