/*
 * Runs the messenger: it starts talks, delivers their messages on time, takes the player's answers
 * and keeps the time line. A scheduler tick each second drives monitoringTimer, while the screens
 * call the answer, history and list methods. A talk is a ChatRoomDTO whose messages start in
 * reservedMsgList, move to unreadMsgList or answerMsgList when their turn comes, and end in
 * shownMsgList. Each character has one list of rooms, oldest first, and only the last is live.
 * Changes to a room are saved as one JSON row, from which the next start rebuilds the cache.
 */
#include "Service/ChatService.h"

#include "Data/GameData.h"
#include "Data/WordData.h"
#include "DataModel/DAO/CharaDAO.h"
#include "DataModel/DAO/ChatGroupTalkDetailDAO.h"
#include "DataModel/DAO/ChatLongDAO.h"
#include "DataModel/DAO/ChatLongTalkDAO.h"
#include "DataModel/DAO/ChatLongTalkDetailDAO.h"
#include "DataModel/DAO/ChatPRDAO.h"
#include "DataModel/DAO/ChatSettingDAO.h"
#include "DataModel/DAO/ChatShortTalkDAO.h"
#include "DataModel/DAO/ChatShortTalkDetailDAO.h"
#include "DataModel/DAO/ChatStampDAO.h"
#include "DataModel/DAO/ChatTimeLineDAO.h"
#include "DataModel/DAO/Player/PlayerChatHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerChatTLHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/RecordField.h"
#include "Framework/NotificationNativeBridge.h"
#include "Utils/KVUtil.h"
#include "Utils/RandomSource.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <random>

ChatService* ChatService::m_mySingleton = nullptr;

