/*
 * Builds a scrolling list with one touchable row per member, optionally headed by a row holding a
 * character select button. Taps take two paths: the button goes through the button adapter to
 * charaSelectCallback, while a member row goes to onTouchesItem, which finds the item inside the
 * row and passes its member to memberCallback.
 */
#include "Element/Album/AlbumMemberList.h"

#include "Element/Album/AlbumMemberListItem.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"

#include <new>

namespace {
constexpr const char* kRowName = "listItem";
}

AlbumMemberList* AlbumMemberList::create(bool showCharaSelectRow, const engine::Size& size,
                                         const std::vector<AlbumCharaDTO>& members) {
    auto* list = new (std::nothrow) AlbumMemberList(showCharaSelectRow, size);
    if (!list) {
        return nullptr;
    }
    if (!list->build(members)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool AlbumMemberList::build(const std::vector<AlbumCharaDTO>& members) {
    if (!Node::init()) {
        return false;
    }
    setContentSize(pageSize);
    engine::ListView* view = engine::ListView::create();
    if (!view) {
        return false;
    }
    view->setContentSize(pageSize);
    view->setAnchorPoint(engine::Vec2(0, 0));
    view->setPosition(0, 0);
    addChild(view);
    setListView(view);

    if (showCharaSelectRow) {
        engine::Node* layout = engine::LayoutLoader::createNode("csb/lirra/UI/res/diary_charaselect.csb");
        engine::Widget* row = engine::Widget::create();
        // Both parts are needed; if either is missing the list is built without this row.
        if (layout && row) {
            row->setContentSize(layout->getContentSize());
            // The row takes no touches itself; the button inside the layout reports the tap.
            row->setTouchEnabled(false);
            row->addChild(layout);
            view->pushBackCustomItem(row);
            addBtnDefaultInfo(0, layout, "//btn_charaselect", true);
            registerBtnFuncEnded(0, [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                pushCharaSelect(sender, type);
            });
        }
    }
    for (const AlbumCharaDTO& member : members) {
        AlbumMemberListItem* item = AlbumMemberListItem::create(member);
        if (!item) {
            // A member whose item can't be created is left out and the rest of the list still
            // appears.
            continue;
        }
        // The touch handler receives the wrapper, not the item, and finds the item again by this
        // name. Give it before wrapping and keep both uses on the same constant.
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

void AlbumMemberList::pushCharaSelect(engine::Ref*, engine::Widget::TouchEventType) {
    if (charaSelectCallback) {
        charaSelectCallback();
    }
}

void AlbumMemberList::onTouchesItem(engine::Ref* sender, engine::Widget::TouchEventType type) {
    auto* row = dynamic_cast<engine::Node*>(sender);
    // Acts on the end of a touch, so the other touch events of the same tap don't call back a
    // second time.
    if (!enabled_ || !memberCallback || type != engine::Widget::TouchEventType::ENDED || !row) {
        return;
    }
    if (auto* item = dynamic_cast<AlbumMemberListItem*>(row->getChildByName(kRowName))) {
        // Copied: the callback may rebuild the list and free the row.
        const AlbumCharaDTO member = item->getMember();
        memberCallback(member);
    }
}
