#pragma once

#include "DataModel/DAO/TalkDetailDTO.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// The query shared by the script-line tables ("talk_detail", "loveTalk_detail", "talkTv_detail",
// "story_talkDetail"). Every query reads the table again.
class TalkDetailBaseDAO {
public:
    sqliteDAO* getDAO() { return &m_dao; }
    void covertToDTO(const sqliteDAO::Record& row, TalkDetailDTO& out);
    // Appends the lines of the route group, then sorts the whole of out by talkDetailId.
    void getTalkDetailDataList(int routeGId, TalkDetailDTO::kTalkScene scene,
                               std::vector<TalkDetailDTO>& out);

protected:
    TalkDetailBaseDAO() = default;

    sqliteDAO m_dao;
};