namespace {

// Appended to the speaker's chat name, so a stamp has a text for the talk list and the
// notification.
const char* const kStampSentSuffix = "がスタンプを送信しました";
const char* const kAnswerStampText = "スタンプを送信しました";
const char* const kPresentText = "プレゼントが届きました";
// Stands in as the first choice when a detail line offers no choice text at all, so the player
// still has something to send.
const char* const kEmptyAnswerText = "えっと…";

// The first long talk after a finished one waits this long after its last shown message.
constexpr long kFirstLongChatPause = 59;
// The character's replies never arrive sooner than this after the read mark of the player's answer.
constexpr long kLeastReplyWait = 5;
// Top of the love gauge; reaching it turns the gauge into one love chance.
constexpr float kGaugeFull = 100.0f;
constexpr int kTimeLineCacheRead = 30;
constexpr int kTimeLineShown = 30;
// A new time-line post avoids the posts of this many newest entries as long as another candidate
// is left.
constexpr int kTimeLineRecent = 5;
constexpr int kTimeLineLeast = 3;
// Ids count up from here across all rooms within one registration run.
constexpr int kFirstNotificationId = 100;

GameData* game() {
    return GameData::getInstance();
}

bool isOffline() {
    GameData* data = game();
    // Missing game data counts as offline. Methods that return early on this test can therefore
    // use game() without a null check of their own.
    return !data || data->offlineMode;
}

const PlayerEntity& player() {
    // A static default, so the returned reference stays valid when there is no game data. Its
    // fields then decide what callers do.
    static const PlayerEntity none;
    GameData* data = game();
    return data ? data->getPlayerInfo() : none;
}

bool unlockedNow(const CommonUnlockEntity& window) {
    GameData* data = game();
    // Without game data nothing counts as unlocked, so no talk or post is chosen.
    return data && data->isUnlocked(KVUtil::TimeUtil::getNow(), window);
}

bool isAnswerType(int type) {
    return type == kMsgAnswerText || type == kMsgAnswerStamp;
}

CharaDTO charaOf(int charaId) {
    CharaDTO chara;
    CharaDAO::getInstance()->getDTODataById(charaId, chara, false);
    return chara;
}

const std::vector<CharaDTO>& allCharas() {
    // Lets callers loop without a null check when the DAO has no list.
    static const std::vector<CharaDTO> none;
    const std::vector<CharaDTO>* list = CharaDAO::getInstance()->getAllDTODataList(false);
    return list ? *list : none;
}

// A whole number in [low, high] from a fresh generator; an empty range (a master maximum below the
// minimum) gives low rather than undefined behaviour.
long drawInt(long low, long high) {
    if (high < low) {
        return low;
    }
    std::mt19937 generator = RandomSource::newEngine();
    // Both ends are included: drawInt(2, 4) gives 2, 3 or 4. Callers that pick an index must pass
    // size - 1 as the upper end.
    return std::uniform_int_distribution<long>(low, high)(generator);
}

// The index picked by weight, or -1 when nothing is picked (no candidates, or rounding left r above 0).
int drawWeightedIndex(const std::vector<float>& weights) {
    // Weights {1, 3} give a total of 4. A draw of 0.5 is used up by the first weight and picks
    // index 0; a draw of 2.5 leaves 1.5 after the first and picks index 1. The chances are thus 1
    // in 4 and 3 in 4. If all weights are 0, the first index is picked.
    double total = 0;
    for (float weight : weights) {
        total += weight;
    }
    std::mt19937 generator = RandomSource::newEngine();
    double r = std::generate_canonical<double, 53>(generator) * total;
    for (size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r <= 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ChatTalkTopItemDTO charaEntry(int charaId) {
    // A search key for findChatRoomHistory, which reads only the type and the character id; the
    // other fields keep their defaults.
    ChatTalkTopItemDTO item;
    item.itemType = kTopItemChara;
    item.charaId = charaId;
    return item;
}

// Stored JSON is outside input: only a string member is read, anything else spoils the element.
bool readText(const picojson::object& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    // The type is checked before get, because picojson's get must not be called for a type that
    // the value doesn't hold.
    if (it == obj.end() || !it->second.is<std::string>()) {
        return false;
    }
    out = it->second.get<std::string>();
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Life cycle

ChatService* ChatService::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new (std::nothrow) ChatService();
        if (m_mySingleton) {
            // The cache is filled before the timer is registered, so the first scheduled tick
            // already finds the stored rooms. m_mySingleton is set by then, so a nested
            // getInstance() returns this same object.
            m_mySingleton->createCache();
            ChatService* chat = m_mySingleton;
            // The callback holds a raw pointer. The target and the key must match the ones in the
            // destructor, or the timer would go on calling a deleted object.
            engine::Director::getInstance()->getScheduler()->schedule(
                [chat](float dt) { chat->monitoringTimer(dt); }, chat, 1.0f, false, kMonitorKey);
        }
    }
    return m_mySingleton;
}

ChatService::ChatService() = default;

ChatService::~ChatService() {
    engine::Director::getInstance()->getScheduler()->unschedule(kMonitorKey, this);
}

void ChatService::createCache() {
    // The order matters: removeReservedChatMsg runs the monitor once and then tidies the rooms, so
    // both caches have to be loaded before it.
    createChatRoomCache();
    createTimeLineCache();
    initEmojiMap();
    removeReservedChatMsg();
}

void ChatService::dispatchEvent(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// ---------------------------------------------------------------------------------------------------------
// Rooms and the monitor

void ChatService::monitoringTimer(float) {
    const PlayerEntity& current = player();
    // Nothing is started or delivered before the first character is chosen, since that moment is
    // the base for the first waiting times. The offline test also guards the game() calls in the
    // methods below.
    if (isOffline() || current.firstCharaSelectedAt == 0) {
        return;
    }
    const long now = KVUtil::TimeUtil::getNow();
    const int charaId = current.charaId;
    const StageGroup group = GameData::getStageGroupFromStageId(current.stageId);
    // New talks are planned before delivery with the same now. A talk that starts in this tick has
    // its first message dated now, so it can arrive in the same tick.
    monitoringAddNewLongChat(charaId, group, now);
    monitoringAddNewShortChat(charaId, group, now);
    if (monitoringChatRoomMsg(now)) {
        if (newMsgCallback) {
            newMsgCallback();
        }
    } else {
        // The time line is looked at only on ticks that brought no chat change.
        monitoringAddNewTimeLine(now);
    }
}

void ChatService::changePlayChara(int charaId, StageGroup group) {
    if (isOffline()) {
        return;
    }
    const long now = KVUtil::TimeUtil::getNow();
    // Set once, at the first choice. The first short talks and the first time-line post count
    // their wait from it.
    if (player().firstCharaSelectedAt == 0) {
        PlayerEntity changed = player();
        changed.firstCharaSelectedAt = static_cast<int32_t>(now);
        game()->setPlayerInfo(changed);
        game()->updatePlayerInfo();
    }
    // Checked right away instead of at the next tick; the same waiting rules apply.
    monitoringAddNewLongChat(charaId, group, now);
}

void ChatService::monitoringAddNewLongChat(int charaId, StageGroup group, long now) {
    const int current = player().charaId;
    PlayerCharaDTO row = game()->getPlayerCharaInfo(charaId);
    // With no room yet the waiting rules are skipped and the first talk may start at once.
    auto list = findChatRoomHistory(charaEntry(current));
    if (list != roomLists.end()) {
        const ChatRoomDTO& last = list->back();
        // A talk still running blocks the next one, and without a shown message there is no time
        // to count from.
        if (!last.isTalkCompleted || last.shownMsgList.empty()) {
            return;
        }
        const long t = last.shownMsgList.back().lastMsgAt;
        if (!row.isAddedFirstLongChat) {
            // With the last message at 1000, the talk is still held back at 1059 and may start
            // from 1060.
            if (now <= t + kFirstLongChatPause) {
                return;
            }
        } else {
            ChatLongEntity timing;
            getChatLongDataById(current, group, timing);
            // No timing row means no further talk. Take a last message at 1000, a
            // disableChatTime_sec of 600 and a maxWaitChatTime_sec of 200. Nothing is drawn before
            // 1600; at 1650 the talk starts only if the draw is 50 or less, and from 1800 any draw
            // lets it through.
            if (timing.chatLongId == -1 || now < t + timing.disableChatTime_sec) {
                return;
            }
            // Drawn again on every tick, so the wait ends at a random tick after the minimum.
            if (now < t + timing.disableChatTime_sec + drawInt(0, timing.maxWaitChatTime_sec)) {
                return;
            }
        }
    }
    // Stored with the character, so later talks take the timed branch above even after a restart.
    if (!row.isAddedFirstLongChat) {
        row.isAddedFirstLongChat = true;
        game()->updatePlayerCharaInfo(row);
    }
    // Route 0 asks addNewChatTalk to draw a talk.
    addNewChatTalk(current, kChatTalkTypeLong, group, now, 0);
}

void ChatService::monitoringAddNewShortChat(int currentCharaId, StageGroup group, long now) {
    const PlayerEntity& current = player();
    // Short talks wait until the chat tutorial is finished, which keeps the current character's
    // long talk the only one to start.
    if (!current.isChatTutorialFinished) {
        return;
    }
    for (const CharaDTO& chara : allCharas()) {
        // The current character talks through the long talks above.
        if (chara.charaId == currentCharaId) {
            continue;
        }
        auto list = findChatRoomHistory(charaEntry(chara.charaId));
        if (list == roomLists.end()) {
            // With the first choice at 5000 and a first wait of 300, the character writes from
            // 5300 on.
            if (now < static_cast<long>(current.firstCharaSelectedAt) + chara.chat_S_firstWait_sec) {
                continue;
            }
            // The first short talk of a character is the one its row names (0 lets it be drawn).
            addNewChatTalk(chara.charaId, kChatTalkTypeShort, group, now, chara.chat_S_firstRouteGId);
            continue;
        }
        const ChatRoomDTO& last = list->back();
        // The last talk may be a long one from the time when this character was the current one.
        // It too has to be finished before a short one follows.
        if (!last.isTalkCompleted || last.shownMsgList.empty() ||
            now < last.shownMsgList.back().lastMsgAt + chara.chat_S_interval_sec) {
            continue;
        }
        addNewChatTalk(chara.charaId, kChatTalkTypeShort, group, now, 0);
    }
}

void ChatService::addNewChatTalk(int charaId, ChatTalkType type, StageGroup group, long startAt,
                                 int routeGId) {
    auto list = findChatRoomHistory(charaEntry(charaId));
    // At most one unfinished talk per character, and it is the last in the list. Delivery, answers
    // and unread counts rely on this, as they look only at back().
    if (list != roomLists.end() && !list->back().isTalkCompleted) {
        return;
    }
    ChatRoomDTO room;
    room.charaId = charaId;
    room.chatTalkType = type;
    room.stageGroup = group;
    // A route given by the caller is used as it is; otherwise one is drawn with the character's
    // cached routes as the ones already used.
    if (routeGId == 0) {
        const ChatTalkEntity talk =
            getNextTalkEntity(charaId, type, group, getRouteGIdListByTalkTopItem(charaEntry(charaId)));
        if (talk.chatTalkId < 0) {
            return;
        }
        routeGId = talk.routeGId;
    }
    room.routeGId = routeGId;
    std::vector<ChatTalkDetailEntity> lines;
    getTalkMsgDetail(type, routeGId, lines);
    // Fills reservedMsgList and dates the messages up to the player's first turn, beginning at
    // startAt.
    setNewTalkMsgList(type, lines, room, startAt);
    // Not saved here: the first reveal or answer that changes the room saves it.
    if (list != roomLists.end()) {
        // The push may move the rooms in memory. A ChatRoomDTO reference held across this call
        // must be fetched again, as registerChatMsgRcvNotification does.
        list->push_back(std::move(room));
    } else {
        roomLists.push_back({std::move(room)});
    }
}

ChatService::RoomLists::iterator ChatService::findChatRoomHistory(const ChatTalkTopItemDTO& item) {
    // Promotion and in-feed entries stand in the same list as the talks but have no room.
    if (item.itemType != kTopItemChara && item.itemType != kTopItemGroup) {
        return roomLists.end();
    }
    return std::find_if(roomLists.begin(), roomLists.end(), [&item](const std::vector<ChatRoomDTO>& list) {
        // The newest room stands for the whole list, since a list holds the rooms of one
        // character. An empty list doesn't match, so a caller that gets an iterator other than
        // end() may use back().
        if (list.empty() || list.back().charaId != item.charaId) {
            return false;
        }
        return item.itemType == kTopItemChara || list.back().isGroupChat;
    });
}

const std::vector<ChatService::ChatRoomDTO>& ChatService::getChatRoomHistory(const ChatTalkTopItemDTO& item) {
    auto list = findChatRoomHistory(item);
    // Returns a reference into the cache, or a shared empty list. Don't keep it across calls that
    // add or remove rooms.
    return list == roomLists.end() ? emptyRoomList : *list;
}

std::vector<int> ChatService::getRouteGIdListByTalkTopItem(const ChatTalkTopItemDTO& item) {
    std::vector<int> ids;
    for (const ChatRoomDTO& room : getChatRoomHistory(item)) {
        // Oldest first, as in the cache; getNextTalkEntity takes the last id as the most recent
        // talk.
        ids.push_back(room.routeGId);
    }
    return ids;
}

int ChatService::getUnReadChatMsgTotalCount() {
    int count = 0;
    for (const auto& list : roomLists) {
        if (!list.empty()) {
            // Only the live room counts, the same one that delivery adds to.
            count += static_cast<int>(list.back().unreadMsgList.size());
        }
    }
    return count;
}

void ChatService::getChatLongDataById(int charaId, StageGroup group, ChatLongEntity& out) {
    ChatLongDAO::getInstance()->getEntityDataById(charaId, group, out, false);
}

// Delivers what is due and returns whether any room changed. For example, take reserved messages
// dated 100 and 103, then an answer, then an undated reply. At 101 the first becomes unread. At
// 103 the second follows and the answer moves to answerMsgList at once, having no time of its own.
// The undated reply stops the loop until the player has answered.
bool ChatService::monitoringChatRoomMsg(long now) {
    bool changed = false;
    for (auto& list : roomLists) {
        if (list.empty() || list.back().isTalkCompleted) {
            continue;
        }
        ChatRoomDTO& room = list.back();
        // Tested before normal delivery: a silence is possible only while an answer is pending,
        // and then no reserved message may move anyway.
        if (isDisplayIgnoreMsg(room, now)) {
            std::vector<ChatRoomMsgItemDTO> ignore;
            setIgnoreMsgList(room.charaId, room.routeGId, now, ignore);
            if (!ignore.empty()) {
                room.unreadMsgList.push_back(ignore.front());
                // The id given back is kept, so that later saves and a deletion address the same
                // row.
                room.id = updatePlayerChatHistory(room);
                changed = true;
                continue;
            }
        }
        size_t taken = 0;
        // While the player owes an answer the talk stands still. Messages planned behind that turn
        // must not overtake it.
        if (room.answerMsgList.empty()) {
            for (; taken < room.reservedMsgList.size(); ++taken) {
                const ChatRoomMsgItemDTO& message = room.reservedMsgList[taken];
                // Neighbouring answer parts, such as a text choice and a stamp choice, are
                // collected together into one turn.
                if (isAnswerType(message.msgItemType)) {
                    room.answerMsgList.push_back(message);
                } else if (message.lastMsgAt != 0 && message.lastMsgAt <= now) {
                    room.unreadMsgList.push_back(message);
                } else {
                    break;
                }
            }
            // The loop stops at the first message that isn't due, so what was taken is a prefix
            // and can be erased in one go.
            room.reservedMsgList.erase(room.reservedMsgList.begin(), room.reservedMsgList.begin() + taken);
        }
        // Has to come before the save below, so that the stored row already carries the finished
        // state.
        if (room.reservedMsgList.empty() && room.answerMsgList.empty()) {
            room.isTalkCompleted = true;
        }
        if (taken > 0) {
            room.id = updatePlayerChatHistory(room);
            changed = true;
        }
    }
    if (changed) {
        // Brings the previews, unread counts and order of the talk list in line with the rooms.
        updateTalkTopItemList();
    }
    return changed;
}

bool ChatService::isDisplayIgnoreMsg(const ChatRoomDTO& room, long now) {
    // Only a long talk that waits for an answer can be ignored.
    if (room.chatTalkType != kChatTalkTypeLong || room.answerMsgList.empty()) {
        return false;
    }
    const ChatRoomMsgItemDTO* last = nullptr;
    // Unread messages are newer than shown ones, so the last unread one is preferred as the start
    // of the silence.
    if (!room.unreadMsgList.empty()) {
        last = &room.unreadMsgList.back();
    } else if (!room.shownMsgList.empty()) {
        last = &room.shownMsgList.back();
    }
    // The ignore message itself ends the silence, so at most one follows each.
    if (!last || last->msgItemType == kMsgIgnore || last->lastMsgAt == 0) {
        return false;
    }
    ChatLongEntity timing;
    getChatLongDataById(room.charaId, room.stageGroup, timing);
    // The wait is in minutes and the times are in seconds: with 30 minutes and a last message at
    // 10000, the reminder is due from 11800.
    return timing.chatLongId != -1 && now >= last->lastMsgAt + timing.waitToIgnoreMsg_min * 60;
}

void ChatService::setIgnoreMsgList(int charaId, int, long at, std::vector<ChatRoomMsgItemDTO>& out) {
    out.clear();
    const std::vector<WordCharaWordEntity> words = WordData::getInstance()->getCharaWordEntityList(
        WordData::kCharaWordChatIgnore, charaId, player().stageId);
    // With no matching words out stays empty, and callers take that as no reminder.
    if (words.empty()) {
        return;
    }
    // drawInt includes its upper end, hence size - 1.
    const WordCharaWordEntity& word = words[drawInt(0, static_cast<long>(words.size()) - 1)];
    const CharaDTO chara = charaOf(charaId);
    ChatRoomMsgItemDTO message;
    message.chatTalkType = kChatTalkTypeLong;
    message.msgItemType = kMsgIgnore;
    message.charaId = chara.charaId;
    message.charaName = chara.chatName;
    message.iconImage = chara.image_chat_thumbnail;
    message.routeId = -1;
    // The saved JSON holds no text, so this id is what finds the words again when the history is
    // loaded. The -1 route above marks a message that comes from no detail line.
    message.ignoreMsgId = word.id;
    message.wait = 0;
    message.lastMsgAt = at;
    message.readAt = at;
    message.msg = word.word;
    out.push_back(std::move(message));
}

void ChatService::removeReservedChatMsg() {
    // Delivers what fell due while the app was closed, before anything planned is thrown away. A
    // planned ignore message whose time has come can still arrive this way.
    monitoringTimer(0);
    for (auto& list : roomLists) {
        if (list.empty() || list.back().chatTalkType != kChatTalkTypeLong) {
            continue;
        }
        ChatRoomDTO& room = list.back();
        // Ignore messages planned in advance only for the notifications.
        auto& reserved = room.reservedMsgList;
        const size_t before = reserved.size();
        reserved.erase(
            std::remove_if(reserved.begin(), reserved.end(),
                           [](const ChatRoomMsgItemDTO& m) { return m.msgItemType == kMsgIgnore; }),
            reserved.end());
        if (reserved.size() != before) {
            room.id = updatePlayerChatHistory(room);
        }
        // A talk created in advance whose messages are all still in the future disappears.
        if (room.shownMsgList.empty() && room.unreadMsgList.empty() && room.answerMsgList.empty()) {
            // The row goes first because room refers to the element that pop_back destroys.
            PlayerChatHistoryDAO::getInstance()->deleteData(room.id);
            list.pop_back();
        }
    }
    // A character whose only talk was removed counts as having no room again, so the monitor may
    // start a first talk anew.
    roomLists.erase(std::remove_if(roomLists.begin(), roomLists.end(),
                                   [](const std::vector<ChatRoomDTO>& list) { return list.empty(); }),
                    roomLists.end());
}

// ---------------------------------------------------------------------------------------------------------
// Talk planning and message building

ChatTalkEntity ChatService::getNextTalkEntity(int charaId, ChatTalkType type, StageGroup group,
                                              const std::vector<int>& usedRouteGIds) {
    std::vector<ChatTalkEntity> candidates;
    getNextTalkEntityCandidateList(charaId, type, group, candidates);
    if (candidates.empty()) {
        // The default entity signals no talk; addNewChatTalk tests for a negative chatTalkId.
        return ChatTalkEntity();
    }
    std::vector<ChatTalkEntity> fresh;
    for (const ChatTalkEntity& talk : candidates) {
        // With candidates 4, 7 and 9 and used routes 4 and 9, only 7 is left. Once all three were
        // used and 9 came last, the choice below is between 4 and 7.
        if (std::find(usedRouteGIds.begin(), usedRouteGIds.end(), talk.routeGId) == usedRouteGIds.end()) {
            fresh.push_back(talk);
        }
    }
    // Every talk was played: anything but the most recent one, so none plays twice in a row.
    if (fresh.empty() && !usedRouteGIds.empty()) {
        for (const ChatTalkEntity& talk : candidates) {
            if (talk.routeGId != usedRouteGIds.back()) {
                fresh.push_back(talk);
            }
        }
    }
    // Falls back to all candidates when the only one is also the most recent. In that case the
    // talk does repeat.
    return getNextTalkEntityByRarity(fresh.empty() ? candidates : fresh);
}

void ChatService::getNextTalkEntityCandidateList(int charaId, ChatTalkType type, StageGroup group,
                                                 std::vector<ChatTalkEntity>& out) {
    out.clear();
    // Both branches are cast to the base class, since the conditional operator needs one common
    // type. Any type but long reads the short talks.
    ChatTalkBaseDAO* dao = type == kChatTalkTypeLong
                               ? static_cast<ChatTalkBaseDAO*>(ChatLongTalkDAO::getInstance())
                               : static_cast<ChatTalkBaseDAO*>(ChatShortTalkDAO::getInstance());
    for (const ChatTalkEntity& talk : dao->getEntityDataById(charaId, group)) {
        if (unlockedNow(talk)) {
            out.push_back(talk);
        }
    }
}

ChatTalkEntity ChatService::getNextTalkEntityByRarity(const std::vector<ChatTalkEntity>& list) {
    std::vector<float> weights;
    for (const ChatTalkEntity& talk : list) {
        // Rarity is the weight itself, so a higher value comes up more often: 3 against 1 wins
        // three times in four.
        weights.push_back(talk.rarity);
    }
    const int picked = drawWeightedIndex(weights);
    return picked < 0 ? ChatTalkEntity() : list[picked];
}

// Route ids are looked up in the table of their own talk type, so the type has to travel with the
// id. An unknown type leaves out as it was.
void ChatService::getTalkMsgDetail(ChatTalkType type, int routeGId, std::vector<ChatTalkDetailEntity>& out) {
    switch (type) {
    case kChatTalkTypeLong:
        ChatLongTalkDetailDAO::getInstance()->getTalkDetailDataList(routeGId, out);
        break;
    case kChatTalkTypeShort:
        ChatShortTalkDetailDAO::getInstance()->getTalkDetailDataList(routeGId, out);
        break;
    case kChatTalkTypeGroup:
        ChatGroupTalkDetailDAO::getInstance()->getTalkDetailDataList(routeGId, out);
        break;
    default:
        break;
    }
}

void ChatService::setNewTalkMsgList(ChatTalkType type, const std::vector<ChatTalkDetailEntity>& lines,
                                    ChatRoomDTO& room, long startAt) {
    // One working record serves all lines. Its flags tell which parts of the current line still
    // have to become messages.
    MsgListItemInitInfo info;
    info.chatTalkType = type;
    if (!room.isGroupChat) {
        // The partner is the same for the whole talk, so he is read once and not per line.
        info.chara = charaOf(room.charaId);
    }
    for (const ChatTalkDetailEntity& line : lines) {
        // A line gives up to four messages in a fixed order: word, stamp, text choices, stamp
        // choices. With a word, a stamp and a wait of 8, the word gets wait 0 and the stamp 8.
        convertTalkDetailEntityToMsgInitInfo(line, info);
        // Each flag is cleared before its message is built, so only the line's last part carries its wait.
        if (info.hasWord) {
            info.hasWord = false;
            addPlannedMessage(info, room.isGroupChat ? kMsgGroupWord : kMsgCharaWord, room);
        }
        if (info.hasHisStamp) {
            info.hasHisStamp = false;
            addPlannedMessage(info, room.isGroupChat ? kMsgGroupStamp : kMsgCharaStamp, room);
        }
        if (info.hasChoices) {
            info.hasChoices = false;
            addPlannedMessage(info, kMsgAnswerText, room);
        }
        if (info.hasMyStamps) {
            info.hasMyStamps = false;
            addPlannedMessage(info, kMsgAnswerStamp, room);
        }
    }
    // Done after the whole list is built, because each time depends on the wait of the message
    // before.
    updateMonitoringLastMsgAt(room, startAt);
}

void ChatService::addPlannedMessage(MsgListItemInitInfo& info, int msgItemType, ChatRoomDTO& room) {
    ChatRoomMsgItemDTO message;
    message.msgItemType = msgItemType;
    // The type must be set before this call, which chooses speaker and content by it. True marks a
    // new message, so its times and result are reset.
    initChatRoomMsgItemDTO(info, message, true);
    room.reservedMsgList.push_back(std::move(message));
}

void ChatService::convertTalkDetailEntityToMsgInitInfo(const ChatTalkDetailEntity& line,
                                                       MsgListItemInitInfo& info) {
    info.detail = line;
    info.hasWord = !KVUtil::MasterUtil::isEmpty(line.word);
    info.hasHisStamp = line.hisStampId >= 1;
    // The first choice alone decides whether the line has a text answer.
    info.hasChoices = !KVUtil::MasterUtil::isEmpty(line.choice_a);
    info.myStampIds.clear();
    info.hasMyStamps = false;
    const std::vector<int> ids = KVUtil::StringUtil::split_int(line.myStampIds, ",");
    // Exactly three ids are required and one of them must be positive: "0,12,0" gives a stamp
    // answer, "12,5" gives none. The flag and the ids were reset above, as the record may still
    // hold the line before.
    if (ids.size() == 3 && std::any_of(ids.begin(), ids.end(), [](int id) { return id > 0; })) {
        info.myStampIds = ids;
        info.hasMyStamps = true;
    }
}

void ChatService::initChatRoomMsgItemDTO(MsgListItemInitInfo& info, ChatRoomMsgItemDTO& message, bool isNew) {
    const int type = message.msgItemType;
    CharaDTO groupSpeaker;
    if (type == kMsgGroupWord || type == kMsgGroupStamp) {
        groupSpeaker = charaOf(message.charaId);
    }
    const CharaDTO& speaker = (type == kMsgGroupWord || type == kMsgGroupStamp) ? groupSpeaker : info.chara;
    const ChatTalkDetailEntity& line = info.detail;

    message.chatTalkType = info.chatTalkType;
    message.charaId = speaker.charaId;
    message.charaName = speaker.chatName;
    message.iconImage = speaker.image_chat_thumbnail;
    // The caller has already cleared the flag of the part being built, so a flag still set means
    // another message of this line follows. The line's wait is held back for that one.
    const bool partsLeft = info.hasWord || info.hasHisStamp || info.hasChoices || info.hasMyStamps;
    message.wait = partsLeft ? 0 : line.wait;
    // A message from the history keeps its stored route, times and result; only what the master
    // tables provide is filled in again below.
    if (isNew) {
        message.routeId = line.routeId;
        message.readAt = 0;
        message.lastMsgAt = 0;
        message.result = -1;
        message.extraFlag = false;
    }
    switch (type) {
    case kMsgCharaWord:
    case kMsgGroupWord:
        message.msg = line.word;
        break;
    case kMsgIgnore:
        // Looked up by the stored id, so a reloaded reminder shows the same words as when it was
        // sent.
        message.msg = WordData::getInstance()->getChatIgnoreMsgById(message.ignoreMsgId);
        break;
    case kMsgCharaStamp:
    case kMsgGroupStamp:
        message.stampId = line.hisStampId;
        message.stampImage = ChatStampDAO::getInstance()->getStampImagePath(line.hisStampId);
        message.msg = message.charaName + kStampSentSuffix;
        break;
    case kMsgAnswerText:
        // Results and texts run side by side: the index of the chosen answer is valid for both.
        message.answerResults = {line.result_a, line.result_b, line.result_c};
        if (line.choice_a.empty() && line.choice_b.empty() && line.choice_c.empty()) {
            message.answerTexts = {kEmptyAnswerText, "", ""};
        } else {
            message.answerTexts = {line.choice_a, line.choice_b, line.choice_c};
        }
        message.msg.clear();
        // A new message has result -1 and keeps an empty text. A loaded one gets back the text of
        // the choice the player made.
        if (message.result >= 0 && message.result < static_cast<int>(message.answerTexts.size())) {
            message.msg = message.answerTexts[message.result];
        }
        break;
    case kMsgAnswerStamp:
        message.myStampIds = info.myStampIds;
        message.myStampImages.clear();
        for (int id : info.myStampIds) {
            message.myStampImages.push_back(ChatStampDAO::getInstance()->getStampImagePath(id));
        }
        message.msg = kAnswerStampText;
        break;
    case kMsgPresent:
        message.msg = kPresentText;
        break;
    case kMsgPresentStamp:
        message.msg = kPresentText;
        // Presents share one fixed stamp and don't take it from the detail line.
        message.stampId = 1;
        message.stampImage = ChatStampDAO::getInstance()->getStampImagePath(1);
        break;
    default:
        break;
    }
}

void ChatService::updateMonitoringLastMsgAt(ChatRoomDTO& room, long t) {
    // Times stop at the player's turn; the answer times the rest.
    for (size_t i = 0; i < room.reservedMsgList.size(); ++i) {
        ChatRoomMsgItemDTO& message = room.reservedMsgList[i];
        if (isAnswerType(message.msgItemType)) {
            break;
        }
        if (i > 0) {
            // The wait belongs to the message before, and 0 is raised to one second so that two
            // messages don't share a time. Starting at 100 with waits 8, 0 and 5, the three
            // messages get 100, 108 and 109; the 5 would date a fourth.
            const long wait = room.reservedMsgList[i - 1].wait;
            t += wait == 0 ? 1 : wait;
        }
        message.lastMsgAt = t;
        message.readAt = t;
    }
}

// ---------------------------------------------------------------------------------------------------------
// History JSON and room cache

void ChatService::setChatTalMsgItemJsonObject(const std::vector<ChatRoomMsgItemDTO>& list, bool isDisplayed,
                                              bool keepResult, std::vector<picojson::value>& array) {
    for (const ChatRoomMsgItemDTO& message : list) {
        // Only ids, times and the answer index are stored, all as strings because readText accepts
        // nothing else. Texts, images and names are rebuilt from the master tables on loading.
        picojson::object obj;
        obj["ignoreMsgId"] = picojson::value(std::to_string(message.ignoreMsgId));
        obj["isDisplayed"] = picojson::value(std::string(isDisplayed ? "1" : "0"));
        obj["lastMsgAt"] = picojson::value(std::to_string(message.lastMsgAt));
        obj["msgItemType"] = picojson::value(std::to_string(message.msgItemType));
        obj["readAt"] = picojson::value(std::to_string(message.readAt));
        // Messages still to be answered or delivered are stored with -1, meaning that nothing was
        // chosen.
        obj["result"] = picojson::value(std::to_string(keepResult ? message.result : -1));
        obj["routeId"] = picojson::value(std::to_string(message.routeId));
        array.push_back(picojson::value(std::move(obj)));
    }
}

std::string ChatService::serializeChatRoomMsg(const ChatRoomDTO& room) {
    picojson::array array;
    // The four lists are written in the order of the talk. That order is needed on loading, where
    // the single isDisplayed flag tells only shown messages from the rest.
    setChatTalMsgItemJsonObject(room.shownMsgList, true, true, array);
    setChatTalMsgItemJsonObject(room.unreadMsgList, false, true, array);
    setChatTalMsgItemJsonObject(room.answerMsgList, false, false, array);
    setChatTalMsgItemJsonObject(room.reservedMsgList, false, false, array);
    return picojson::value(std::move(array)).serialize();
}

int64_t ChatService::updatePlayerChatHistory(const ChatRoomDTO& room) {
    PlayerChatHistoryEntity row;
    // Carries the id of the row the room came from, so the room replaces its own row.
    row.id = room.id;
    row.rId = room.charaId;
    row.chatTalkType = room.chatTalkType;
    row.stageGroup = room.stageGroup;
    row.isGroupChat = room.isGroupChat;
    row.isTalkCompleted = room.isTalkCompleted;
    row.routeGid = room.routeGId;
    row.json = serializeChatRoomMsg(room);
    return PlayerChatHistoryDAO::getInstance()->updateData(row);
}

void ChatService::parseChatRoomMsg(const std::string& json, ChatRoomDTO& room) {
    std::vector<ChatTalkDetailEntity> lines;
    // The history holds only route ids, so the talk's detail lines are needed to turn them back
    // into messages.
    getTalkMsgDetail(room.chatTalkType, room.routeGId, lines);
    MsgListItemInitInfo info;
    info.chatTalkType = room.chatTalkType;
    if (!room.isGroupChat) {
        info.chara = charaOf(room.charaId);
    }

    picojson::value root;
    // picojson returns an empty string on success. On an error or a root that isn't an array the
    // room keeps its data but gets no messages.
    const std::string error = picojson::parse(root, json);
    if (!error.empty() || !root.is<picojson::array>()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    int loaded = -1; // index of the line in the working record
    for (const picojson::value& element : root.get<picojson::array>()) {
        if (!element.is<picojson::object>()) {
            continue;
        }
        const picojson::object& obj = element.get<picojson::object>();
        std::string type, routeId, result, readAt, lastMsgAt, ignoreMsgId, displayed;
        // All seven members must be present as strings. An element that lacks one is skipped and
        // the others still load.
        if (!readText(obj, "msgItemType", type) || !readText(obj, "routeId", routeId) ||
            !readText(obj, "result", result) || !readText(obj, "readAt", readAt) ||
            !readText(obj, "lastMsgAt", lastMsgAt) || !readText(obj, "ignoreMsgId", ignoreMsgId) ||
            !readText(obj, "isDisplayed", displayed)) {
            continue;
        }
        ChatRoomMsgItemDTO message;
        message.msgItemType = RecordField::parseInt32(type);
        if (message.msgItemType == kMsgIgnore && room.chatTalkType != kChatTalkTypeLong) {
            continue;
        }
        message.routeId = RecordField::parseInt32(routeId);
        message.result = RecordField::parseInt32(result);
        message.readAt = static_cast<long>(RecordField::parseInt64(readAt));
        message.lastMsgAt = static_cast<long>(RecordField::parseInt64(lastMsgAt));
        message.ignoreMsgId = RecordField::parseInt32(ignoreMsgId);
        const bool isDisplayed = RecordField::parseInt32(displayed) != 0;

        // A line that is gone (the master changed) leaves the working record on the line before.
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].routeId == message.routeId) {
                // The same line is loaded only once in a row. Loading it again for its second
                // message would set the flags that were already cleared, and the wait would no
                // longer reach the last part.
                if (static_cast<int>(i) != loaded) {
                    convertTalkDetailEntityToMsgInitInfo(lines[i], info);
                    loaded = static_cast<int>(i);
                }
                break;
            }
        }
        // Clearing the part the message stands for gives the line's wait back to its last message.
        switch (message.msgItemType) {
        case kMsgCharaWord:
        case kMsgGroupWord:
            info.hasWord = false;
            break;
        case kMsgCharaStamp:
        case kMsgGroupStamp:
            info.hasHisStamp = false;
            break;
        case kMsgAnswerText:
            info.hasChoices = false;
            break;
        case kMsgAnswerStamp:
            info.hasMyStamps = false;
            break;
        default:
            break;
        }
        initChatRoomMsgItemDTO(info, message, false);
        (isDisplayed ? room.shownMsgList : room.reservedMsgList).push_back(std::move(message));
    }
}

void ChatService::createChatRoomCache() {
    const ChatSettingEntity& setting = ChatSettingDAO::getInstance()->getEntity();
    const int readCount = setting.talkHistory_readCount;
    const long budget = setting.talkHistory_maxMsgCount;
    for (const CharaDTO& chara : allCharas()) {
        std::vector<PlayerChatHistoryEntity> rows;
        // The setting limits how many talks per character are read; the message budget below may
        // keep fewer.
        PlayerChatHistoryDAO::getInstance()->getEntityDataList(chara.charaId, false, rows, readCount);
        if (rows.empty()) {
            continue;
        }
        std::vector<ChatRoomDTO> list;
        long count = 0;
        // Walks from the last row to the first, so that the budget is spent on the newest talks.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            ChatRoomDTO room;
            room.id = row->id;
            room.charaId = row->rId;
            room.chatTalkType = static_cast<ChatTalkType>(row->chatTalkType);
            room.stageGroup = static_cast<StageGroup>(row->stageGroup);
            room.isGroupChat = row->isGroupChat;
            room.isTalkCompleted = row->isTalkCompleted;
            room.routeGId = row->routeGid;
            parseChatRoomMsg(row->json, room);
            count += static_cast<long>(room.shownMsgList.size());
            if (room.isTalkCompleted) {
                count += static_cast<long>(room.reservedMsgList.size());
            }
            // The newest room is always kept; older ones while the message budget lasts.
            if (!list.empty() && count > budget) {
                break;
            }
            // Inserting at the front restores the order from old to new, which back() relies on.
            list.insert(list.begin(), std::move(room));
        }
        roomLists.push_back(std::move(list));
    }
    // Loading put everything not yet shown into reservedMsgList. This pass sorts the unfinished
    // talks again: messages already due become unread, and the player's turn goes back to
    // answerMsgList.
    monitoringChatRoomMsg(KVUtil::TimeUtil::getNow());
}

