#include "DataModel/DAO/TalkDetailBaseDAO.h"

#include "DataModel/DAO/RecordValue.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>

void TalkDetailBaseDAO::covertToDTO(const sqliteDAO::Record& row, TalkDetailDTO& out) {
    out.talkDetailId = RecordValue::toInt32(row, "talkDetailId");
    // The walk follows the text; the number is only the route's leading digits.
    out.routeIdNo = RecordValue::toInt32(row, "routeId");
    out.routeId = RecordValue::text(row, "routeId");
    out.word = RecordValue::text(row, "word");
    out.gender = RecordValue::toInt32(row, "gender");
    out.talkNameId = RecordValue::toInt32(row, "talkNameId");
    out.face = RecordValue::text(row, "face");
    out.result = RecordValue::toInt32(row, "result");
    out.flagType = RecordValue::text(row, "flagType");
    out.choiceType = RecordValue::text(row, "choiceType");
    out.answer = RecordValue::text(row, "answer");
    out.choice_a = RecordValue::text(row, "choice_a");
    out.choice_b = RecordValue::text(row, "choice_b");
    out.effect = RecordValue::toInt32(row, "effect");
    out.image_talkBG = RecordValue::text(row, "image_talkBG");
    out.image_still = RecordValue::text(row, "image_still");
    out.image_real = RecordValue::text(row, "image_real");
    out.charaDisplayType = RecordValue::text(row, "charaDisplayType");
    out.charaScaleRate = RecordValue::toFloat(row, "charaScaleRate");
    out.voicePath = RecordValue::text(row, "voicePath");
}

void TalkDetailBaseDAO::getTalkDetailDataList(int routeGId, TalkDetailDTO::kTalkScene scene,
                                              std::vector<TalkDetailDTO>& out) {
    const sqliteDAO::RecordList rows =
        m_dao.getDataBySentence("routeGId = " + std::to_string(routeGId), 0, {});
    if (rows.empty()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    for (const sqliteDAO::Record& row : rows) {
        TalkDetailDTO dto;
        covertToDTO(row, dto);
        dto.talkScene = scene;
        out.push_back(dto);
    }
    std::sort(out.begin(), out.end(),
              [](const TalkDetailDTO& a, const TalkDetailDTO& b) { return a.talkDetailId < b.talkDetailId; });
}
