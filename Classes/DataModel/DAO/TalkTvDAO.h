#pragma once

#include "DataModel/DAO/TalkBaseDAO.h"

#include <vector>

// Reader of "talkTv".
class TalkTvDAO : public TalkBaseDAO {
public:
    static TalkTvDAO* getInstance();

    // The character's rows on the lowest stage that it has in "talkTv".
    std::vector<TalkEntity> getEventTalkTvEntityDataById(int charaId);

private:
    TalkTvDAO();
    static TalkTvDAO* m_mySingleton;
};
