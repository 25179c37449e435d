#pragma once

#include "DataModel/DAO/TalkEntity.h"

#include <vector>

// The draw shared by the talk facades: which rows may take part, and one weighted pick among them.
class TalkDraw {
public:
    // rows without those whose routeGId is listed; all rows again when that would leave nothing.
    static std::vector<TalkEntity> excludeRoutes(const std::vector<TalkEntity>& rows,
                                                 const std::vector<int>& excludeRouteGIds);
    // Drops the rows with a time or date condition; keeps the full list when that would leave nothing.
    static std::vector<TalkEntity> dropTimedRows(const std::vector<TalkEntity>& rows);
    // The rows unlocked at t, then a weighted pick by rarity; the index into rows, -1 when none is chosen.
    static int pick(const std::vector<TalkEntity>& rows, long t);
};
