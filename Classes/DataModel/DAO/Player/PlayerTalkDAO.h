#pragma once

#include "DataModel/DAO/sqliteDAO.h"

#include <map>

// The quiz result of every talk played: talk id to "answered correctly", kept in memory.
class PlayerTalkDAO : public sqliteDAO {
public:
    static PlayerTalkDAO* getInstance();

    virtual void initParam();

    int createTable();
    void initIds();
    bool hasRecord(int talkId);
    bool isCorrect(int talkId);
    // A talk once answered correctly stays correct.
    void updateData(int talkId, bool correct);

protected:
    PlayerTalkDAO();

    static PlayerTalkDAO* m_mySingleton;

private:
    std::map<int, bool> m_results;
};
