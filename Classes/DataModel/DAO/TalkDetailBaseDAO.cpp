/*
 * Loads the script lines of one route group and hands them over in talkDetailId order. Each row
 * goes through covertToDTO, is marked with the caller's scene and is appended to out, and the sort
 * comes last. The table is whichever one the derived class has set on m_dao.
 */
#include "DataModel/DAO/TalkDetailBaseDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>

// talkScene, spareValue and the two isSelect flags are not touched here. They keep what out
// already held, which is the defaults for a fresh DTO.
void TalkDetailBaseDAO::covertToDTO(const sqliteDAO::Record& row, TalkDetailDTO& out) {
    out.talkDetailId = RecordField::toInt32(row, "talkDetailId");
    // The walk follows the text; the number is only the route's leading digits.
    out.routeIdNo = RecordField::toInt32(row, "routeId");
    out.routeId = RecordField::text(row, "routeId");
    out.word = RecordField::text(row, "word");
    out.gender = RecordField::toInt32(row, "gender");
    out.talkNameId = RecordField::toInt32(row, "talkNameId");
    out.face = RecordField::text(row, "face");
    out.result = RecordField::toInt32(row, "result");
    out.flagType = RecordField::text(row, "flagType");
    out.choiceType = RecordField::text(row, "choiceType");
    out.answer = RecordField::text(row, "answer");
    out.choice_a = RecordField::text(row, "choice_a");
    out.choice_b = RecordField::text(row, "choice_b");
    out.effect = RecordField::toInt32(row, "effect");
    out.image_talkBG = RecordField::text(row, "image_talkBG");
    out.image_still = RecordField::text(row, "image_still");
    out.image_real = RecordField::text(row, "image_real");
    out.charaDisplayType = RecordField::text(row, "charaDisplayType");
    out.charaScaleRate = RecordField::toFloat(row, "charaScaleRate");
    out.voicePath = RecordField::text(row, "voicePath");
}

void TalkDetailBaseDAO::getTalkDetailDataList(int routeGId, TalkDetailDTO::kTalkScene scene,
                                              std::vector<TalkDetailDTO>& out) {
    const sqliteDAO::RecordList rows =
        m_dao.getDataBySentence("routeGId = " + std::to_string(routeGId), 0, {});
    // With no rows, out is left exactly as passed, neither emptied nor sorted.
    if (rows.empty()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    for (const sqliteDAO::Record& row : rows) {
        TalkDetailDTO dto;
        covertToDTO(row, dto);
        // The scene is not in the row, so it has to be set on each line separately from the
        // conversion.
        dto.talkScene = scene;
        out.push_back(dto);
    }
    // Lines from earlier calls are sorted in too: if out held ids 20 and 21 and this group adds 5
    // and 6, the result is 5, 6, 20, 21. Pass an empty out to get one group alone.
    std::sort(out.begin(), out.end(),
              [](const TalkDetailDTO& a, const TalkDetailDTO& b) { return a.talkDetailId < b.talkDetailId; });
}
