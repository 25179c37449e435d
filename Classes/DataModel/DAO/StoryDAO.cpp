/*
 * Answers story lookups from a list held in memory, so that a search does not need a query of its
 * own. Each lookup hands findFirst a test, findFirst takes the list from getAllEntityDataList
 * without asking for a reload, and the matching entity is copied to the caller. covertToEntity is
 * passed to the list as the way to turn rows into entities.
 */
#include "DataModel/DAO/StoryDAO.h"

#include "DataModel/DAO/CopyFirstMatch.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

StoryDAO* StoryDAO::m_mySingleton = nullptr;

// m_dao is declared before m_list in the class, so it is already constructed when m_list receives
// it. Keep that order.
StoryDAO::StoryDAO() : m_list(m_dao, this, &StoryDAO::covertToEntity) {
    m_dao.initParam("story", {{"storyId"}});
}

StoryDAO* StoryDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new StoryDAO();
    }
    return m_mySingleton;
}

void StoryDAO::covertToEntity(const sqliteDAO::Record& row, StoryEntity& out) {
    RecordField::readUnlock(row, out);
    out.storyId = RecordField::toInt32(row, "storyId");
    out.storyType = RecordField::text(row, "storyType");
    out.watchOrder = RecordField::toInt32(row, "watchOrder");
    out.stageId = RecordField::toInt32(row, "stageId");
    out.charaId = RecordField::toInt32(row, "charaId");
    out.routeGId = RecordField::toInt32(row, "routeGId");
    out.albumOrder = RecordField::toFloat(row, "albumOrder");
    out.isAlbum = RecordField::toFlag(row, "isAlbum");
    out.title = RecordField::text(row, "title");
    out.unlockHint = RecordField::text(row, "unlockHint");
}

// The result points at the member list, so it is never null, even when the empty list has been
// logged. A later reload can change what a holder of the pointer sees.
const std::vector<StoryEntity>* StoryDAO::getAllEntityDataList(bool reload) {
    if (m_list.refreshFindsEmpty(reload)) {
        ENGINE_LOG_FAILURE();
    }
    return &m_list.list();
}

// Only storyId is reset, so after a miss the other fields of a reused out may still hold an
// earlier story. Callers should test storyId first.
template <typename Match> void StoryDAO::findFirst(StoryEntity& out, Match match) {
    out.storyId = -1;
    copyFirstMatch(*getAllEntityDataList(false), out, match);
}

void StoryDAO::getEntityDataById(int storyId, StoryEntity& out) {
    findFirst(out, [&](const StoryEntity& s) { return s.storyId == storyId; });
}

// storyType takes no part in this match, so stories of different kinds for the same character and
// stage all qualify.
void StoryDAO::getEntityDataById(int charaId, int stageId, StoryEntity& out) {
    findFirst(out, [&](const StoryEntity& s) { return s.charaId == charaId && s.stageId == stageId; });
}

void StoryDAO::getStoryData(const std::string& storyType, StoryEntity& out) {
    findFirst(out, [&](const StoryEntity& s) { return s.storyType == storyType; });
}

void StoryDAO::getStoryData(int charaId, const std::string& storyType, StoryEntity& out) {
    findFirst(out, [&](const StoryEntity& s) { return s.storyType == storyType && s.charaId == charaId; });
}
