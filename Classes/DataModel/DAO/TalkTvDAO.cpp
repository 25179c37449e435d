/*
 * Sets up the shared talk queries for "talkTv" and adds one that picks a character's lowest stage.
 */
#include "DataModel/DAO/TalkTvDAO.h"

#include "engine/Log.h"

#include <string>

TalkTvDAO* TalkTvDAO::m_mySingleton = nullptr;

TalkTvDAO::TalkTvDAO() {
    m_dao.initParam("talkTv", {{"talkId"}});
}

TalkTvDAO* TalkTvDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new TalkTvDAO();
    }
    return m_mySingleton;
}

std::vector<TalkEntity> TalkTvDAO::getEventTalkTvEntityDataById(int charaId) {
    const std::string chara = std::to_string(charaId);
    // With rows on stages 4 and 7 the subquery gives 4. charaId is tested again outside because
    // other characters can have rows on that stage. A character without rows matches nothing.
    std::vector<TalkEntity> list = readTalks(
        "stageId IN (SELECT min(stageId) FROM talkTv WHERE charaId = " + chara + ") AND charaId = " + chara);
    if (list.empty()) {
        ENGINE_LOG_FAILURE();
    }
    return list;
}
