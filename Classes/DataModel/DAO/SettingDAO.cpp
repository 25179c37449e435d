#include "DataModel/DAO/SettingDAO.h"

#include "DataModel/DAO/RecordValue.h"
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

void SettingDAO::covertToEntity(const sqliteDAO::Record& row, SettingEntity& out) {
    out.settingId = RecordValue::toInt32(row, "settingId");
    out.fever_time = RecordValue::toInt32(row, "fever_time");
    out.fever_carePointRate = RecordValue::toFloat(row, "fever_carePointRate");
    out.fever_itemInterval = RecordValue::toFloat(row, "fever_itemInterval");
    out.movieInterval_sec = RecordValue::toInt32(row, "movieInterval_sec");
    out.interstitial_ad_rate = RecordValue::toFloat(row, "interstitial_ad_rate");
    out.interstitial_ad_inerval_sec = RecordValue::toInt32(row, "interstitial_ad_inerval_sec");
    out.interstitial_ad_inerval_num = RecordValue::toInt32(row, "interstitial_ad_inerval_num");
    out.interstitial_ad_inerval_rate = RecordValue::toFloat(row, "interstitial_ad_inerval_rate");
    out.talkResultPt_hugeSuccess = RecordValue::toInt32(row, "talkResultPt_hugeSuccess");
    out.talkResultPt_success = RecordValue::toInt32(row, "talkResultPt_success");
    out.talkResultPt_failure = RecordValue::toInt32(row, "talkResultPt_failure");
    out.quizPt_collect = RecordValue::toInt32(row, "quizPt_collect");
    out.quizPt_incollect = RecordValue::toInt32(row, "quizPt_incollect");
    out.quizTimeOut = RecordValue::toFloat(row, "quizTimeOut");
    out.loveChanceTimeOut = RecordValue::toFloat(row, "loveChanceTimeOut");
    out.volume_bgm = RecordValue::toFloat(row, "volume_bgm");
    out.volume_se = RecordValue::toFloat(row, "volume_se");
    out.volume_enemySe = RecordValue::toFloat(row, "volume_enemySe");
    out.volume_voice = RecordValue::toFloat(row, "volume_voice");
    out.enable_wall = RecordValue::toFlag(row, "enable_wall");
    out.infeed_refresh_interval = RecordValue::toInt32(row, "infeed_refresh_interval");
    out.canShowOfficialTwitter = RecordValue::toFlag(row, "canShowOfficialTwitter");
    out.userDefaultName = RecordValue::text(row, "userDefaultName");
    out.localPush_logoutInterval = RecordValue::toInt32(row, "localPush_logoutInterval");
    out.shareRecoverInterval = RecordValue::toInt32(row, "shareRecoverInterval");
}

void SettingDAO::getEntityData(SettingEntity& out) {
    const sqliteDAO::Record row = m_dao.getDataById(1);
    if (row.empty()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    covertToEntity(row, out);
}
