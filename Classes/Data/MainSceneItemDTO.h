#pragma once

#include "Data/MainSceneItemData.h"

// One item of the home screen list.
struct MainSceneItemDTO {
    int tag = -1; // node tag of a placed item; -1 until it is placed
    MainSceneItemData::kType type = MainSceneItemData::kTypeNormal;
    int rId = 0;
    int itemId = 0; // row of the item master
    float x = 0.0f; // position on the home field, design units
    float y = 0.0f;
    int ZOrder = 0;

    bool operator==(const MainSceneItemDTO& o) const {
        return tag == o.tag && type == o.type && rId == o.rId && itemId == o.itemId && x == o.x && y == o.y &&
               ZOrder == o.ZOrder;
    }
};
