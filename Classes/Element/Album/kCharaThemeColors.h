#pragma once

#include "engine/Color3B.h"

// Each character's colour in the album, indexed by charaId (0 is the common colour).
constexpr int kCharaThemeColorCount = 8;
inline const engine::Color3B kCharaThemeColors[kCharaThemeColorCount] = {
    engine::Color3B(255, 150, 175), engine::Color3B(255, 86, 87),  engine::Color3B(128, 86, 254),
    engine::Color3B(79, 130, 157),  engine::Color3B(255, 127, 73), engine::Color3B(255, 101, 153),
    engine::Color3B(241, 204, 0),   engine::Color3B(86, 165, 254),
};
