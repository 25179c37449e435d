/*
 * Gives the "talkTv_detail" lines their own shared reader on top of the common query.
 */
#pragma once

#include "DataModel/DAO/TalkDetailBaseDAO.h"

// Reader of "talkTv_detail".
class TalkTvDetailDAO : public TalkDetailBaseDAO {
public:
    static TalkTvDetailDAO* getInstance();

private:
    TalkTvDetailDAO();
    static TalkTvDetailDAO* m_mySingleton;
};
