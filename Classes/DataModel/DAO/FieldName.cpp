/*
 * Splits comma-separated column texts into trimmed name lists, once per constant. Columns are
 * reached by position, so the order inside each text is a contract: a column inserted in the
 * middle shifts the index of every later one. Adjacent literals are joined before the split, so a
 * line break inside a list changes nothing as long as the comma stays.
 */
#include "DataModel/DAO/FieldName.h"

#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>

__FieldName::__FieldName(const std::string& text) {
    // Empty pieces are kept because token compression is off by default: "id, message," ends up as
    // "id", "message" and "", so size() is 3 for two columns.
    boost::algorithm::split(names, text, [](char c) { return c == ','; });
    for (std::string& name : names) {
        boost::algorithm::trim(name);
    }
}

const __FieldName kFieldWordMessage("id, message,");
const __FieldName kFieldWordItem("itemId, name, description,");
const __FieldName kFieldWordChara(
    "charaId, name, chatName, friend_name_sub, schoolYear, birthday, constellation, bloodType, height, "
    "memo1, "
    "memo2, memo3, feverEnd, friend_phrase, friend_like_msg, friend_like_run_msg, friend_like_cancel_msg,");
const __FieldName kFieldWordCharaMsg("id, charaId, stageGroup, word,");
const __FieldName kFieldWordNameList("id, name,");
const __FieldName kFieldPlayerSetting("id, bgm, se, voice, notice,");
const __FieldName kFieldPlayer(
    "id, charaId, isBadRoute, stageId, nextAddItemTime, carePoint, talkCount, careCount, totalCareCount, "
    "isRoundPlay, app_ver, old_app_ver, firstPlayedAt, lastPlayedAt, tutorialPhase, talkRecoverAt, "
    "tvRecoverAt, "
    "lastAdDisplayedAt, lastMovieWatchedAt, isShared, shareRecoverAt, shareTwitterCnt, shareFBCnt, "
    "isFirstReview, "
    "isReviewed, reviewStoryFlg, mainSceneItems, userName, isNameTutorialFinished, isChatTutorialFinished, "
    "firstCharaSelectedAt, isAllCleared,");
// PlayerCharaDAO's index enum mirrors this order: charaId is 0, clearedType_1 is 5 and
// isAddedFirstLongChat is 12.
const __FieldName kFieldPlayerChara(
    "charaId, stageId, carePoint, loveChanceCount, loveChanceGuage, clearedType_1, clearedType_2, "
    "clearedType_3, "
    "isWatchedCharaSelectStory, isWatchedFriendED, isWatchedLoveED, isShared, isAddedFirstLongChat,");
const __FieldName kFieldPlayerItem("itemId,");
const __FieldName kFieldPlayerTalk("talkId, isCorrect,");
const __FieldName kFieldPlayerInformation("id,");
const __FieldName kFieldPlayerStory("id, storyId, routeGId, routeId, isSelect_a, isSelect_b, isWatched,");
const __FieldName kFieldPlayerChatHistory(
    "id, rId, chatTalkType, stageGroup, isGroupChat, isTalkCompleted, routeGid, json,");
const __FieldName kFieldPlayerChatTLHistory("id, chatTimeLineId, msgAt,");
