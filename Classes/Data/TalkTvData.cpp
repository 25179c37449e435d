/*
 * Picks the talk group to play for a character on a stage and loads its lines. Both getRouteGId
 * forms read the rows from TalkTvDAO, and drawRoute turns a weighted pick at the current time into
 * a routeGId, with 0 for no talk. That id is what getTalkDetail takes.
 */
#include "Data/TalkTvData.h"

#include "Data/TalkDraw.h"
#include "DataModel/DAO/TalkTvDAO.h"
#include "DataModel/DAO/TalkTvDetailDAO.h"
#include "Utils/KVUtil.h"

#include <new>

TalkTvData* TalkTvData::m_mySingleton = nullptr;

namespace {

int drawRoute(const std::vector<TalkEntity>& rows) {
    const int index = TalkDraw::pick(rows, KVUtil::TimeUtil::getNow());
    // pick gives a position in rows, not an id, and its -1 for no choice must not be used as an
    // index.
    return index < 0 ? 0 : rows[index].routeGId;
}

} // namespace

TalkTvData* TalkTvData::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new (std::nothrow) TalkTvData();
    }
    return m_mySingleton;
}

int TalkTvData::getRouteGId(int charaId, int stageId) {
    return drawRoute(TalkTvDAO::getInstance()->getEntityDataById(charaId, stageId));
}

int TalkTvData::getRouteGId(int charaId, int stageId, const std::vector<int>& excludeRouteGIds) {
    if (excludeRouteGIds.empty()) {
        return getRouteGId(charaId, stageId);
    }
    const std::vector<TalkEntity> rows = TalkTvDAO::getInstance()->getEntityDataById(charaId, stageId);
    if (rows.empty()) {
        return 0;
    }
    return drawRoute(TalkDraw::excludeRoutes(rows, excludeRouteGIds));
}

void TalkTvData::getTalkDetail(int routeGId, std::vector<TalkDetailDTO>& out) {
    TalkTvDetailDAO::getInstance()->getTalkDetailDataList(routeGId, TalkDetailDTO::kTalkSceneQuiz, out);
}
