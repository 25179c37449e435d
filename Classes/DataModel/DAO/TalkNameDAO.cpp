/*
 * Finds a speaker's name by id in a list held in memory, which covertToEntity helps to fill from
 * "talkName".
 */
#include "DataModel/DAO/TalkNameDAO.h"

#include "DataModel/DAO/CopyFirstMatch.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

TalkNameDAO* TalkNameDAO::m_mySingleton = nullptr;

// m_list is given m_dao, so m_dao must stay declared ahead of it in the class.
TalkNameDAO::TalkNameDAO() : m_list(m_dao, this, &TalkNameDAO::covertToEntity) {
    m_dao.initParam("talkName", {{"talkNameId"}});
}

TalkNameDAO* TalkNameDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new TalkNameDAO();
    }
    return m_mySingleton;
}

void TalkNameDAO::covertToEntity(const sqliteDAO::Record& row, TalkNameEntity& out) {
    out.talkNameId = RecordField::toInt32(row, "talkNameId");
    out.name = RecordField::text(row, "name");
}

const std::vector<TalkNameEntity>* TalkNameDAO::getAllEntityDataList(bool reload) {
    if (m_list.refreshFindsEmpty(reload)) {
        ENGINE_LOG_FAILURE();
    }
    return &m_list.list();
}

// With reload true the list is asked to refresh before the search, so pass false when looking up
// many speakers in a row.
void TalkNameDAO::getEntityDataById(int talkNameId, TalkNameEntity& out, bool reload) {
    copyFirstMatch(*getAllEntityDataList(reload), out,
                   [&](const TalkNameEntity& entity) { return entity.talkNameId == talkNameId; });
}
