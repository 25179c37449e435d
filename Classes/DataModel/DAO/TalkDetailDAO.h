/*
 * Gives the "talk_detail" lines their own shared reader on top of the common query.
 */
#pragma once

#include "DataModel/DAO/TalkDetailBaseDAO.h"

// Reader of "talk_detail".
class TalkDetailDAO : public TalkDetailBaseDAO {
public:
    static TalkDetailDAO* getInstance();

private:
    TalkDetailDAO();
    static TalkDetailDAO* m_mySingleton;
};
