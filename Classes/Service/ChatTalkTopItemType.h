#pragma once

// The kinds of entry of the Friends and Talk lists.
enum ChatTalkTopItemType {
    kTopItemChara = 0,
    kTopItemGroup = 1,
    kTopItemPR = 2,
    kTopItemInfeed = 3,
};
