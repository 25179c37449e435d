/*
 * Draws a love talk's route group for a character and stage, and loads the lines of a chosen one.
 * Both getRouteGId forms fetch candidate rows from LoveTalkDAO and end in drawRoute, where
 * TalkDraw picks one.
 */
#include "Data/LoveTalkData.h"

#include "Data/TalkDraw.h"
#include "DataModel/DAO/LoveTalkDAO.h"
#include "DataModel/DAO/LoveTalkDetailDAO.h"
#include "Utils/KVUtil.h"

#include <new>

LoveTalkData* LoveTalkData::m_mySingleton = nullptr;

namespace {

int drawRoute(const std::vector<TalkEntity>& rows) {
    const int index = TalkDraw::pick(rows, KVUtil::TimeUtil::getNow());
    // A negative index means nothing was picked, and callers see that as route 0.
    return index < 0 ? 0 : rows[index].routeGId;
}

} // namespace

LoveTalkData* LoveTalkData::getInstance() {
    // Created on first use without a lock; nothrow means a failed allocation returns null.
    if (!m_mySingleton) {
        m_mySingleton = new (std::nothrow) LoveTalkData();
    }
    return m_mySingleton;
}

int LoveTalkData::getRouteGId(int charaId, int stageId) {
    return drawRoute(LoveTalkDAO::getInstance()->getEntityDataById(charaId, stageId));
}

int LoveTalkData::getRouteGId(int charaId, int stageId, const std::vector<int>& excludeRouteGIds) {
    if (excludeRouteGIds.empty()) {
        return getRouteGId(charaId, stageId);
    }
    const std::vector<TalkEntity> rows = LoveTalkDAO::getInstance()->getEntityDataById(charaId, stageId);
    // Without candidates there is nothing to filter or draw.
    if (rows.empty()) {
        return 0;
    }
    return drawRoute(TalkDraw::excludeRoutes(rows, excludeRouteGIds));
}

void LoveTalkData::getTalkDetail(int routeGId, std::vector<TalkDetailDTO>& out) {
    LoveTalkDetailDAO::getInstance()->getTalkDetailDataList(routeGId, TalkDetailDTO::kTalkSceneQuiz, out);
}
