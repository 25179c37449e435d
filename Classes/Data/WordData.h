#pragma once

#include "Data/StageGroup.h"
#include "Data/WordCharaWordEntity.h"

#include <string>
#include <vector>

class sqliteDAO;

// Every message text of the game. Codes 0 to 24 and the character word lists are master data read through
// the generic word-table handles; codes 25 to 29 are needed before any master data exists and come from
// the app's property-list asset. Nothing is cached.
class WordData {
public:
    enum kWord : int {
        kWordHttpError = 25,
        kWordMasterOld = 26,
        kWordSuggestUpdate = 27,
        kWordMustUpdate = 28,
        kWordEnforceUpdate = 29,
    };

    enum kCharaWord : int {
        kCharaWordTap = 0,
        kCharaWordStroke = 1,
        kCharaWordCare = 2,
        kCharaWordChatIgnore = 3,
    };

    static WordData* getInstance();
    WordData* init() { return this; }

    virtual ~WordData();

    virtual sqliteDAO* getMsgDAO() const { return msgDAO_; }
    virtual void setMsgDAO(sqliteDAO* dao) { msgDAO_ = dao; }
    virtual sqliteDAO* getItemDAO() const { return itemDAO_; }
    virtual void setItemDAO(sqliteDAO* dao) { itemDAO_ = dao; }
    virtual sqliteDAO* getCharaDAO() const { return charaDAO_; }
    virtual void setCharaDAO(sqliteDAO* dao) { charaDAO_ = dao; }
    virtual sqliteDAO* getWordTapDAO() const { return wordTapDAO_; }
    virtual void setWordTapDAO(sqliteDAO* dao) { wordTapDAO_ = dao; }
    virtual sqliteDAO* getWordStrokeDAO() const { return wordStrokeDAO_; }
    virtual void setWordStrokeDAO(sqliteDAO* dao) { wordStrokeDAO_ = dao; }
    virtual sqliteDAO* getWordCareDAO() const { return wordCareDAO_; }
    virtual void setWordCareDAO(sqliteDAO* dao) { wordCareDAO_ = dao; }
    virtual sqliteDAO* getWordChatIgnoreMsgDAO() const { return wordChatIgnoreMsgDAO_; }
    virtual void setWordChatIgnoreMsgDAO(sqliteDAO* dao) { wordChatIgnoreMsgDAO_ = dao; }
    virtual sqliteDAO* getWordBlockedUserNameDAO() const { return wordBlockedUserNameDAO_; }
    virtual void setWordBlockedUserNameDAO(sqliteDAO* dao) { wordBlockedUserNameDAO_ = dao; }

    // The empty text when the row or a key of the property list is missing.
    std::string getWord(kWord code);
    std::string getChatIgnoreMsgById(int id);
    std::vector<std::string> getCharaWordFeverEnd(int charaId);
    // Appends; out keeps what it held.
    void getBlockedUserNameList(std::vector<std::string>& out);
    // The character's rows of the kind's table for the group, stage group 0 rows included, in table order.
    std::vector<WordCharaWordEntity> getCharaWordEntityListByStageGroup(kCharaWord kind, int charaId,
                                                                        StageGroup group);
    // The same for the route group of the stage.
    std::vector<WordCharaWordEntity> getCharaWordEntityList(kCharaWord kind, int charaId, int stageId);
    std::vector<std::string> getCharaWordList(kCharaWord kind, int charaId, int stageId);

protected:
    WordData();

    static WordData* m_mySingleton;

private:
    sqliteDAO* daoForKind(kCharaWord kind) const;
    std::string getStartupWord(kWord code);

    sqliteDAO* msgDAO_ = nullptr;
    sqliteDAO* itemDAO_ = nullptr;
    sqliteDAO* charaDAO_ = nullptr;
    sqliteDAO* wordTapDAO_ = nullptr;
    sqliteDAO* wordStrokeDAO_ = nullptr;
    sqliteDAO* wordCareDAO_ = nullptr;
    sqliteDAO* wordChatIgnoreMsgDAO_ = nullptr;
    sqliteDAO* wordBlockedUserNameDAO_ = nullptr;
};
