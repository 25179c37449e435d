#pragma once

#include "Data/StageGroup.h"
#include "DataModel/DAO/CharaDTO.h"
#include "DataModel/DAO/ChatLongEntity.h"
#include "DataModel/DAO/ChatTalkDetailEntity.h"
#include "DataModel/DAO/ChatTalkEntity.h"
#include "Service/ChatOtherItemDTO.h"
#include "Service/ChatRoomAnswerResult.h"
#include "Service/ChatRoomMsgItemDTO.h"
#include "Service/ChatTalkTopItemDTO.h"
#include "Service/ChatTalkType.h"
#include "Service/ChatTimeLineItemDTO.h"
#include "engine/Ref.h"

#include <picojson.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The messenger model. The characters write on their own schedule: the service plans whole chat talks
// from the chat masters, reveals their messages as their times come, waits for the player's answers, sends
// an ignore message after a long silence and starts the next talk when one has ended. The chat screens
// only show what it holds and hand the answers back. Engine thread only; every time is the game clock.
class ChatService : public engine::Ref {
public:
    // One room: one talk with one character, one row of the chat history table.
    struct ChatRoomDTO {
        int64_t id = -1; // history row; -1 until first saved
        int charaId = -1;
        ChatTalkType chatTalkType = kChatTalkTypeLong;
        StageGroup stageGroup = kStageGroupNone;
        bool isGroupChat = false;
        bool isTalkCompleted = false;
        int routeGId = 0;
        // A message is in exactly one list: reserved -> unread -> shown for the character's messages,
        // reserved -> answer -> shown for the player's.
        std::vector<ChatRoomMsgItemDTO> shownMsgList;
        std::vector<ChatRoomMsgItemDTO> unreadMsgList;
        std::vector<ChatRoomMsgItemDTO> answerMsgList;
        std::vector<ChatRoomMsgItemDTO> reservedMsgList;
    };

    // What an answer did, for the chat screen.
    struct ChatRoomAnswerResultDTO {
        float loveChanceGuage = 0; // after the answer; exactly 100 when a love chance was won
        ChatRoomAnswerResult result = kChatRoomAnswerResultNone;
        std::vector<ChatRoomMsgItemDTO> answerMsgList;
        std::vector<ChatRoomMsgItemDTO> presentMsgList;
    };

    // Turns one detail line into up to four messages; the flags are the parts still to be emitted.
    struct MsgListItemInitInfo {
        ChatTalkType chatTalkType = kChatTalkTypeLong;
        CharaDTO chara;
        ChatTalkDetailEntity detail;
        std::vector<int> myStampIds;
        bool hasWord = false;
        bool hasHisStamp = false;
        bool hasChoices = false;
        bool hasMyStamps = false;
    };

    typedef std::vector<std::vector<ChatRoomDTO>> RoomLists;

    // The key of the one-second monitor on the engine scheduler.
    static constexpr const char* kMonitorKey = "ChatService::monitoringTimer";

    // Created on first use (with its caches and its monitor timer) and never destroyed.
    static ChatService* getInstance();
    ~ChatService() override;

    // The one-second monitor; the argument is ignored.
    virtual void monitoringTimer(float dt);
    // The next talk of the character, or a default record (chatTalkId -1) when there is none.
    virtual ChatTalkEntity getNextTalkEntity(int charaId, ChatTalkType type, StageGroup group,
                                             const std::vector<int>& usedRouteGIds);

    // --- rooms and the monitor
    void changePlayChara(int charaId, StageGroup group);
    void removeReservedChatMsg();
    void addNewChatTalk(int charaId, ChatTalkType type, StageGroup group, long startAt, int routeGId);
    RoomLists::iterator findChatRoomHistory(const ChatTalkTopItemDTO& item);
    const std::vector<ChatRoomDTO>& getChatRoomHistory(const ChatTalkTopItemDTO& item);
    std::vector<int> getRouteGIdListByTalkTopItem(const ChatTalkTopItemDTO& item);
    int getUnReadChatMsgTotalCount();
    void getChatLongDataById(int charaId, StageGroup group, ChatLongEntity& out);
    void dispatchEvent(const std::string& name);
    const RoomLists& getRoomLists() const { return roomLists; }

    void monitoringAddNewLongChat(int charaId, StageGroup group, long now);
    void monitoringAddNewShortChat(int currentCharaId, StageGroup group, long now);
    // Whether any room changed.
    bool monitoringChatRoomMsg(long now);
    bool isDisplayIgnoreMsg(const ChatRoomDTO& room, long now);
    void setIgnoreMsgList(int charaId, int routeGId, long at, std::vector<ChatRoomMsgItemDTO>& out);

    // --- talk planning and message building
    void getNextTalkEntityCandidateList(int charaId, ChatTalkType type, StageGroup group,
                                        std::vector<ChatTalkEntity>& out);
    ChatTalkEntity getNextTalkEntityByRarity(const std::vector<ChatTalkEntity>& list);
    void getTalkMsgDetail(ChatTalkType type, int routeGId, std::vector<ChatTalkDetailEntity>& out);
    void setNewTalkMsgList(ChatTalkType type, const std::vector<ChatTalkDetailEntity>& lines,
                           ChatRoomDTO& room, long startAt);
    void convertTalkDetailEntityToMsgInitInfo(const ChatTalkDetailEntity& line, MsgListItemInitInfo& info);
    void initChatRoomMsgItemDTO(MsgListItemInitInfo& info, ChatRoomMsgItemDTO& message, bool isNew);
    void updateMonitoringLastMsgAt(ChatRoomDTO& room, long t);

