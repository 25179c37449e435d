#pragma once

#include "DataModel/DAO/TutorialTalkEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "tutorialTalk". Unlike the script-line tables its lines keep the table's order.
class TutorialTalkDAO {
public:
    static TutorialTalkDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, TutorialTalkEntity& out);
    // Appends the lines of the route group in the order read.
    void getTutorialTalkEntityList(int routeGId, std::vector<TutorialTalkEntity>& out);

private:
    TutorialTalkDAO();
    static TutorialTalkDAO* m_mySingleton;
    sqliteDAO m_dao;
};
