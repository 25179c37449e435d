/*
 * Builds the character list from two tables and keeps it in the shared instance. A refresh
 * converts the chara rows first; the texts are then merged into the same list from word_chara,
 * matched by character id. Both lookups go through getAllDTODataList, so they see merged records
 * and can trigger a reload themselves. Callers of the list get a pointer to the kept one, not a
 * copy.
 */
#include "DataModel/DAO/CharaDAO.h"

#include "DataModel/DAO/CopyFirstMatch.h"
#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

namespace {

// The texts of a word_chara row, by the column list's index (feverEnd, index 12, stays with the word layer).
void copyWords(const sqliteDAO::Record& word, CharaDTO& out) {
    // The indices are positions in kFieldWordChara, so a change to that list's order must be
    // repeated here. Index 0 is the character id, used for matching in getAllDTODataList.
    const __FieldName& f = kFieldWordChara;
    out.name = RecordField::text(word, f[1]);
    out.chatName = RecordField::text(word, f[2]);
    out.friend_name_sub = RecordField::text(word, f[3]);
    out.schoolYear = RecordField::text(word, f[4]);
    out.birthday = RecordField::text(word, f[5]);
    out.constellation = RecordField::text(word, f[6]);
    out.bloodType = RecordField::text(word, f[7]);
    out.height = RecordField::text(word, f[8]);
    out.memo1 = RecordField::text(word, f[9]);
    out.memo2 = RecordField::text(word, f[10]);
    out.memo3 = RecordField::text(word, f[11]);
    out.friend_phrase = RecordField::text(word, f[13]);
    out.friend_like_msg = RecordField::text(word, f[14]);
    // Index 15 goes to the run message and 16 to the cancel message, although CharaDTO declares
    // the two the other way round.
    out.friend_like_run_msg = RecordField::text(word, f[15]);
    out.friend_like_cancel_msg = RecordField::text(word, f[16]);
}

} // namespace

CharaDAO* CharaDAO::m_mySingleton = nullptr;

// m_dao is declared before m_list, so it is already constructed when it is handed over here; the
// declaration order must stay that way.
CharaDAO::CharaDAO() : m_list(m_dao, this, &CharaDAO::covertToDTO) {
    m_dao.initParam("chara", {{"charaId"}});
}

CharaDAO* CharaDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new CharaDAO();
    }
    return m_mySingleton;
}

void CharaDAO::covertToDTO(const sqliteDAO::Record& row, CharaDTO& out) {
    out.charaId = RecordField::toInt32(row, "charaId");
    out.charaType = RecordField::toInt32(row, "charaType");
    out.image_sd = RecordField::text(row, "image_sd");
    out.image_sd_ED = RecordField::text(row, "image_sd_ED");
    out.image_real = RecordField::text(row, "image_real");
    out.image_real_ED = RecordField::text(row, "image_real_ED");
    out.image_talkBG = RecordField::text(row, "image_talkBG");
    out.albumOrder = RecordField::toInt32(row, "albumOrder");
    out.image_album_btn = RecordField::text(row, "image_album_btn");
    out.image_album_story_btn = RecordField::text(row, "image_album_story_btn");
    out.fever_voice_path = RecordField::text(row, "fever_voice_path");
    out.image_feverTitle = RecordField::text(row, "image_feverTitle");
    out.lovechance_voice_path = RecordField::text(row, "lovechance_voice_path");
    out.image_chat_thumbnail = RecordField::text(row, "image_chat_thumbnail");
    out.image_chat_friend = RecordField::text(row, "image_chat_friend");
    out.image_friends_pic = RecordField::text(row, "image_friends_pic");
    out.image_name = RecordField::text(row, "image_name");
    out.image_name_base = RecordField::text(row, "image_name_base");
    out.image_zoom = RecordField::text(row, "image_zoom");
    out.image_words = RecordField::text(row, "image_words");
    out.chat_S_firstRouteGId = RecordField::toInt32(row, "chat_S_firstRouteGId");
    out.chat_S_firstWait_sec = RecordField::toInt32(row, "chat_S_firstWait_sec");
    out.chat_S_interval_sec = RecordField::toInt32(row, "chat_S_interval_sec");
}

const std::vector<CharaDTO>* CharaDAO::getAllDTODataList(bool reload) {
    // When refresh returns false the list is handed back as it stands, without reading the word
    // table or merging again.
    if (!m_list.refresh(reload)) {
        return &m_list.list();
    }
    // A reference, not a copy: the texts written below must land in the kept list to be there on
    // later calls.
    std::vector<CharaDTO>& list = m_list.list();
    if (list.empty()) {
        ENGINE_LOG_FAILURE();
        return &list;
    }
    // The word rows are read once for the whole merge and searched in memory, which saves a query
    // per character.
    const sqliteDAO::RecordList words = sqliteDAO::getInstance(sqliteDAO::kTableWordChara)->getAllData();
    for (CharaDTO& dto : list) {
        // Matched on the decimal text, so a word row keyed "01" belongs to no character.
        const std::string key = std::to_string(dto.charaId);
        // The first word row with the key wins. A character without one keeps its text fields as
        // they were and stays in the list.
        for (const sqliteDAO::Record& word : words) {
            if (RecordField::text(word, kFieldWordChara[0]) == key) {
                copyWords(word, dto);
                break;
            }
        }
    }
    return &list;
}

void CharaDAO::getDTODataById(int charaId, CharaDTO& out, bool reload) {
    copyFirstMatch(*getAllDTODataList(reload), out,
                   [&](const CharaDTO& dto) { return dto.charaId == charaId; });
}

std::string CharaDAO::getChatName(int charaId, bool reload) {
    CharaDTO dto;
    getDTODataById(charaId, dto, reload);
    // A failed lookup leaves dto.charaId at -1, so asking for 7 when there is no character 7
    // compares -1 with 7 and gives an empty string.
    return dto.charaId == charaId ? dto.chatName : std::string();
}
