#pragma once

#include "Data/StageGroup.h"

// The messenger model. Only the entry that the stage machine calls is here so far.
class ChatService {
public:
    static ChatService* getInstance();
    virtual ~ChatService() = default;

    // The player starts or resumes a stage with this character.
    void changePlayChara(int charaId, StageGroup group);

private:
    ChatService() = default;

    static ChatService* m_mySingleton;
};
