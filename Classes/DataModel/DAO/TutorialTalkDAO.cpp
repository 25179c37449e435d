/*
 * Reads the tutorial lines of one route group and appends them, converted, to the caller's list.
 */
#include "DataModel/DAO/TutorialTalkDAO.h"

#include "DataModel/DAO/RecordField.h"

#include <string>

TutorialTalkDAO* TutorialTalkDAO::m_mySingleton = nullptr;

TutorialTalkDAO::TutorialTalkDAO() {
    m_dao.initParam("tutorialTalk", {{"id"}});
}

TutorialTalkDAO* TutorialTalkDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new TutorialTalkDAO();
    }
    return m_mySingleton;
}

void TutorialTalkDAO::covertToEntity(const sqliteDAO::Record& row, TutorialTalkEntity& out) {
    out.id = RecordField::toInt32(row, "id");
    out.routeGId = RecordField::toInt32(row, "routeGId");
    out.routeId = RecordField::text(row, "routeId");
    out.word = RecordField::text(row, "word");
    out.gender = RecordField::toInt32(row, "gender");
    out.talkNameId = RecordField::toInt32(row, "talkNameId");
    out.voicePath = RecordField::text(row, "voicePath");
}

// out is not cleared first, so calling this for groups 1 and then 2 leaves the lines of 1 ahead of
// those of 2. A group without rows adds nothing and is not logged, so the caller has to compare
// the size of out to notice it.
void TutorialTalkDAO::getTutorialTalkEntityList(int routeGId, std::vector<TutorialTalkEntity>& out) {
    for (const sqliteDAO::Record& row :
         m_dao.getDataBySentence("routeGId = " + std::to_string(routeGId), 0, {})) {
        TutorialTalkEntity entity;
        covertToEntity(row, entity);
        out.push_back(entity);
    }
}
