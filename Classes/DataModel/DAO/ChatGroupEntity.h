/*
 * Plain record of one chat group, filled by ChatGroupDAO; chatGroupId is -1 until then.
 */
#pragma once

#include "DataModel/DAO/CommonUnlockEntity.h"

#include <cstdint>
#include <string>

// One row of "chatGroup".
struct ChatGroupEntity : CommonUnlockEntity {
    int32_t chatGroupId = -1;
    std::string name;
    std::string member;
    std::string thumbnail;
};
