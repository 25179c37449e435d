/*
 * Builds one row of the members list from a copy of the character's data. create constructs the
 * row, build loads the layout and fills in picture and ending marks, and setText finishes with the
 * name and its colour. A missing layout fails the whole row, while a missing child inside it is
 * just skipped.
 */
#include "Element/Album/AlbumMemberListItem.h"

#include "Element/Album/kCharaThemeColors.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Widget.h"

#include <new>

namespace {
// The name of character 6 is too long for one line in any master text.
constexpr const char* kTwoLineName = "ﾃｵ･ﾙｼｪﾙﾀﾞ･\n白樺";
constexpr int kTwoLineNameCharaId = 6;
} // namespace

AlbumMemberListItem* AlbumMemberListItem::create(const AlbumCharaDTO& member) {
    auto* item = new (std::nothrow) AlbumMemberListItem(member);
    if (!item) {
        return nullptr;
    }
    // The row joins the autorelease pool only after build succeeds, so a failed one is deleted
    // directly.
    if (!item->build()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool AlbumMemberListItem::build() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode("csb/lirra/UI/res/diary_staff.csb");
    if (!csbNode) {
        return false;
    }
    addChild(csbNode);
    setContentSize(csbNode->getContentSize());

    if (auto* picture = csbNode->getChildByPath<engine::Sprite>("//chara_tmb_diary")) {
        picture->setTexture("csb/lirra/material/chara_tmb_diary/" + member.chara.image_album_btn);
    }
    const bool love = member.playerChara.isWatchedLoveED;
    const bool friendly = member.playerChara.isWatchedFriendED;
    auto* loveEnd = csbNode->getChildByPath<engine::Widget>("//loveend");
    auto* friendEnd = csbNode->getChildByPath<engine::Widget>("//friendend");
    // For other types an unseen ending keeps its mark on the row, only disabled. With type 1 and
    // neither ending seen, both marks end up hidden.
    if (loveEnd) {
        loveEnd->setEnabled(love);
    }
    if (friendEnd) {
        friendEnd->setEnabled(friendly);
    }
    // A character of type 1 has one ending only: its mark shows once seen.
    if (member.chara.charaType == 1) {
        if (loveEnd) {
            loveEnd->setVisible(love);
        }
        if (friendEnd) {
            friendEnd->setVisible(false);
        }
    }
    setText(csbNode->getChildByPath<engine::Text>("//name"));
    return true;
}

void AlbumMemberListItem::setText(engine::Text* text) {
    if (!text) {
        return;
    }
    const int charaId = member.chara.charaId;
    text->setString(charaId == kTwoLineNameCharaId ? kTwoLineName : member.chara.name);
    // Id 0, negative ids and ids at or past the table's count fall back to black, which also keeps
    // the index inside the table.
    const bool themed = charaId >= 1 && charaId < kCharaThemeColorCount;
    text->setTextColor(themed ? kCharaThemeColors[charaId] : engine::Color3B::black());
}
