/*
 * Loads the game's tuning values from a single table row into a SettingEntity. The constructor
 * names only the key column; the other columns are found by name when the row is converted.
 * Nothing is kept between calls, so callers that need several values should fetch the entity once.
 */
#include "DataModel/DAO/SettingDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

SettingDAO* SettingDAO::m_mySingleton = nullptr;

SettingDAO::SettingDAO() {
    m_dao.initParam("setting", {{"settingId"}});
}

SettingDAO* SettingDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new SettingDAO();
    }
    return m_mySingleton;
}

// Assigns every field, so a column missing from the row sets its field to 0, false or empty text
// instead of keeping the old value. Integer fields drop fractions: "1.5" reads as 1. The flags
// need a number, since "ON" would read false. The column strings must match the table's spelling
// exactly, including "inerval" and "incollect".
void SettingDAO::covertToEntity(const sqliteDAO::Record& row, SettingEntity& out) {
    out.settingId = RecordField::toInt32(row, "settingId");
    out.fever_time = RecordField::toInt32(row, "fever_time");
    out.fever_carePointRate = RecordField::toFloat(row, "fever_carePointRate");
    out.fever_itemInterval = RecordField::toFloat(row, "fever_itemInterval");
    out.movieInterval_sec = RecordField::toInt32(row, "movieInterval_sec");
    out.interstitial_ad_rate = RecordField::toFloat(row, "interstitial_ad_rate");
    out.interstitial_ad_inerval_sec = RecordField::toInt32(row, "interstitial_ad_inerval_sec");
    out.interstitial_ad_inerval_num = RecordField::toInt32(row, "interstitial_ad_inerval_num");
    out.interstitial_ad_inerval_rate = RecordField::toFloat(row, "interstitial_ad_inerval_rate");
    out.talkResultPt_hugeSuccess = RecordField::toInt32(row, "talkResultPt_hugeSuccess");
    out.talkResultPt_success = RecordField::toInt32(row, "talkResultPt_success");
    out.talkResultPt_failure = RecordField::toInt32(row, "talkResultPt_failure");
    out.quizPt_collect = RecordField::toInt32(row, "quizPt_collect");
    out.quizPt_incollect = RecordField::toInt32(row, "quizPt_incollect");
    out.quizTimeOut = RecordField::toFloat(row, "quizTimeOut");
    out.loveChanceTimeOut = RecordField::toFloat(row, "loveChanceTimeOut");
    out.volume_bgm = RecordField::toFloat(row, "volume_bgm");
    out.volume_se = RecordField::toFloat(row, "volume_se");
    out.volume_enemySe = RecordField::toFloat(row, "volume_enemySe");
    out.volume_voice = RecordField::toFloat(row, "volume_voice");
    out.enable_wall = RecordField::toFlag(row, "enable_wall");
    out.infeed_refresh_interval = RecordField::toInt32(row, "infeed_refresh_interval");
    out.canShowOfficialTwitter = RecordField::toFlag(row, "canShowOfficialTwitter");
    out.userDefaultName = RecordField::text(row, "userDefaultName");
    out.localPush_logoutInterval = RecordField::toInt32(row, "localPush_logoutInterval");
    out.shareRecoverInterval = RecordField::toInt32(row, "shareRecoverInterval");
}

void SettingDAO::getEntityData(SettingEntity& out) {
    const sqliteDAO::Record row = m_dao.getDataById(1);
    // Returning before the conversion is what preserves out; converting an empty row would zero
    // every field.
    if (row.empty()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    covertToEntity(row, out);
}
