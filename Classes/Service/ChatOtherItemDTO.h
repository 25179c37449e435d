#pragma once

#include "DataModel/DAO/InformationEntity.h"

// One notice of the Other tab.
struct ChatOtherItemDTO : InformationEntity {
    bool isUnread = false; // no read record for the notice
};
