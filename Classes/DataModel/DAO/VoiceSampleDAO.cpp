/*
 * Hands out a character's voice samples in id order from a list held in memory, which is sorted
 * when it is refreshed.
 */
#include "DataModel/DAO/VoiceSampleDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

#include <algorithm>

VoiceSampleDAO* VoiceSampleDAO::m_mySingleton = nullptr;

VoiceSampleDAO::VoiceSampleDAO() : m_list(m_dao, this, &VoiceSampleDAO::covertToEntity) {
    m_dao.initParam("voiceSample", {{"id"}});
}

VoiceSampleDAO* VoiceSampleDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new VoiceSampleDAO();
    }
    return m_mySingleton;
}

void VoiceSampleDAO::covertToEntity(const sqliteDAO::Record& row, VoiceSampleEntity& out) {
    out.id = RecordField::toInt32(row, "id");
    out.charaId = RecordField::toInt32(row, "charaId");
    out.type = RecordField::text(row, "type");
    out.voicePath = RecordField::text(row, "voicePath");
}

const std::vector<VoiceSampleEntity>* VoiceSampleDAO::getAllEntityDataList(bool reload) {
    if (m_list.refresh(reload)) {
        std::vector<VoiceSampleEntity>& samples = m_list.list();
        if (samples.empty()) {
            ENGINE_LOG_FAILURE();
        }
        // Sorting in place only after a refresh is enough, since the sorted list is the one that
        // is kept. getEntityDataDeque relies on this order and does not sort again.
        std::sort(samples.begin(), samples.end(),
                  [](const VoiceSampleEntity& a, const VoiceSampleEntity& b) { return a.id < b.id; });
    }
    return &m_list.list();
}

// With samples 1 "N", 2 "E" and 3 "N", withE false gives 1 and 3, and withE true gives 1, 2 and 3.
// Other types are left out. The deque holds copies, so the caller may take entries off it freely.
std::deque<VoiceSampleEntity> VoiceSampleDAO::getEntityDataDeque(int charaId, bool withE) {
    std::deque<VoiceSampleEntity> samples;
    for (const VoiceSampleEntity& sample : *getAllEntityDataList(false)) {
        if (sample.charaId == charaId && (sample.type == "N" || (withE && sample.type == "E"))) {
            samples.push_back(sample);
        }
    }
    return samples;
}
