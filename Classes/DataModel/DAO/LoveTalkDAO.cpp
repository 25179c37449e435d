/*
 * Selects love talks by a stage looked up in another table, on top of the inherited readTalks().
 */
#include "DataModel/DAO/LoveTalkDAO.h"

#include "engine/Log.h"

#include <string>

LoveTalkDAO* LoveTalkDAO::m_mySingleton = nullptr;

LoveTalkDAO::LoveTalkDAO() {
    m_dao.initParam("loveTalk", {{"talkId"}});
}

LoveTalkDAO* LoveTalkDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new LoveTalkDAO();
    }
    return m_mySingleton;
}

std::vector<TalkEntity> LoveTalkDAO::getEventTalkTvEntityDataById(int charaId) {
    const std::string chara = std::to_string(charaId);
    // For character 3 with talkTv stages 4 and 6 this keeps rows of stage 4 only. Without talkTv
    // rows min() is NULL, IN matches nothing and the list is empty.
    std::vector<TalkEntity> list = readTalks(
        "stageId IN (SELECT min(stageId) FROM talkTv WHERE charaId = " + chara + ") AND charaId = " + chara);
    if (list.empty()) {
        ENGINE_LOG_FAILURE();
    }
    return list;
}