    // --- history JSON and room cache
    void setChatTalMsgItemJsonObject(const std::vector<ChatRoomMsgItemDTO>& list, bool isDisplayed,
                                     bool keepResult, std::vector<picojson::value>& array);
    std::string serializeChatRoomMsg(const ChatRoomDTO& room);
    int64_t updatePlayerChatHistory(const ChatRoomDTO& room);
    void parseChatRoomMsg(const std::string& json, ChatRoomDTO& room);
    void createChatRoomCache();

    // --- answers, love gauge and presents
    void setRoomAnswerResult(const ChatTalkTopItemDTO& item, int index, ChatRoomAnswerResultDTO& out);
    void setPresentMsgList(int charaId, int routeGId, long at, bool forScreen,
                           std::vector<ChatRoomMsgItemDTO>& out);
    void getRoomMsgHistoryForDisplay(const ChatTalkTopItemDTO& item, std::vector<ChatRoomMsgItemDTO>& shown,
                                     std::vector<ChatRoomMsgItemDTO>& answers);
    void getRoomMsgHistoryForDisplayWait(const ChatTalkTopItemDTO& item,
                                         std::vector<ChatRoomMsgItemDTO>& newMsgs,
                                         std::vector<ChatRoomMsgItemDTO>& answers);
    bool canAddLovePt(const ChatTalkTopItemDTO& item);
    float getLoveChanceGuagePercent(const ChatTalkTopItemDTO& item);
    int64_t getLoveChancePt();

    // --- lists, time line and text conversion
    const std::vector<ChatTalkTopItemDTO>& getTalkTopItemList();
    const std::vector<ChatTalkTopItemDTO>& getFriendsItemList();
    const std::vector<ChatTalkTopItemDTO>& getSortedTalkTopItemList(bool byLastMsg, bool withPR);
    void updateTalkTopItemList();
    void initTalkTopItemList(std::vector<ChatTalkTopItemDTO>& list);
    void sortTalkTopItemListOrderByLastMsgAt();
    void sortTalkTopItemListOrderById();
    void getChatTalkTopPRItemDTO(ChatTalkTopItemDTO& out);
    void getChatTalkTopInfeedItemDTO(ChatTalkTopItemDTO& out);

    void getTimeLineHistoryForDisplay(std::vector<ChatTimeLineItemDTO>& out);
    void createTimeLineCache();
    void addNewTimeLine();
    void monitoringAddNewTimeLine(long now);
    int64_t updatePlayerChatHistoryTL(const ChatTimeLineItemDTO& item, bool flag);
    const std::vector<ChatTimeLineItemDTO>& getTimeLineCache() const { return timeLineCache; }

    const std::vector<ChatOtherItemDTO>& getOtherItemList();
    int getUnReadChatOtherCount();
    // The one Talk-list entry that the chat tutorial lets the player open: the chosen character's long
    // talk, until the tutorial is finished.
    bool isChatTutorialTarget(const ChatTalkTopItemDTO& item);
    // Whether a tap on the Talk-list entry opens its room: any entry once the chat tutorial is finished,
    // only the tutorial's entry before.
    bool canOpenTalkTopItem(const ChatTalkTopItemDTO& item);
    // The tutorial keeps the top page on the Talk tab.
    bool canChangeChatTab();
    void setAlreadyReadChatOtherItem(const ChatOtherItemDTO& item);

    void convertChatMsgForDisplay(std::string& text);
    void initEmojiMap();

    // --- notifications on leaving the app
    void registerChatMsgRcvNotification(long now);

    // Set by the chat and home screens while they are shown; called inside the tick when rooms changed.
    std::function<void()> newMsgCallback;
    // Kept for the screens' interface; the model never calls it.
    std::function<void()> newMsgSubCallback;

    // The title of the time line's ad post.
    static constexpr const char* kTimeLineAdTitle = "PR";
    static constexpr const char* kTimeLineAdThumbnail = "chat_tmb_ad.png";

protected:
    ChatService();
    void createCache();

    static ChatService* m_mySingleton;

private:
    // Appends one planned message of the working record's line.
    void addPlannedMessage(MsgListItemInitInfo& info, int msgItemType, ChatRoomDTO& room);
    // Notifications: schedules a message; plans the ignore message a silence would bring.
    void scheduleNotification(const ChatRoomMsgItemDTO& message, long now, int& id);
    void planIgnoreNotification(ChatRoomDTO& room, long base, long now, int& id);
    void walkReservedForNotification(ChatRoomDTO& room, long now, int& id);

    const std::vector<ChatRoomDTO> emptyRoomList;
    RoomLists roomLists;
    std::vector<ChatTalkTopItemDTO> sortedTalkTopItemList;
    std::vector<ChatTalkTopItemDTO> talkTopItemList;
    std::vector<ChatOtherItemDTO> otherItemList;
    std::vector<ChatTimeLineItemDTO> timeLineCache; // oldest first
    std::map<std::string, std::string> emojiMap;
};