// ---------------------------------------------------------------------------------------------------------
// Answers, love gauge and presents

void ChatService::setRoomAnswerResult(const ChatTalkTopItemDTO& item, int index,
                                      ChatRoomAnswerResultDTO& out) {
    // This and the next return leave out untouched, so the caller sees the values it came with.
    if (isOffline()) {
        return;
    }
    auto list = findChatRoomHistory(item);
    if (list == roomLists.end() || list->back().answerMsgList.empty()) {
        return;
    }
    ChatRoomDTO& room = list->back();

    // The first answer part decides the result for the whole turn. A stamp choice carries no
    // results, so it counts as none.
    const ChatRoomMsgItemDTO& first = room.answerMsgList.front();
    int result = kChatRoomAnswerResultNone;
    if (index >= 0 && index < static_cast<int>(first.answerResults.size())) {
        result = first.answerResults[index];
    }
    // Master data outside bad to great becomes none, which adds no points and keeps the cast below
    // within the enum.
    if (result < kChatRoomAnswerResultBad || result > kChatRoomAnswerResultGreat) {
        result = kChatRoomAnswerResultNone;
    }
    out.result = static_cast<ChatRoomAnswerResult>(result);

    PlayerCharaDTO row = game()->getPlayerCharaInfo(item.charaId);
    out.loveChanceGuage = row.loveChanceGuage;
    bool won = false;
    // Short talks leave the gauge alone; out then just reports the present value.
    if (room.chatTalkType == kChatTalkTypeLong) {
        const SettingEntity& setting = game()->getSetting();
        int points = 0;
        switch (result) {
        case kChatRoomAnswerResultBad:
            points = setting.talkResultPt_failure;
            break;
        case kChatRoomAnswerResultGood:
            points = setting.talkResultPt_success;
            break;
        case kChatRoomAnswerResultGreat:
            points = setting.talkResultPt_hugeSuccess;
            break;
        default:
            break;
        }
        // A gauge of 85 plus 20 points makes 105 and is cut to 100. The love chance is won: out
        // shows the full gauge, while the stored one starts again at 0 and the count goes up by
        // one.
        float gauge = static_cast<float>(points) + row.loveChanceGuage;
        if (gauge >= kGaugeFull) {
            gauge = kGaugeFull;
        }
        // The chat tutorial always wins its love chance.
        if (!player().isChatTutorialFinished) {
            gauge = kGaugeFull;
        }
        out.loveChanceGuage = gauge;
        // Comparing floats for equality works here because a full gauge was assigned from this
        // very constant.
        won = gauge == kGaugeFull;
        if (won) {
            row.loveChanceGuage = 0;
            row.loveChanceCount += 1;
        } else {
            row.loveChanceGuage = gauge;
        }
        game()->updatePlayerCharaInfo(row);
    }

    long now = KVUtil::TimeUtil::getNow();
    long readAt = now;
    // A won chance is read at once, so the present isn't held up; otherwise the character takes
    // waitToRead_sec.
    if (!won) {
        ChatLongEntity timing;
        getChatLongDataById(room.charaId, room.stageGroup, timing);
        if (timing.chatLongId > 0) {
            readAt = now + timing.waitToRead_sec;
        }
    }
    std::vector<ChatRoomMsgItemDTO> roomPresents;
    if (won) {
        // Two versions of the same present: the one for the screen may be marked as not yet
        // received, the one for the room's history is not.
        setPresentMsgList(room.charaId, room.routeGId, now, true, out.presentMsgList);
        setPresentMsgList(room.charaId, room.routeGId, now, false, roomPresents);
    }

    long lastWait = 0;
    for (ChatRoomMsgItemDTO& message : room.answerMsgList) {
        // Each stamp is dated a second after the message before it.
        const int type = message.msgItemType;
        if (type == kMsgAnswerStamp || type == kMsgCharaStamp || type == kMsgPresentStamp) {
            // Since now runs on, a text answer at 1000 is followed by its stamp at 1001.
            now += 1;
        }
        if (type == kMsgAnswerText && index >= 0 && index < static_cast<int>(message.answerTexts.size())) {
            message.msg = message.answerTexts[index];
        }
        // Keeps the index, not the text; the history finds the text again from it.
        message.result = index;
        message.lastMsgAt = now;
        message.readAt = readAt;
        out.answerMsgList.push_back(message);
        // After the loop this is the wait of the turn's last part, the one that holds the detail
        // line's wait.
        lastWait = message.wait;
    }
    // The answer goes in before the present, so the present is the last shown message when the
    // replies are timed below.
    room.shownMsgList.insert(room.shownMsgList.end(), room.answerMsgList.begin(), room.answerMsgList.end());
    room.shownMsgList.insert(room.shownMsgList.end(), roomPresents.begin(), roomPresents.end());
    room.answerMsgList.clear();
    // With nothing reserved behind it, this answer was the end of the talk.
    if (room.reservedMsgList.empty()) {
        room.isTalkCompleted = true;
    }
    // Dates the replies up to the player's next turn. With the answer read at 1010 and a wait of
    // 0, the first reply comes at 1015; a wait of 20 makes it 1030. This must follow the inserts
    // above, as it reads the last shown message.
    updateMonitoringLastMsgAt(room, room.shownMsgList.back().readAt + std::max(lastWait, kLeastReplyWait));
    room.id = updatePlayerChatHistory(room);
    updateTalkTopItemList();
}

