#pragma once

#include <cstdint>
#include <string>

// The tuning row of "setting" (settingId 1).
struct SettingEntity {
    int32_t settingId = 0;
    int32_t fever_time = 0;
    float fever_carePointRate = 0;
    float fever_itemInterval = 0;
    int32_t movieInterval_sec = 0;
    float interstitial_ad_rate = 0;
    int32_t interstitial_ad_inerval_sec = 0;
    int32_t interstitial_ad_inerval_num = 0;
    float interstitial_ad_inerval_rate = 0;
    int32_t talkResultPt_hugeSuccess = 0; // love points of a great, good and bad chat answer
    int32_t talkResultPt_success = 0;
    int32_t talkResultPt_failure = 0;
    int32_t quizPt_collect = 0;
    int32_t quizPt_incollect = 0;
    float quizTimeOut = 0;
    float loveChanceTimeOut = 0;
    float volume_bgm = 0;
    float volume_se = 0;
    float volume_enemySe = 0;
    float volume_voice = 0;
    bool enable_wall = false;
    int32_t infeed_refresh_interval = 0; // seconds
    bool canShowOfficialTwitter = false;
    std::string userDefaultName;          // shown while the player has no name
    int32_t localPush_logoutInterval = 0; // days until the come-back reminder, none at 0
    int32_t shareRecoverInterval = 0;
};
