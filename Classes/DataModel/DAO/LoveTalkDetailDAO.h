/*
 * Gives the talk-detail base a concrete table and one shared instance, nothing more.
 */
#pragma once

#include "DataModel/DAO/TalkDetailBaseDAO.h"

// Reader of "loveTalk_detail".
class LoveTalkDetailDAO : public TalkDetailBaseDAO {
public:
    static LoveTalkDetailDAO* getInstance();

private:
    LoveTalkDetailDAO();
    static LoveTalkDetailDAO* m_mySingleton;
};
