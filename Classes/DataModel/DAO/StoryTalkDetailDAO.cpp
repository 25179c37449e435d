/*
 * Points the line query inherited from TalkDetailBaseDAO at "story_talkDetail", through one
 * instance created on first use.
 */
#include "DataModel/DAO/StoryTalkDetailDAO.h"

StoryTalkDetailDAO* StoryTalkDetailDAO::m_mySingleton = nullptr;

StoryTalkDetailDAO::StoryTalkDetailDAO() {
    m_dao.initParam("story_talkDetail", {{"talkDetailId"}});
}

StoryTalkDetailDAO* StoryTalkDetailDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new StoryTalkDetailDAO();
    }
    return m_mySingleton;
}