void ChatService::setPresentMsgList(int charaId, int routeGId, long at, bool forScreen,
                                    std::vector<ChatRoomMsgItemDTO>& out) {
    out.clear();
    MsgListItemInitInfo info;
    info.chatTalkType = kChatTalkTypeLong;
    info.chara = charaOf(charaId);
    info.detail.routeGId = routeGId;
    // The stamp comes first and the text second, which also makes the text the preview in the talk
    // list.
    for (int type : {kMsgPresentStamp, kMsgPresent}) {
        ChatRoomMsgItemDTO message;
        message.msgItemType = type;
        initChatRoomMsgItemDTO(info, message, true);
        // Set after the init call, which resets the times and takes the route from the nearly
        // empty detail line.
        message.routeId = -1;
        message.wait = 0;
        message.lastMsgAt = at;
        message.readAt = at;
        // Only the text message can carry the mark, and only for the player's current character.
        message.isPresentUnreceived = type == kMsgPresent && forScreen && charaId == player().charaId;
        out.push_back(std::move(message));
    }
}

void ChatService::getRoomMsgHistoryForDisplay(const ChatTalkTopItemDTO& item,
                                              std::vector<ChatRoomMsgItemDTO>& shown,
                                              std::vector<ChatRoomMsgItemDTO>& answers) {
    shown.clear();
    answers.clear();
    auto list = findChatRoomHistory(item);
    if (list == roomLists.end()) {
        return;
    }
    // Opening the screen reads the whole history. Unread messages of every cached talk become
    // shown, and each talk that changed is saved with its new display flags.
    for (ChatRoomDTO& room : *list) {
        if (!room.unreadMsgList.empty()) {
            room.shownMsgList.insert(room.shownMsgList.end(), room.unreadMsgList.begin(),
                                     room.unreadMsgList.end());
            room.unreadMsgList.clear();
            room.id = updatePlayerChatHistory(room);
        }
        shown.insert(shown.end(), room.shownMsgList.begin(), room.shownMsgList.end());
        // The open choices are returned apart from the history, since they aren't part of the talk
        // until the player picks one.
        answers.insert(answers.end(), room.answerMsgList.begin(), room.answerMsgList.end());
    }
}

