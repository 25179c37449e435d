#include "Service/ChatService.h"

#include <new>

ChatService* ChatService::m_mySingleton = nullptr;

ChatService* ChatService::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new (std::nothrow) ChatService();
    }
    return m_mySingleton;
}

void ChatService::changePlayChara(int, StageGroup) {
    // The chat model plans the character's first long talk here once it exists.
}
