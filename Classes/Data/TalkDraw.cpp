/*
 * Filters talk rows and draws one at random, weighted by rarity. The two filters return a new list
 * and leave their input alone; pick works on whatever list it is given and returns a position in
 * it, so the caller must index that same list.
 */
#include "Data/TalkDraw.h"

#include "Data/GameData.h"
#include "Utils/KVUtil.h"
#include "Utils/RandomSource.h"

#include <algorithm>

std::vector<TalkEntity> TalkDraw::excludeRoutes(const std::vector<TalkEntity>& rows,
                                                const std::vector<int>& excludeRouteGIds) {
    std::vector<TalkEntity> kept;
    for (const TalkEntity& row : rows) {
        if (std::find(excludeRouteGIds.begin(), excludeRouteGIds.end(), row.routeGId) ==
            excludeRouteGIds.end()) {
            kept.push_back(row);
        }
    }
    // With all rows filtered out the full list comes back, so the result is empty only for empty
    // input.
    return kept.empty() ? rows : kept;
}

std::vector<TalkEntity> TalkDraw::dropTimedRows(const std::vector<TalkEntity>& rows) {
    using KVUtil::MasterUtil::isEmpty;
    std::vector<TalkEntity> kept;
    for (const TalkEntity& row : rows) {
        if (isEmpty(row.unlock_STime) && isEmpty(row.unlock_ETime) && isEmpty(row.unlock_SDate) &&
            isEmpty(row.unlock_EDate)) {
            kept.push_back(row);
        }
    }
    return kept.empty() ? rows : kept;
}

// Rarities 5, 2 and 3 with the second row locked at time t give the weights 5, 0 and 3. Callers
// must expect a negative index when nothing can be picked.
int TalkDraw::pick(const std::vector<TalkEntity>& rows, long t) {
    GameData* gameData = GameData::getInstance();
    std::vector<double> weights;
    weights.reserve(rows.size());
    for (const TalkEntity& row : rows) {
        // A locked row stays in the list with no weight, so the pick's index still points into rows.
        weights.push_back(gameData->isUnlocked(t, row) ? static_cast<double>(row.rarity) : 0.0);
    }
    std::mt19937 engine = RandomSource::newEngine();
    return RandomSource::pickWeighted(weights, engine);
}
