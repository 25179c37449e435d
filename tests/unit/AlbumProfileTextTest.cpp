// The profile card's text: which memo lines a member's progress unlocks.

#include "Service/AlbumService.h"

#include <gtest/gtest.h>

namespace {

// Personal data and memo texts are fixed, so the expected cards differ in their memo lines alone.
// cleared holds one entry per route and may be empty.
AlbumCharaDTO member(int charaType, std::vector<StageClearedType> cleared, bool friendEnding) {
    AlbumCharaDTO dto;
    dto.chara.charaId = 2;
    dto.chara.charaType = charaType;
    dto.chara.schoolYear = "2年";
    dto.chara.birthday = "4月1日";
    dto.chara.constellation = "牡羊座";
    dto.chara.bloodType = "A型";
    dto.chara.height = "180cm";
    dto.chara.memo1 = "甘党";
    dto.chara.memo2 = "猫好き";
    dto.chara.memo3 = "泣き虫";
    dto.playerChara.clearedTypes = std::move(cleared);
    dto.playerChara.isWatchedFriendED = friendEnding;
    return dto;
}

// The part of the card that is the same in every case, whatever the progress.
const std::string kHead = "2年\n4月1日 牡羊座\nA型 180cm\n\nメモ\n";

TEST(AlbumProfileText, MemoLinesFollowTheRoutesOrTheFriendEnding) {
    const StageClearedType none = kStageClearedTypeNone, fr = kStageClearedTypeFriend,
                           love = kStageClearedTypeLove;
    struct Case {
        int charaType;
        std::vector<StageClearedType> cleared;
        bool friendEnding;
        const char* memo;
    };
    const Case cases[] = {
        {0, {none, none, none}, true, "①???\n\n②???\n\n③???\n\n"},
        {0, {fr, none, love}, false, "①甘党\n②???\n\n③泣き虫"},
        {0, {love, fr, fr}, false, "①甘党\n②猫好き\n③泣き虫"},
        {0, {}, false, "①???\n\n②???\n\n③???\n\n"}, // a reset record
        {0, {none, none, static_cast<StageClearedType>(7)}, false, "①???\n\n②???\n\n③泣き虫"},
        {1, {love, love, love}, false, "①甘党\n②???\n\n③???\n\n"},
        {1, {}, true, "①甘党\n②猫好き\n③泣き虫"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlbumService::getCharaProfileText(member(c.charaType, c.cleared, c.friendEnding)),
                  kHead + c.memo)
            << c.charaType << " " << c.memo;
    }
}

} // namespace
