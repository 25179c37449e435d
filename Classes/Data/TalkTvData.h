#pragma once

#include "DataModel/DAO/TalkDetailDTO.h"

#include <vector>

// Chooses and loads the talks around a rewarded movie ("talkTv").
class TalkTvData {
public:
    static TalkTvData* getInstance();
    TalkTvData* init() { return this; }

    // A routeGId drawn from the character's unlocked talks on the stage; 0 when there is none.
    virtual int getRouteGId(int charaId, int stageId);
    // The same without the listed route groups, unless that leaves nothing.
    virtual int getRouteGId(int charaId, int stageId, const std::vector<int>& excludeRouteGIds);
    virtual ~TalkTvData() = default;

    void getTalkDetail(int routeGId, std::vector<TalkDetailDTO>& out);

private:
    TalkTvData() = default;

    static TalkTvData* m_mySingleton;
};
