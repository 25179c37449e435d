/*
 * Remembers for each talk whether its quiz was answered correctly, with the table as the store and
 * a map as the copy that queries read. createTable loads the map, and updateData writes the row
 * first and then reloads the map, so the map follows what the table holds.
 */
#include "DataModel/DAO/Player/PlayerTalkDAO.h"

#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/RecordField.h"

#include <string>

PlayerTalkDAO* PlayerTalkDAO::m_mySingleton = nullptr;

namespace {
enum { kTalkId = 0, kIsCorrect = 1 };
} // namespace

PlayerTalkDAO* PlayerTalkDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new PlayerTalkDAO();
    }
    return m_mySingleton;
}

PlayerTalkDAO::PlayerTalkDAO() {
    initParam();
}

void PlayerTalkDAO::initParam() {
    sqliteDAO::initParam("playerTalk", {{kFieldPlayerTalk[kTalkId], kFieldPlayerTalk[kIsCorrect]},
                                        {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL DEFAULT 0"}});
}

int PlayerTalkDAO::createTable() {
    const int rc = sqliteDAO::createTable();
    if (rc == 0) {
        initIds();
    }
    return rc;
}

// The talk id is the primary key, so emplace meets no duplicate ids here.
void PlayerTalkDAO::initIds() {
    m_results.clear();
    for (const Record& row : getAllData()) {
        m_results.emplace(RecordField::toInt32(row, kFieldPlayerTalk[kTalkId]),
                          RecordField::toFlag(row, kFieldPlayerTalk[kIsCorrect]));
    }
}

bool PlayerTalkDAO::hasRecord(int talkId) {
    return m_results.count(talkId) > 0;
}

// False covers both a wrong answer and a talk without a row; hasRecord tells the two apart.
bool PlayerTalkDAO::isCorrect(int talkId) {
    auto it = m_results.find(talkId);
    return it != m_results.end() && it->second;
}

void PlayerTalkDAO::updateData(int talkId, bool correct) {
    const Record row = getDataById(talkId);
    if (!row.empty()) {
        // The stored result is merged in: a stored 1 with a new wrong answer gives false || true,
        // so 1 is written again.
        const bool value = correct || RecordField::toFlag(row, kFieldPlayerTalk[kIsCorrect]);
        updateBySentence(kFieldPlayerTalk[kIsCorrect] + " = ?",
                         kFieldPlayerTalk[kTalkId] + " = " + std::to_string(talkId),
                         {RecordField::flagText(value)});
    } else {
        insertDataBySentence(kFieldPlayerTalk[kTalkId] + ", " + kFieldPlayerTalk[kIsCorrect],
                             {std::to_string(talkId), RecordField::flagText(correct)});
    }
    initIds();
}