void ChatService::getRoomMsgHistoryForDisplayWait(const ChatTalkTopItemDTO& item,
                                                  std::vector<ChatRoomMsgItemDTO>& newMsgs,
                                                  std::vector<ChatRoomMsgItemDTO>& answers) {
    newMsgs.clear();
    answers.clear();
    auto list = findChatRoomHistory(item);
    if (list == roomLists.end()) {
        return;
    }
    // For a screen that is already open: only the live talk is looked at and only what arrived
    // since the last call is returned.
    ChatRoomDTO& room = list->back();
    if (!room.unreadMsgList.empty()) {
        // Copied before the list is cleared, as the caller gets just these messages.
        newMsgs = room.unreadMsgList;
        room.shownMsgList.insert(room.shownMsgList.end(), room.unreadMsgList.begin(),
                                 room.unreadMsgList.end());
        room.unreadMsgList.clear();
        room.id = updatePlayerChatHistory(room);
    }
    answers = room.answerMsgList;
}

bool ChatService::isChatTutorialTarget(const ChatTalkTopItemDTO& item) {
    const PlayerEntity& current = player();
    // During the tutorial only the long talk with the current character may be opened. The type
    // comes from the list entry, so that entry must have been updated since the talk began.
    return !current.isChatTutorialFinished && item.chatTalkType == kChatTalkTypeLong &&
           item.charaId == current.charaId;
}

