/*
 * Builds a scrolling page of story rows under a header and decides what a tap on a row does. build
 * puts a list view in place of the layout's placeholder and wraps each row in a touchable widget
 * that reports to onTouchesItem. From there a tap first closes the hint that is open, if there is
 * one, and then showHintAndCB either opens the row's hint or hands its story to the callback. The
 * enabled flag serves as a lock across these animations: it is cleared when a tap is accepted and
 * set again when its outcome is settled.
 */
#include "Element/Album/AlbumStoryList.h"

#include "Element/Album/AlbumStoryListItem.h"
#include "Element/Album/kCharaThemeColors.h"
#include "Utils/KVUtil.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"
#include "engine/Sprite.h"

#include <new>

namespace {
constexpr const char* kRowName = "listItem";
constexpr const char* kMaidenClubName = " maidenclub";
} // namespace

AlbumStoryList* AlbumStoryList::create(const std::vector<AlbumStoryDTO>& stories, const CharaDTO& chara,
                                       bool isLog) {
    auto* list = new (std::nothrow) AlbumStoryList(chara, isLog);
    if (!list) {
        return nullptr;
    }
    // Until autorelease is called this function owns the list alone, so a failed build is undone
    // with a plain delete.
    if (!list->build(stories)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool AlbumStoryList::build(const std::vector<AlbumStoryDTO>& stories) {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode("csb/lirra/UI/res/diary_story_scene.csb");
    if (!csbNode) {
        return false;
    }
    pageSize = csbNode->getContentSize();
    setContentSize(pageSize);
    addChild(csbNode);
    setMaidenClub(csbNode->getChildByName(kMaidenClubName));

    engine::Node* placeholder = csbNode->getChildByName("ListView");
    engine::ListView* view = engine::ListView::create();
    if (!placeholder || !view) {
        return false;
    }
    placeholder->removeAllChildren();
    // The new view takes its size from the placeholder, so this has to be read before the two are
    // swapped.
    view->setContentSize(placeholder->getContentSize());
    view->setAnchorPoint(engine::Vec2(0, 0));
    view->setPosition(0, 0);
    KVUtil::NodeUtil::swapChild(placeholder, view);
    setListView(view);

    // The header is the first item of the list and so scrolls with the rows. Its wrapper takes no
    // touches and has no listener, so tapping it does nothing here. Without a header the stories
    // start at the top.
    if (engine::Node* header = createListHeader()) {
        if (engine::Widget* row = engine::Widget::create()) {
            row->setContentSize(header->getContentSize());
            row->setTouchEnabled(false);
            row->addChild(header);
            view->pushBackCustomItem(row);
        }
    }
    for (const AlbumStoryDTO& story : stories) {
        AlbumStoryListItem* item = AlbumStoryListItem::create(story);
        // A row that can't be built is left out and the others still appear.
        if (!item) {
            continue;
        }
        // The touch listener receives the wrapper, not the row, and onTouchesItem finds the row
        // inside it by this name.
        item->setName(kRowName);
        engine::Widget* row = engine::Widget::createTouchableWrapper(
            item, [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onTouchesItem(sender, type);
            });
        if (row) {
            view->pushBackCustomItem(row);
        }
    }
    return true;
}

engine::Node* AlbumStoryList::createListHeader() {
    engine::Node* header = engine::LayoutLoader::createNode("csb/lirra/UI/res/diary_story_chara.csb");
    // The log keeps the header just as the layout defines it; the character's colour and pictures
    // apply to the other case only. A header that failed to load is returned as null, which build
    // accepts.
    if (!header || isLog) {
        return header;
    }
    if (engine::Node* background = header->getChildByName("bg_02")) {
        const int charaId = chara.charaId;
        // Id 0 is accepted here as a table index; an id outside the table leaves the layout's own
        // colour.
        if (charaId >= 0 && charaId < kCharaThemeColorCount) {
            background->setColor(kCharaThemeColors[charaId]);
        }
    }
    if (engine::Node* mask = header->getChildByName("mask")) {
        if (auto* zoom = mask->getChildByPath<engine::Sprite>("//chara_zoom")) {
            zoom->setTexture("csb/lirra/material/chara_zoom/" + chara.image_zoom);
        }
        if (auto* name = mask->getChildByPath<engine::Sprite>("//chara_name")) {
            name->setTexture("csb/lirra/material/chara_name/" + chara.image_name);
        }
    }
    if (engine::Node* club = header->getChildByName(kMaidenClubName)) {
        club->setVisible(false);
    }
    return header;
}

// Suppose row A shows its hint. Tapping A again closes the hint and does nothing more. Tapping B
// closes A's hint first, then opens B's hint or plays B, depending on B's state. With no hint
// open, the tapped row is handled at once.
void AlbumStoryList::onTouchesItem(engine::Ref* sender, engine::Widget::TouchEventType type) {
    auto* widget = dynamic_cast<engine::Node*>(sender);
    if (!enabled_ || type != engine::Widget::TouchEventType::ENDED || !widget) {
        return;
    }
    auto* row = dynamic_cast<AlbumStoryListItem*>(widget->getChildByName(kRowName));
    if (!row) {
        return;
    }
    // Taps wait until this one is handled: a balloon that comes or goes finishes first.
    setEnabled(false);
    if (!hintedRow) {
        showHintAndCB(row);
        return;
    }
    // Rows live as long as the list, so both may be used when the balloon is gone.
    AlbumStoryListItem* hinted = hintedRow;
    hinted->hideHint([this, hinted, row] {
        // Rows are matched by story id, not by pointer.
        const bool sameRow = hinted->getStory().storyId == row->getStory().storyId;
        // Cleared before showHintAndCB, which may record the next row here.
        hintedRow = nullptr;
        if (sameRow) {
            setEnabled(true);
        } else {
            showHintAndCB(row);
        }
    });
}

// Ends the lock set by onTouchesItem on each path: after the balloon's arrival when a hint opens,
// at once otherwise. A locked row without a hint to show only unlocks the list.
void AlbumStoryList::showHintAndCB(AlbumStoryListItem* row) {
    if (row->canShowHint()) {
        hintedRow = row;
        row->showHint([this] { setEnabled(true); });
        return;
    }
    // Enabled before the callback runs, so a callback that disables the list has the last word.
    setEnabled(true);
    if (callback && row->canPlayStory()) {
        // The callback gets a copy, so its argument doesn't depend on the row staying alive.
        const AlbumStoryDTO story = row->getStory();
        callback(story);
    }
}
