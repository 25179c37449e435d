/*
 * Draws the next quiz talk for a character and turns the stored answers into statistics. The
 * getNextTalkEntity overloads differ in how they gather rows, by one stage or several and with or
 * without excluded routes, and then share getRouteIdFromTalkEntityList, which leaves the weighted
 * draw to TalkDraw. The tutorial talk skips the draw and is fixed by its route group. Answers go
 * to PlayerTalkDAO through updateQuizResult, and getQuizResultInfo reads them back per category.
 */
#include "Data/TalkData.h"

#include "Data/GameData.h"
#include "Data/TalkDraw.h"
#include "DataModel/DAO/Player/PlayerTalkDAO.h"
#include "DataModel/DAO/TalkDAO.h"
#include "DataModel/DAO/TalkDetailDAO.h"
#include "Utils/KVUtil.h"
#include "engine/Log.h"

#include <new>

TalkData* TalkData::m_mySingleton = nullptr;

TalkData* TalkData::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new (std::nothrow) TalkData();
    }
    return m_mySingleton;
}

// Returns a default TalkEntity both when there are no rows and when the draw finds none to pick;
// the second case is logged.
TalkEntity TalkData::getRouteIdFromTalkEntityList(const std::vector<TalkEntity>& rows) {
    if (rows.empty()) {
        return TalkEntity();
    }
    // Offline, a timed talk would be judged against an unknown clock; prefer the untimed ones.
    const std::vector<TalkEntity> candidates =
        GameData::getInstance()->offlineMode ? TalkDraw::dropTimedRows(rows) : rows;
    // The index counts within candidates, which may be shorter than rows, so the result must be
    // taken from candidates as well.
    const int index = TalkDraw::pick(candidates, KVUtil::TimeUtil::getNow());
    if (index < 0) {
        ENGINE_LOG_FAILURE();
        return TalkEntity();
    }
    return candidates[index];
}

TalkEntity TalkData::getNextTalkEntity(int charaId, int stageId) {
    return getRouteIdFromTalkEntityList(TalkDAO::getInstance()->getEntityDataById(charaId, stageId));
}

// If the exclusions would remove all rows, excludeRoutes hands back the full list, so a talk may
// repeat rather than be missing.
TalkEntity TalkData::getNextTalkEntity(int charaId, int stageId, const std::vector<int>& excludeRouteGIds) {
    if (excludeRouteGIds.empty()) {
        return getNextTalkEntity(charaId, stageId);
    }
    return getRouteIdFromTalkEntityList(TalkDraw::excludeRoutes(
        TalkDAO::getInstance()->getEntityDataById(charaId, stageId), excludeRouteGIds));
}

TalkEntity TalkData::getNextTalkEntity(int charaId, const std::vector<int>& stageIds) {
    return getRouteIdFromTalkEntityList(TalkDAO::getInstance()->getEntityDataById(charaId, stageIds));
}

TalkEntity TalkData::getNextTalkEntity(int charaId, const std::vector<int>& stageIds,
                                       const std::vector<int>& excludeRouteGIds) {
    return getRouteIdFromTalkEntityList(TalkDraw::excludeRoutes(
        TalkDAO::getInstance()->getEntityDataById(charaId, stageIds), excludeRouteGIds));
}

TalkEntity TalkData::getTutorialTalkEntity(int charaId, int stageId) {
    TalkEntity result;
    bool found = false;
    for (const TalkEntity& row : TalkDAO::getInstance()->getEntityDataById(charaId, stageId)) {
        // The found flag lets the first row in whatever the default routeGId is. The strict
        // comparison keeps the earlier row on a tie: groups 5, 2, 2 give the first row with 2. No
        // rows give a default entity.
        if (!found || row.routeGId < result.routeGId) {
            result = row;
            found = true;
        }
    }
    return result;
}

void TalkData::getTalkDetail(int routeGId, std::vector<TalkDetailDTO>& out) {
    TalkDetailDAO::getInstance()->getTalkDetailDataList(routeGId, TalkDetailDTO::kTalkSceneQuiz, out);
}

void TalkData::updateQuizResult(int talkId, bool correct) {
    PlayerTalkDAO::getInstance()->updateData(talkId, correct);
}

// Both maps are rebuilt from nothing. If a category has 10 counted talks, 4 of them answered and 3
// of those correct, answered becomes 0.4 and correct 0.75, since the second share is taken of the
// answered talks and not of all.
void TalkData::getQuizResultInfo(std::map<std::string, float>& answered,
                                 std::map<std::string, float>& correct) {
    using KVUtil::MasterUtil::isEmpty;
    static const char* const kCategories[] = {"D", "F", "C", "M", "S", "B"};
    answered.clear();
    correct.clear();

    GameData* gameData = GameData::getInstance();
    PlayerTalkDAO* results = PlayerTalkDAO::getInstance();
    // Per category: rows, answered rows, correctly answered rows.
    std::map<std::string, int> rows;
    std::map<std::string, int> answeredRows;
    std::map<std::string, int> correctRows;
    for (const TalkEntity& row : TalkDAO::getInstance()->getAllEntityDataList()) {
        if (!isEmpty(row.unlock_STime) || !isEmpty(row.unlock_ETime) || !isEmpty(row.unlock_SDate) ||
            !isEmpty(row.unlock_EDate) || !isEmpty(row.unlock_DOW) || !isEmpty(row.unlock_appId) ||
            !gameData->isUnlockTargetAppVer(row.android_ver)) {
            continue;
        }
        ++rows[row.type];
        if (results->hasRecord(row.talkId)) {
            ++answeredRows[row.type];
            if (results->isCorrect(row.talkId)) {
                ++correctRows[row.type];
            }
        }
    }
    // Each listed category gets an entry, 0 when it has no talks, because reading a missing key of
    // a count map yields 0. A type outside the list is counted above but not reported.
    for (const char* category : kCategories) {
        const int total = rows[category];
        const int done = answeredRows[category];
        // The casts come before the division, as whole-number division would turn 4 of 10 into 0;
        // the test for 0 avoids dividing by nothing.
        answered[category] = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
        correct[category] =
            done > 0 ? static_cast<float>(correctRows[category]) / static_cast<float>(done) : 0.0f;
    }
}