bool ChatService::canOpenTalkTopItem(const ChatTalkTopItemDTO& item) {
    return player().isChatTutorialFinished || isChatTutorialTarget(item);
}

bool ChatService::canChangeChatTab() {
    return player().isChatTutorialFinished;
}

bool ChatService::canAddLovePt(const ChatTalkTopItemDTO& item) {
    if (item.itemType != kTopItemChara) {
        return false;
    }
    // The current character can gain love points even between talks. Another one can do so only
    // while a long talk with him is unfinished.
    if (item.charaId == player().charaId) {
        return true;
    }
    auto list = findChatRoomHistory(item);
    return list != roomLists.end() && list->back().chatTalkType == kChatTalkTypeLong &&
           !list->back().isTalkCompleted;
}

float ChatService::getLoveChanceGuagePercent(const ChatTalkTopItemDTO& item) {
    // Characters that can't gain points show an empty gauge, whatever value is stored for them.
    return canAddLovePt(item) ? game()->getPlayerCharaInfo(item.charaId).loveChanceGuage : 0.0f;
}

int64_t ChatService::getLoveChancePt() {
    ChatLongEntity timing;
    getChatLongDataById(player().charaId, GameData::getStageGroupFromStageId(player().stageId), timing);
    // Without a timing row for the character and stage group a love chance is worth nothing.
    return timing.chatLongId == -1 ? 0 : timing.loveChanceGetPt;
}

// ---------------------------------------------------------------------------------------------------------
// Lists, time line and text conversion

const std::vector<ChatTalkTopItemDTO>& ChatService::getTalkTopItemList() {
    return getSortedTalkTopItemList(true, false);
}

const std::vector<ChatTalkTopItemDTO>& ChatService::getFriendsItemList() {
    return getSortedTalkTopItemList(false, true);
}

const std::vector<ChatTalkTopItemDTO>& ChatService::getSortedTalkTopItemList(bool byLastMsg, bool withPR) {
    // Both public lists are built in this one member, so a reference from getTalkTopItemList
    // changes its content when getFriendsItemList is called, and the other way round.
    sortedTalkTopItemList.clear();
    if (byLastMsg) {
        updateTalkTopItemList();
    } else {
        // Only sorts the entries. Filling them is the work of updateTalkTopItemList, which has to
        // have run before.
        sortTalkTopItemListOrderById();
    }
    const ChatSettingEntity& setting = ChatSettingDAO::getInstance()->getEntity();
    const long n = static_cast<long>(talkTopItemList.size());
    // -1 matches no index, so a hidden slot needs no further test. In a list of three or fewer
    // entries a drawn slot may also lie past the end and then doesn't appear.
    const long infeedAt = setting.talk_infeed_visible ? drawInt(2, 4) : -1;
    long prAt = -1;
    // The promotion needs a place apart from the in-feed slot within [1, n - 2]; a shorter list has none.
    if (setting.talk_pr_visible && withPR && n - 2 >= 1 && !(n - 2 == 1 && infeedAt == 1)) {
        // Drawn again until the two slots differ. With n = 4 the range is 1 to 2; if the in-feed
        // slot is 2, the promotion ends up at 1. The condition above keeps this loop from running
        // without a way out.
        do {
            prAt = drawInt(1, n - 2);
        } while (prAt == infeedAt);
    }
    // Slots count talk entries, not lines of the result. With the promotion at 1 and the in-feed
    // at 3 the order is entry 0, promotion, entries 1 and 2, in-feed, entry 3.
    for (long i = 0; i < n; ++i) {
        if (i == prAt) {
            ChatTalkTopItemDTO pr;
            getChatTalkTopPRItemDTO(pr);
            // Without a link there is nothing to open, so the slot is dropped; this also covers an
            // empty promotion table.
            if (!pr.linkUrl.empty()) {
                sortedTalkTopItemList.push_back(std::move(pr));
            }
        }
        if (i == infeedAt) {
            ChatTalkTopItemDTO infeed;
            getChatTalkTopInfeedItemDTO(infeed);
            sortedTalkTopItemList.push_back(std::move(infeed));
        }
        sortedTalkTopItemList.push_back(talkTopItemList[i]);
    }
    return sortedTalkTopItemList;
}

void ChatService::initTalkTopItemList(std::vector<ChatTalkTopItemDTO>& list) {
    list.clear();
    for (const CharaDTO& chara : allCharas()) {
        ChatTalkTopItemDTO item;
        item.itemType = kTopItemChara;
        // Only the fixed master data is set here; type, preview, time and unread count come from
        // the rooms in updateTalkTopItemList.
        item.chatTalkType = kChatTalkTypeNone;
        item.charaId = chara.charaId;
        item.name = chara.chatName;
        item.thumbnail = chara.image_chat_thumbnail;
        item.friendNameSub = chara.friend_name_sub;
        item.friendPhrase = chara.friend_phrase;
        item.friendLikeMsg = chara.friend_like_msg;
        item.friendLikeCancelMsg = chara.friend_like_cancel_msg;
        item.friendLikeRunMsg = chara.friend_like_run_msg;
        item.friendsPic = chara.image_friends_pic;
        list.push_back(std::move(item));
    }
}

