#pragma once

#include "DataModel/DAO/TalkDetailDTO.h"
#include "DataModel/DAO/TalkEntity.h"

#include <map>
#include <string>
#include <vector>

// Chooses and loads the quiz talks of the talk screen and the tutorial talk, and keeps the quiz results.
class TalkData {
public:
    static TalkData* getInstance();
    TalkData* init() { return this; }

    virtual TalkEntity getNextTalkEntity(int charaId, int stageId);
    virtual TalkEntity getNextTalkEntity(int charaId, int stageId, const std::vector<int>& excludeRouteGIds);
    virtual TalkEntity getNextTalkEntity(int charaId, const std::vector<int>& stageIds);
    virtual TalkEntity getNextTalkEntity(int charaId, const std::vector<int>& stageIds,
                                         const std::vector<int>& excludeRouteGIds);
    virtual ~TalkData() = default;

    // The character's talk on the stage with the smallest routeGId; no unlock test, no draw.
    TalkEntity getTutorialTalkEntity(int charaId, int stageId);
    void getTalkDetail(int routeGId, std::vector<TalkDetailDTO>& out);
    void updateQuizResult(int talkId, bool correct);
    // Per quiz category: the share of its talks answered, and the share of the answered ones answered
    // correctly. Talks behind a time, weekday, app or version condition are left out.
    void getQuizResultInfo(std::map<std::string, float>& answered, std::map<std::string, float>& correct);

private:
    TalkData() = default;
    TalkEntity getRouteIdFromTalkEntityList(const std::vector<TalkEntity>& rows);

    static TalkData* m_mySingleton;
};
