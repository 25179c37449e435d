#include "DataModel/DAO/TalkNameDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

TalkNameDAO* TalkNameDAO::m_mySingleton = nullptr;

TalkNameDAO::TalkNameDAO() {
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
    if (m_loaded && !reload) {
        return &m_list;
    }
    m_list.clear();
    m_loaded = true;
    const sqliteDAO::RecordList rows = m_dao.getAllData();
    if (rows.empty()) {
        ENGINE_LOG_FAILURE();
    }
    for (const sqliteDAO::Record& row : rows) {
        TalkNameEntity entity;
        covertToEntity(row, entity);
        m_list.push_back(entity);
    }
    return &m_list;
}

void TalkNameDAO::getEntityDataById(int talkNameId, TalkNameEntity& out, bool reload) {
    for (const TalkNameEntity& entity : *getAllEntityDataList(reload)) {
        if (entity.talkNameId == talkNameId) {
            out = entity;
            return;
        }
    }
}
