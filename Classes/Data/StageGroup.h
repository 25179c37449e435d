#pragma once

// The route group a stage belongs to (stages 4-5 are group 1, 6-7 group 2 and so on). Fixed to int:
// values read from master rows may lie outside the named ones.
enum StageGroup : int {
    kStageGroupNone = 0,
    kStageGroup1 = 1,
    kStageGroup2 = 2,
    kStageGroup3 = 3,
    kStageGroup4 = 4,
    kStageGroup5 = 5,
};
