/*
 * Lays the album's items out as touchable rows of three cells in a list view and turns a finished
 * tap into a callback with the item. The row takes the touch, not the cell, so build tags each
 * cell with its column and onTouchesItem looks the cells up by that tag and tests their boxes.
 */
#include "Element/Album/AlbumItemList.h"

#include "Element/Album/AlbumItemListItem.h"
#include "engine/ListView.h"

#include <new>

AlbumItemList* AlbumItemList::create(const engine::Size& size, const std::vector<AlbumItemDTO>& items) {
    auto* list = new (std::nothrow) AlbumItemList(size);
    if (!list) {
        return nullptr;
    }
    if (!list->build(items)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool AlbumItemList::build(const std::vector<AlbumItemDTO>& items) {
    if (!Node::init()) {
        return false;
    }
    setContentSize(pageSize);
    engine::ListView* view = engine::ListView::create();
    if (!view) {
        return false;
    }
    view->setContentSize(pageSize);
    view->setTouchEnabled(true);
    view->setAnchorPoint(engine::Vec2(0, 0));
    view->setPosition(0, 0);
    addChild(view);
    setListView(view);

    const float width = pageSize.width;
    engine::Widget* row = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        AlbumItemListItem* cell = AlbumItemListItem::create(items[i]);
        if (!cell) {
            continue;
        }
        // When every cell is created, items 0 to 2 share the first row and item 3, back at column
        // 0, opens the second.
        const int column = static_cast<int>(i % kColumns);
        if (column == 0 || !row) {
            row = engine::Widget::create();
            if (!row) {
                return false;
            }
            row->setContentSize(engine::Size(width, cell->getContentSize().height));
            row->setTouchEnabled(true);
            row->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onTouchesItem(sender, type);
            });
            view->pushBackCustomItem(row);
        }
        // Three cells with equal gaps between them and at both edges.
        const float cellWidth = cell->getContentSize().width;
        // For a width of 640 and cells of 200 the gap is (640 - 600) / 4 = 10 and the step 210,
        // which puts the cell centres at 110, 320 and 530.
        const float step = (width - kColumns * cellWidth) / (kColumns + 1) + cellWidth;
        cell->setAnchorPoint(engine::Vec2(0.5f, 0));
        cell->setPosition(width / 2 + step * static_cast<float>(column - 1), 0);
        cell->setTag(column);
        row->addChild(cell);
    }
    return true;
}

void AlbumItemList::onTouchesItem(engine::Ref* sender, engine::Widget::TouchEventType type) {
    auto* row = dynamic_cast<engine::Widget*>(sender);
    if (!enabled_ || !callback || type != engine::Widget::TouchEventType::ENDED || !row) {
        return;
    }
    // Where the touch began, in the row's own space: the design area may sit off the window's left edge.
    const engine::Vec2 local = row->convertToNodeSpace(row->getTouchBeganPosition());
    // Cells stand on the row's bottom edge at y 0, so fixing y there lets x alone choose the
    // column.
    const engine::Vec2 point(local.x, 0);
    for (int tag = 0; tag < kColumns; ++tag) {
        auto* cell = dynamic_cast<AlbumItemListItem*>(row->getChildByTag(tag));
        if (!cell || !cell->getBoundingBox().containsPoint(point)) {
            continue;
        }
        if (cell->getItem().owned) {
            // Copied because the callback may lead to this list being rebuilt, which would free
            // the cell holding the item.
            const AlbumItemDTO item = cell->getItem();
            callback(item);
        }
        return;
    }
}