void ChatService::updateTalkTopItemList() {
    // The entries are created once. After that only the fields that follow the rooms change, and
    // the order.
    if (talkTopItemList.empty()) {
        initTalkTopItemList(talkTopItemList);
    }
    for (ChatTalkTopItemDTO& item : talkTopItemList) {
        auto list = findChatRoomHistory(item);
        // A character without a room keeps the entry as it is.
        if (list == roomLists.end()) {
            continue;
        }
        const ChatRoomDTO& live = list->back();
        item.unreadCount = static_cast<int>(live.unreadMsgList.size());
        // With nothing unread the preview is the last shown message, and the entry may be marked
        // as waiting for an answer. Unread messages take over the preview and hide that mark until
        // they are read.
        if (item.unreadCount == 0) {
            if (!live.shownMsgList.empty()) {
                item.msg = live.shownMsgList.back().msg;
                item.lastMsgAt = live.shownMsgList.back().lastMsgAt;
                item.chatTalkType = live.chatTalkType;
            }
            item.isWaitingAnswer = !live.answerMsgList.empty();
        } else {
            item.msg = live.unreadMsgList.back().msg;
            item.lastMsgAt = live.unreadMsgList.back().lastMsgAt;
            item.chatTalkType = live.chatTalkType;
            item.isWaitingAnswer = false;
        }
    }
    sortTalkTopItemListOrderByLastMsgAt();
}

void ChatService::sortTalkTopItemListOrderByLastMsgAt() {
    std::sort(
        talkTopItemList.begin(), talkTopItemList.end(),
        [](const ChatTalkTopItemDTO& a, const ChatTalkTopItemDTO& b) { return a.lastMsgAt > b.lastMsgAt; });
}

void ChatService::sortTalkTopItemListOrderById() {
    std::sort(talkTopItemList.begin(), talkTopItemList.end(),
              [](const ChatTalkTopItemDTO& a, const ChatTalkTopItemDTO& b) {
                  if (a.charaId != b.charaId) {
                      return a.charaId < b.charaId;
                  }
                  // For the same id the character comes before the group. Two entries of the same
                  // kind compare as equal, which the sort needs for a valid order.
                  return a.itemType == kTopItemChara && b.itemType == kTopItemGroup;
              });
}

void ChatService::getChatTalkTopPRItemDTO(ChatTalkTopItemDTO& out) {
    // A copy, because shuffling must not touch the DAO's own rows.
    std::vector<ChatPREntity> rows = ChatPRDAO::getInstance()->getAllEntityDataList(false);
    if (rows.empty()) {
        // Leaves linkUrl empty, by which the caller knows that there is no promotion.
        return;
    }
    // One generator for the process, never reseeded: the order of promotions repeats from every start.
    static std::mt19937 shuffleGenerator;
    std::shuffle(rows.begin(), rows.end(), shuffleGenerator);
    const ChatPREntity& row = rows.front();
    out.itemType = kTopItemPR;
    out.name = row.chatName;
    out.thumbnail = row.image_chat_thumbnail;
    out.msg = row.talk_msg;
    out.linkUrl = row.url_android;
    out.lastMsgAt = 0;
}

void ChatService::getChatTalkTopInfeedItemDTO(ChatTalkTopItemDTO& out) {
    // Just a typed placeholder with empty texts; it marks the place of the in-feed in the list.
    out.itemType = kTopItemInfeed;
    out.name.clear();
    out.thumbnail.clear();
    out.msg.clear();
    out.lastMsgAt = 0;
}

void ChatService::createTimeLineCache() {
    std::vector<PlayerChatTLHistoryEntity> rows;
    // The rest of this class treats the end of timeLineCache as the newest post, so the rows are
    // added in the order in which they are read.
    PlayerChatTLHistoryDAO::getInstance()->getALLEntityDataList(rows, kTimeLineCacheRead);
    for (const PlayerChatTLHistoryEntity& row : rows) {
        ChatTimeLineEntity post;
        ChatTimeLineDAO::getInstance()->getEntityDataById(row.chatTimeLineId, post, false);
        // A post that is gone from the master table or no longer unlocked is left out of the
        // cache, while its history row stays.
        if (post.chatTimeLineId == -1 || !unlockedNow(post)) {
            continue;
        }
        const CharaDTO chara = charaOf(post.charaId);
        ChatTimeLineItemDTO item;
        item.id = row.id;
        item.isAd = false;
        item.chatTimeLineId = post.chatTimeLineId;
        item.msgAt = row.msgAt;
        item.charaId = post.charaId;
        item.msg = post.msg;
        item.image = post.image;
        item.name = chara.chatName;
        item.thumbnail = chara.image_chat_thumbnail;
        timeLineCache.push_back(std::move(item));
    }
}

void ChatService::addNewTimeLine() {
    // Pointers into the DAO's list spare copying the posts; they are used only within this call.
    std::vector<const ChatTimeLineEntity*> candidates;
    for (const ChatTimeLineEntity& post : ChatTimeLineDAO::getInstance()->getAllEntityDataList(false)) {
        if (unlockedNow(post)) {
            candidates.push_back(&post);
        }
    }
    if (candidates.empty()) {
        return;
    }
    std::vector<int> recent;
    // Collects the ids of up to five newest entries, from the end of the cache.
    for (auto it = timeLineCache.rbegin(); it != timeLineCache.rend() && recent.size() < kTimeLineRecent;
         ++it) {
        recent.push_back(it->chatTimeLineId);
    }
    std::vector<const ChatTimeLineEntity*> fresh;
    for (const ChatTimeLineEntity* post : candidates) {
        if (std::find(recent.begin(), recent.end(), post->chatTimeLineId) == recent.end()) {
            fresh.push_back(post);
        }
    }
    if (fresh.empty()) {
        // When all candidates were shown recently, a repeat is better than no post.
        fresh = candidates;
    }
    std::vector<float> weights;
    for (const ChatTimeLineEntity* post : fresh) {
        weights.push_back(post->rarity);
    }
    const int picked = drawWeightedIndex(weights);
    if (picked < 0) {
        return;
    }
    const ChatTimeLineEntity& post = *fresh[picked];
    const CharaDTO chara = charaOf(post.charaId);
    ChatTimeLineItemDTO item;
    // -1 stands for an entry without a row; the id from the save replaces it before the post
    // enters the cache.
    item.id = -1;
    item.isAd = false;
    item.chatTimeLineId = post.chatTimeLineId;
    item.msgAt = KVUtil::TimeUtil::getNow();
    item.charaId = post.charaId;
    item.msg = post.msg;
    item.image = post.image;
    item.name = chara.chatName;
    item.thumbnail = chara.image_chat_thumbnail;
    item.id = updatePlayerChatHistoryTL(item, false);
    timeLineCache.push_back(std::move(item));
}

void ChatService::monitoringAddNewTimeLine(long now) {
    // The first post counts from the choice of the first character, later ones from the newest
    // post. A 0 means that no character was chosen yet.
    const long last = timeLineCache.empty() ? player().firstCharaSelectedAt : timeLineCache.back().msgAt;
    if (last == 0) {
        return;
    }
    const ChatSettingEntity& setting = ChatSettingDAO::getInstance()->getEntity();
    // With a minimum of 600 and a maximum of 300, no post comes before 600 seconds and any draw
    // allows one from 900 on: the maximum is added to the minimum and isn't a limit by itself.
    if (now < last + setting.tl_interval_min_sec) {
        return;
    }
    // As the long talks do: an extra pause drawn again on every tick, added to the minimum.
    if (now < last + setting.tl_interval_min_sec + drawInt(0, setting.tl_interval_max_sec)) {
        return;
    }
    addNewTimeLine();
}

int64_t ChatService::updatePlayerChatHistoryTL(const ChatTimeLineItemDTO& item, bool) {
    PlayerChatTLHistoryEntity row;
    row.id = item.id;
    row.chatTimeLineId = item.chatTimeLineId;
    row.msgAt = static_cast<int32_t>(item.msgAt);
    return PlayerChatTLHistoryDAO::getInstance()->updateData(row);
}

void ChatService::getTimeLineHistoryForDisplay(std::vector<ChatTimeLineItemDTO>& out) {
    out.clear();
    // Counted before the loop, since addNewTimeLine changes the size. One cached post leads to two
    // calls; a call that finds no candidate adds nothing.
    const size_t missing = timeLineCache.size() < kTimeLineLeast ? kTimeLineLeast - timeLineCache.size() : 0;
    for (size_t i = 0; i < missing; ++i) {
        addNewTimeLine();
    }
    ChatTimeLineItemDTO ad;
    ad.isAd = true;
    ad.id = -1;
    ad.name = kTimeLineAdTitle;
    ad.thumbnail = kTimeLineAdThumbnail;
    // With no posts the ad stands alone and takes the present time, having no post to borrow one
    // from.
    if (timeLineCache.empty()) {
        ad.msgAt = KVUtil::TimeUtil::getNow();
        out.push_back(ad);
        return;
    }
    int posts = 0;
    // Newest first. The ad follows the first post with the same time, and only posts count towards
    // the limit, so a full list has 31 entries.
    for (auto it = timeLineCache.rbegin(); it != timeLineCache.rend() && posts < kTimeLineShown;
         ++it, ++posts) {
        out.push_back(*it);
        if (posts == 0) {
            ad.msgAt = it->msgAt;
            out.push_back(ad);
        }
    }
}

