/*
 * Gives the story lines their own shared reader, with the query itself left to the base class.
 */
#pragma once

#include "DataModel/DAO/TalkDetailBaseDAO.h"

// Reader of "story_talkDetail".
class StoryTalkDetailDAO : public TalkDetailBaseDAO {
public:
    static StoryTalkDetailDAO* getInstance();

private:
    StoryTalkDetailDAO();
    static StoryTalkDetailDAO* m_mySingleton;
};
