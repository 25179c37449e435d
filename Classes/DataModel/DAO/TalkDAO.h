#pragma once

#include "DataModel/DAO/TalkBaseDAO.h"

#include <string>
#include <utility>
#include <vector>

// Reader of "talk".
class TalkDAO : public TalkBaseDAO {
public:
    static TalkDAO* getInstance();

    // Developer menu: the distinct (stageId, charaId) pairs.
    std::vector<std::pair<int, int>> getTalkDebugMenuList();
    // Developer menu: (routeGId, question line) per route group of the character's talks on the stage.
    std::vector<std::pair<int, std::string>> getTalkDetailDebugMenuList(int charaId, int stageId);

private:
    TalkDAO();
    static TalkDAO* m_mySingleton;
};
