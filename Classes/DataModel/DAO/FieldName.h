#pragma once

#include <string>
#include <vector>

// A column list written once as one comma-separated text ("id, name,"). Every list ends with a comma, so
// the empty piece after it is kept as the last entry; table classes address columns by index and never
// use that last entry.
struct __FieldName {
    explicit __FieldName(const std::string& text);

    const std::string& operator[](size_t index) const { return names[index]; }
    size_t size() const { return names.size(); }

    std::vector<std::string> names;
};

// The column lists of the word and player tables.
extern const __FieldName kFieldWordMessage;
extern const __FieldName kFieldWordItem;
extern const __FieldName kFieldWordChara;
extern const __FieldName kFieldWordCharaMsg; // word_chara_tap_msg, word_chara_stroke_msg, word_chara_care_msg
extern const __FieldName kFieldWordNameList; // word_chara_chat_ignore_msg, word_blockedUserName
extern const __FieldName kFieldPlayerSetting;
extern const __FieldName kFieldPlayer;
extern const __FieldName kFieldPlayerChara;
extern const __FieldName kFieldPlayerItem;
extern const __FieldName kFieldPlayerTalk;
extern const __FieldName kFieldPlayerInformation;
extern const __FieldName kFieldPlayerStory;
extern const __FieldName kFieldPlayerChatHistory;
extern const __FieldName kFieldPlayerChatTLHistory;
