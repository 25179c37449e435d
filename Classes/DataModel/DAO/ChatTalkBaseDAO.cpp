/*
 * Reads talk rows and converts each into an entity, with nothing kept between calls. The
 * subclass's setup of m_dao decides which table both queries read. No row gives an empty list,
 * without a log line.
 */
#include "DataModel/DAO/ChatTalkBaseDAO.h"

#include "DataModel/DAO/RecordField.h"

#include <boost/format.hpp>

void ChatTalkBaseDAO::covertToEntity(const sqliteDAO::Record& row, ChatTalkEntity& out) {
    RecordField::readUnlock(row, out);
    out.chatTalkId = RecordField::toInt32(row, "chatTalkId");
    out.charaId = RecordField::toInt32(row, "charaId");
    out.stageGroup = RecordField::toInt32(row, "stageGroup");
    out.routeGId = RecordField::toInt32(row, "routeGId");
    out.rarity = RecordField::toFloat(row, "rarity");
}

std::vector<ChatTalkEntity> ChatTalkBaseDAO::getEntityDataById(int charaId, StageGroup group) {
    // %1% is the group, %2% the character and %3% the wildcard, each reused by number. For
    // character 5 and group value 2 the four accepted pairs (stageGroup, charaId) are (2, 5), (99,
    // 5), (2, 99) and (99, 99).
    const std::string condition =
        (boost::format("(stageGroup = %1% AND charaId = %2%) OR (stageGroup = %3% AND charaId = %2%) OR "
                       "(stageGroup = %1% AND charaId = %3%) OR (stageGroup = %3% AND charaId = %3%)") %
         static_cast<int>(group) % charaId % "99")
            .str();
    std::vector<ChatTalkEntity> list;
    for (const sqliteDAO::Record& row : m_dao.getDataBySentence(condition, 0, {})) {
        ChatTalkEntity entity;
        covertToEntity(row, entity);
        list.push_back(entity);
    }
    return list;
}

std::vector<ChatTalkEntity> ChatTalkBaseDAO::getAllEntityDataList() {
    std::vector<ChatTalkEntity> list;
    for (const sqliteDAO::Record& row : m_dao.getAllData()) {
        ChatTalkEntity entity;
        covertToEntity(row, entity);
        list.push_back(entity);
    }
    return list;
}
