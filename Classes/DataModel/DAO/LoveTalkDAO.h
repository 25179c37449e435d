#pragma once

#include "DataModel/DAO/TalkBaseDAO.h"

#include <vector>

// Reader of "loveTalk".
class LoveTalkDAO : public TalkBaseDAO {
public:
    static LoveTalkDAO* getInstance();

    // The character's rows on the lowest stage that it has in "talkTv".
    std::vector<TalkEntity> getEventTalkTvEntityDataById(int charaId);

private:
    LoveTalkDAO();
    static LoveTalkDAO* m_mySingleton;
};
