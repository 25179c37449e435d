#pragma once

#include "DataModel/DAO/TalkDetailDTO.h"

#include <vector>

// Chooses and loads the talks around the love-chance mini-game ("loveTalk").
class LoveTalkData {
public:
    static LoveTalkData* getInstance();
    LoveTalkData* init() { return this; }

    // A routeGId drawn from the character's unlocked talks on the stage; 0 when there is none.
    virtual int getRouteGId(int charaId, int stageId);
    // The same without the listed route groups, unless that leaves nothing.
    virtual int getRouteGId(int charaId, int stageId, const std::vector<int>& excludeRouteGIds);
    virtual ~LoveTalkData() = default;

    void getTalkDetail(int routeGId, std::vector<TalkDetailDTO>& out);

private:
    LoveTalkData() = default;

    static LoveTalkData* m_mySingleton;
};
