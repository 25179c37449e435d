/*
 * Looks up the game's texts and hands them out as strings or small row structs. getWord splits by
 * code: the start-up codes are read from the property list, the others from the message table. The
 * character word lists go from getCharaWordList through getCharaWordEntityList, which turns the
 * stage into its group, to getCharaWordEntityListByStageGroup, which picks the table and runs the
 * query. The lookups share the table handles, and a null handle gives an empty result.
 */
#include "Data/WordData.h"

#include "Data/GameData.h"

#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/sqliteDAO.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"

#include <cstdlib>
#include <new>

WordData* WordData::m_mySingleton = nullptr;

namespace {

const char* const kInfoPlist = "plist/info.plist";

// Returns a reference, so a missing key needs an object that outlives the call: the static empty
// value. A hit points into map, which must outlive the result.
const engine::Value& valueIn(const engine::ValueMap& map, const std::string& key) {
    static const engine::Value none;
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

// The column names are looked up by position in the FieldName arrays, so reordering an array there
// changes which column is read here.
const std::string& messageColumn() {
    return kFieldWordMessage[1];
}
const std::string& feverEndColumn() {
    return kFieldWordChara[12];
}
const std::string& charaWordColumn() {
    return kFieldWordCharaMsg[3];
}
const std::string& blockedNameColumn() {
    return kFieldWordNameList[1];
}

std::string valueOf(const sqliteDAO::Record& row, const std::string& column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

} // namespace

WordData* WordData::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new (std::nothrow) WordData();
    }
    return m_mySingleton;
}

// The handles are fetched once, here; the setters can swap them later, and the destructor deletes
// none of them.
WordData::WordData()
    : msgDAO_(sqliteDAO::getInstance(sqliteDAO::kTableWordMessage)),
      itemDAO_(sqliteDAO::getInstance(sqliteDAO::kTableWordItem)),
      charaDAO_(sqliteDAO::getInstance(sqliteDAO::kTableWordChara)),
      wordTapDAO_(sqliteDAO::getInstance(sqliteDAO::kTableWordCharaTapMsg)),
      wordStrokeDAO_(sqliteDAO::getInstance(sqliteDAO::kTableWordCharaStrokeMsg)),
      wordCareDAO_(sqliteDAO::getInstance(sqliteDAO::kTableWordCharaCareMsg)),
      wordChatIgnoreMsgDAO_(sqliteDAO::getInstance(sqliteDAO::kTableWordCharaChatIgnoreMsg)),
      wordBlockedUserNameDAO_(sqliteDAO::getInstance(sqliteDAO::kTableWordBlockedUserName)) {}

WordData::~WordData() = default;

std::string WordData::getWord(kWord code) {
    const int n = static_cast<int>(code);
    // These codes must be caught before the table branch, which would otherwise look up code 25 as
    // row id 26.
    if (n >= kWordHttpError && n <= kWordEnforceUpdate) {
        return getStartupWord(code);
    }
    if (n < 0 || !msgDAO_) {
        ENGINE_LOG_FAILURE();
        return "";
    }
    // Codes count from 0 and row ids from 1, so code 0 reads row 1 and code 24 reads row 25.
    return msgDAO_->getOneDataById(n + 1, messageColumn());
}

std::string WordData::getChatIgnoreMsgById(int id) {
    if (!wordChatIgnoreMsgDAO_) {
        return "";
    }
    return wordChatIgnoreMsgDAO_->getOneDataById(id, charaWordColumn());
}

std::vector<std::string> WordData::getCharaWordFeverEnd(int charaId) {
    std::vector<std::string> out;
    if (!charaDAO_) {
        return out;
    }
    for (const auto& row : charaDAO_->getDataBySentence("charaId = " + std::to_string(charaId), 0, {})) {
        out.push_back(valueOf(row, feverEndColumn()));
    }
    return out;
}

void WordData::getBlockedUserNameList(std::vector<std::string>& out) {
    if (!wordBlockedUserNameDAO_) {
        return;
    }
    for (const auto& row : wordBlockedUserNameDAO_->getAllData()) {
        std::string name = valueOf(row, blockedNameColumn());
        if (!name.empty()) {
            out.push_back(std::move(name));
        }
    }
}

std::vector<WordCharaWordEntity> WordData::getCharaWordEntityListByStageGroup(kCharaWord kind, int charaId,
                                                                              StageGroup group) {
    std::vector<WordCharaWordEntity> out;
    sqliteDAO* dao = daoForKind(kind);
    if (!dao) {
        ENGINE_LOG_FAILURE();
        return out;
    }
    // Both values are integers, so they need no quoting; character 7 with group 2 gives "charaId =
    // 7 AND stageGroup IN (0, 2)".
    const std::string condition = "charaId = " + std::to_string(charaId) + " AND stageGroup IN (0, " +
                                  std::to_string(static_cast<int>(group)) + ")";
    for (const auto& row : dao->getDataBySentence(condition, 0, {})) {
        WordCharaWordEntity entity;
        entity.id = std::atoi(valueOf(row, kFieldWordCharaMsg[0]).c_str());
        entity.stageGroup = std::atoi(valueOf(row, kFieldWordCharaMsg[2]).c_str());
        entity.word = valueOf(row, charaWordColumn());
        out.push_back(std::move(entity));
    }
    return out;
}

std::vector<WordCharaWordEntity> WordData::getCharaWordEntityList(kCharaWord kind, int charaId, int stageId) {
    return getCharaWordEntityListByStageGroup(kind, charaId, GameData::getStageGroupFromStageId(stageId));
}

std::vector<std::string> WordData::getCharaWordList(kCharaWord kind, int charaId, int stageId) {
    std::vector<std::string> out;
    // The loop keeps the temporary list alive until it ends, so each word can be moved out instead
    // of copied.
    for (auto& entity : getCharaWordEntityList(kind, charaId, stageId)) {
        out.push_back(std::move(entity.word));
    }
    return out;
}

sqliteDAO* WordData::daoForKind(kCharaWord kind) const {
    switch (kind) {
    case kCharaWordTap:
        return wordTapDAO_;
    case kCharaWordStroke:
        return wordStrokeDAO_;
    case kCharaWordCare:
        return wordCareDAO_;
    case kCharaWordChatIgnore:
        return wordChatIgnoreMsgDAO_;
    }
    return nullptr;
}

std::string WordData::getStartupWord(kWord code) {
    static const char* const kKeys[] = {"http_error", "master_old", "suggest_update", "must_update",
                                        "enforce_update"};
    // The keys follow the order of the enum from kWordHttpError on: code 27 gives index 2,
    // "suggest_update". A new code needs its key at the same place, and getWord's range check must
    // cover it.
    const char* key = kKeys[code - kWordHttpError];
    // Read on every call: these texts are shown once per start at most.
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(kInfoPlist);
    // jp may refer into root, so root must stay alive until the returned string has been made.
    const engine::Value& jp = valueIn(root, "jp");
    const engine::Value& word = jp[std::string("word")];
    const engine::Value& text = word[key];
    // A packaging fault, but the start-up message must still show something rather than crash.
    if (jp.getType() != engine::Value::Type::Map || word.getType() != engine::Value::Type::Map ||
        text.getType() != engine::Value::Type::String) {
        ENGINE_LOG_FAILURE();
        return "";
    }
    return text.asString();
}