const std::vector<ChatOtherItemDTO>& ChatService::getOtherItemList() {
    otherItemList.clear();
    std::vector<InformationEntity> notices;
    game()->getInformationList(notices, false);
    for (const InformationEntity& notice : notices) {
        ChatOtherItemDTO item;
        // Copies the notice's fields into the base part of the item; isUnread is the only field
        // the item adds.
        static_cast<InformationEntity&>(item) = notice;
        item.isUnread = !PlayerInformationDAO::getInstance()->hasRecord(notice.id);
        otherItemList.push_back(std::move(item));
    }
    return otherItemList;
}

int ChatService::getUnReadChatOtherCount() {
    int count = 0;
    // Counting rebuilds otherItemList, so references to single items taken earlier must not be
    // used afterwards.
    for (const ChatOtherItemDTO& item : getOtherItemList()) {
        count += item.isUnread ? 1 : 0;
    }
    return count;
}

void ChatService::setAlreadyReadChatOtherItem(const ChatOtherItemDTO& item) {
    // Only the stored state changes here. The cached items keep their mark until getOtherItemList
    // is called again.
    game()->updateToAlreadyReadInformation(item.id);
}

void ChatService::convertChatMsgForDisplay(std::string& text) {
    if (text.empty()) {
        return;
    }
    const std::string name = game()->getUserName();
    // The placeholder may be written in half-width or full-width letters, and both become the
    // player's name.
    text = KVUtil::StringUtil::replaceWord(text, "#name", name);
    text = KVUtil::StringUtil::replaceWord(text, "＃ｎａｍｅ", name);
    // Master texts hold a line break as two characters, a backslash or a yen sign followed by n.
    // Both forms become a real break.
    text = KVUtil::StringUtil::replaceWord(text, "\\n", "\n");
    text = KVUtil::StringUtil::replaceWord(text, "¥n", "\n");
    // Codes such as E001 are replaced wherever they stand in the text, with no need for spaces
    // around them.
    for (const auto& [code, emoji] : emojiMap) {
        text = KVUtil::StringUtil::replaceWord(text, code, emoji);
    }
}

void ChatService::initEmojiMap() {
    static const char* const kEmoji[] = {"😂", "😃", "😅", "😆", "😉", "😊", "😥", "😔", "😘", "😠", "😢", "😫",
                                         "😳", "😷", "✨", "🌹", "🍒", "🍓", "🍰", "🎀", "🎉", "🎶", "🐾", "👑",
                                         "💄", "💕", "💖", "💡", "💢", "💣", "💤", "💦", "💧", "💨", "💮"};
    emojiMap.clear();
    for (size_t i = 0; i < sizeof(kEmoji) / sizeof(kEmoji[0]); ++i) {
        char code[8];
        // The code is the position plus one, with three digits: the first emoji is E001, the
        // thirteenth E013 and the last E035. Inserting an entry in the middle would change the
        // meaning of the codes behind it, so new ones belong at the end.
        std::snprintf(code, sizeof(code), "E%03zu", i + 1);
        emojiMap[code] = kEmoji[i];
    }
}

// ---------------------------------------------------------------------------------------------------------
// Notifications on leaving the app

void ChatService::registerChatMsgRcvNotification(long now) {
    // The offline test also makes sure that there is game data for the calls below.
    if (isOffline() || player().firstCharaSelectedAt == 0) {
        return;
    }
    // Passed by reference through the helpers, so the messages of all rooms share one running
    // number.
    int id = kFirstNotificationId;
    // By index: planning a talk in advance appends to a list.
    for (size_t i = 0; i < roomLists.size(); ++i) {
        if (roomLists[i].empty() || roomLists[i].back().chatTalkType != kChatTalkTypeLong) {
            continue;
        }
        ChatRoomDTO& room = roomLists[i].back();
        // Three cases: messages are still on their way, the player owes an answer, or the talk is
        // finished and the next one can be planned.
        if (!room.isTalkCompleted && room.answerMsgList.empty()) {
            walkReservedForNotification(room, now, id);
        } else if (!room.isTalkCompleted) {
            const ChatRoomMsgItemDTO* last = nullptr;
            if (!room.unreadMsgList.empty()) {
                last = &room.unreadMsgList.back();
            } else if (!room.shownMsgList.empty()) {
                last = &room.shownMsgList.back();
            }
            // A reminder that was already sent isn't followed by a second one.
            if (last && last->msgItemType != kMsgIgnore) {
                planIgnoreNotification(room, last->lastMsgAt, now, id);
            }
        } else if (room.charaId == player().charaId) {
            if (room.shownMsgList.empty()) {
                continue;
            }
            ChatLongEntity timing;
            getChatLongDataById(room.charaId, room.stageGroup, timing);
            if (timing.chatLongId == -1) {
                continue;
            }
            // The same waiting rule as in monitoringAddNewLongChat, but drawn once, because a
            // notification needs a fixed time.
            const long start = room.shownMsgList.back().lastMsgAt + timing.disableChatTime_sec +
                               drawInt(0, timing.maxWaitChatTime_sec);
            const StageGroup group = room.stageGroup;
            addNewChatTalk(room.charaId, kChatTalkTypeLong, group, start, 0);
            // Fetched anew, since adding a talk may have moved the rooms and left the old
            // reference dangling.
            ChatRoomDTO& live = roomLists[i].back();
            // Saved at once because the app may be closed next. At the next start
            // removeReservedChatMsg deletes this talk again if none of its messages has arrived by
            // then.
            live.id = updatePlayerChatHistory(live);
            walkReservedForNotification(live, now, id);
        }
    }
}

void ChatService::walkReservedForNotification(ChatRoomDTO& room, long now, int& id) {
    // Arrival time of the message before, from which the silence at the player's turn is counted;
    // 0 while there is none.
    long prev = 0;
    for (size_t i = 0; i < room.reservedMsgList.size(); ++i) {
        const ChatRoomMsgItemDTO& message = room.reservedMsgList[i];
        if (isAnswerType(message.msgItemType)) {
            // A turn that comes first has no planned arrival before it: the silence counts from the last
            // message that arrived, or no ignore is planned at all.
            if (prev == 0) {
                if (!room.unreadMsgList.empty()) {
                    prev = room.unreadMsgList.back().lastMsgAt;
                } else if (!room.shownMsgList.empty()) {
                    prev = room.shownMsgList.back().lastMsgAt;
                }
            }
            if (prev != 0) {
                // This call may insert into reservedMsgList, which is being walked here. The
                // return right after it keeps message and the loop from touching moved elements.
                planIgnoreNotification(room, prev, now, id);
            }
            return;
        }
        // An undated message waits for an answer, so neither it nor anything after it can be
        // announced.
        if (message.lastMsgAt == 0) {
            return;
        }
        scheduleNotification(message, now, id);
        prev = message.lastMsgAt;
    }
}

void ChatService::planIgnoreNotification(ChatRoomDTO& room, long base, long now, int& id) {
    ChatLongEntity timing;
    getChatLongDataById(room.charaId, room.stageGroup, timing);
    if (timing.chatLongId == -1) {
        return;
    }
    std::vector<ChatRoomMsgItemDTO> ignore;
    // The silence starts at base: with 10000 and 30 minutes the reminder is dated 11800.
    setIgnoreMsgList(room.charaId, room.routeGId, base + timing.waitToIgnoreMsg_min * 60, ignore);
    if (ignore.empty()) {
        return;
    }
    auto turn = std::find_if(room.reservedMsgList.begin(), room.reservedMsgList.end(),
                             [](const ChatRoomMsgItemDTO& m) { return isAnswerType(m.msgItemType); });
    // The reminder is placed before the coming turn, so it is in the history when its notification
    // appears. If the turn is already in answerMsgList, only the notification is planned, and the
    // monitor creates the message when it is due.
    if (turn != room.reservedMsgList.end()) {
        room.reservedMsgList.insert(turn, ignore.front());
    }
    room.id = updatePlayerChatHistory(room);
    scheduleNotification(ignore.front(), now, id);
}

void ChatService::scheduleNotification(const ChatRoomMsgItemDTO& message, long now, int& id) {
    // The bridge gets a delay in seconds from now, not a clock time.
    const float delay = static_cast<float>(message.lastMsgAt - now);
    std::string text;
    switch (message.msgItemType) {
    case kMsgCharaStamp:
    case kMsgAnswerStamp:
    case kMsgPresent:
    case kMsgPresentStamp:
        // These texts are complete sentences already; a character's stamp text even begins with
        // his name.
        text = message.msg;
        break;
    default:
        // Words are shown as "name:text" and need the conversion, or the player would see name
        // placeholders and emoji codes in the notification.
        text = message.charaName + ":" + message.msg;
        convertChatMsgForDisplay(text);
        break;
    }
    NativeExt::NotificationNativeBridge::registerNotificationOnce(delay, text.c_str(), id);
    // Each notification gets its own id within the run.
    ++id;
}
