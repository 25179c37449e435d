#pragma once

// The seven master-data kinds, one downloaded archive each, in download order after "master".
enum kMasterType {
    kMasterTypeMaster = 0,
    kMasterTypeSetting = 1,
    kMasterTypeWord = 2,
    kMasterTypeTalk = 3,
    kMasterTypeStory = 4,
    kMasterTypeChat = 5,
    kMasterTypeBanner = 6,
};

constexpr int kMasterTypeCount = 7;

// The kind's name in its archive's file name and its stored-version key; null outside 0 to 6.
inline const char* masterTypeName(int kind) {
    static const char* const names[kMasterTypeCount] = {"master", "setting", "word",  "talk",
                                                        "story",  "chat",    "banner"};
    return kind >= 0 && kind < kMasterTypeCount ? names[kind] : nullptr;
}
