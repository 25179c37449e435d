/*
 * Wraps nodes in touchable layout items and, on the list's touch events, hides items far from the
 * view and turns end items round to the other side. Both jobs work from one number, the scroll
 * offset, and treat the first item's width as the width of all. Items belong in the list before
 * looping is turned on, because that step clones what the list holds and shifts the view by the
 * width counted so far. The list view is kept as a plain pointer without a retain, so it must
 * outlive the calls made here.
 */
#include "Framework/ListViewVani.h"

#include "engine/Layout.h"
#include "engine/Log.h"

#include <cmath>
#include <memory>
#include <new>

using engine::Vec2;
using engine::Widget;

ListViewVani* ListViewVani::create(engine::ListView* listView) {
    if (!listView) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    return create(listView, listView->getItemsMargin());
}

ListViewVani* ListViewVani::create(engine::ListView* listView, float margin) {
    auto* list = new (std::nothrow) ListViewVani();
    if (list && list->initWithItemsMargin(listView, margin)) {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

ListViewVani::~ListViewVani() = default;

bool ListViewVani::initWithItemsMargin(engine::ListView* view, float margin) {
    if (!view) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    listView = view;
    listView->setItemsMargin(margin);
    return true;
}

void ListViewVani::addItem(engine::Node* node, int index, bool count) {
    if (!node || index < 0 || node->getParent()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    engine::Layout* item = engine::Layout::create();
    if (!item) {
        ENGINE_LOG_FAILURE();
        return;
    }
    item->setContentSize(node->getContentSize());
    item->setTouchEnabled(true);
    // The list's own touch callable has to hear drags that begin on an item, or the carousel would
    // only turn when dragged by the gaps between items.
    item->setSwallowTouches(false);
    // A higher index gets a lower z-order: index 0 is added at 100, index 3 at 97.
    item->addChild(node, kItemZOrderBase - index);
    listView->insertCustomItem(item, index);
    if (count) {
        ++countedItems;
        // The latest node's width stands for all counted items: three of width 200 with margin 10
        // give 3 * 200 + 10 * 2 = 620.
        countedWidth = countedItems * node->getContentSize().width +
                       listView->getItemsMargin() * static_cast<float>(countedItems - 1);
    }
    if (listView->getItems().size() == 1) {
        setItemCountOnScreen();
    }
}

void ListViewVani::addItem(engine::Node* node, bool count) {
    addItem(node, static_cast<int>(listView->getItems().size()), count);
}

void ListViewVani::addItems(const std::vector<engine::Node*>& nodes) {
    for (engine::Node* node : nodes) {
        addItem(node, false);
    }
}

void ListViewVani::addItems(const std::vector<engine::Node*>& nodes, int index) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        addItem(nodes[i], index + static_cast<int>(i), false);
    }
}

void ListViewVani::moveItem(int from, int to) {
    Widget* item = listView->getItem(from);
    if (!item || to < 0) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // The list may hold the last reference, so the item is retained across its removal. The target
    // index applies to the list after that removal.
    item->retain();
    listView->removeItem(from);
    listView->insertCustomItem(item, to);
    item->release();
}

void ListViewVani::setItemCountOnScreen() {
    Widget* first = listView->getItem(0);
    const float width = first ? first->getContentSize().width : 0;
    // Rounded up so a partly visible item counts: width 200 gives ceil(640 / 200) = 4. An empty
    // list or zero width gives 0.
    itemsOnScreen = width > 0 ? static_cast<int>(std::ceil(kScreenWidth / width)) : 0;
}

float ListViewVani::offsetOf() const {
    return -listView->getInnerContainerPosition().x;
}

void ListViewVani::setLazyDisplay(bool lazy) {
    lazyDisplay = lazy;
    if (lazy) {
        doLazyDisplay(offsetOf());
    } else {
        for (Widget* item : listView->getItems()) {
            item->setVisible(true);
        }
    }
    refreshTouchEventListener();
}

void ListViewVani::setInfinityLoop(bool loop) {
    // Only turning it on makes the two sets of clones; a second call must not add more.
    if (loop && !infinityLoop) {
        // A copy, because the insertions below change the list being walked. Items A B become A B
        // A B A B, with the originals in the middle.
        const engine::RefList<Widget> originals = listView->getItems();
        for (size_t i = 0; i < originals.size(); ++i) {
            listView->insertCustomItem(originals.at(i)->clone(), static_cast<long>(i));
        }
        for (Widget* item : originals) {
            listView->pushBackCustomItem(item->clone());
        }
        const Vec2 at = listView->getInnerContainerPosition();
        // Moves the view right, past the clones put in front. Only items added with count set
        // contribute, so a list filled by addItems alone is not shifted.
        listView->setInnerContainerPosition(Vec2(at.x - countedWidth, at.y));
    }
    infinityLoop = loop;
    if (lazyDisplay) {
        doLazyDisplay(offsetOf());
    }
    refreshTouchEventListener();
}

void ListViewVani::refreshTouchEventListener() {
    // The list's callable keeps this object alive as long as the list keeps the callable.
    retain();
    // The deleter gives back the retain above instead of deleting, so copies of the callable share
    // that one reference.
    std::shared_ptr<ListViewVani> keep(this, [](ListViewVani* list) { list->release(); });
    listView->addTouchEventListener([keep](engine::Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::MOVED && type != Widget::TouchEventType::ENDED) {
            return;
        }
        ListViewVani* list = keep.get();
        if (list->lazyDisplay) {
            list->doLazyDisplay(list->offsetOf());
        }
        if (list->infinityLoop) {
            list->doInfinityLoop(list->offsetOf());
        }
    });
}

// Shows a window of items by index. With width 200, margin 10 and offset 430, first is floor(440 /
// 210) = 2; with 4 items on screen and 2 at each edge, indexes 0 to 7 are shown.
void ListViewVani::doLazyDisplay(float offset) {
    const auto& items = listView->getItems();
    if (items.empty()) {
        return;
    }
    const float pitch = items.at(0)->getContentSize().width + listView->getItemsMargin();
    // The item at the left edge of the view; the items around it stay shown.
    const int first =
        pitch > 0 ? static_cast<int>(std::floor((offset + listView->getItemsMargin()) / pitch)) : 0;
    const int from = first - edgeItems;
    const int to = first + itemsOnScreen + edgeItems;
    for (size_t i = 0; i < items.size(); ++i) {
        const int index = static_cast<int>(i);
        items.at(i)->setVisible(index >= from && index < to);
    }
}

void ListViewVani::doInfinityLoop(float offset) {
    const auto& items = listView->getItems();
    const int count = static_cast<int>(items.size());
    if (count == 0) {
        return;
    }
    const float width = items.at(0)->getContentSize().width;
    const float margin = listView->getItemsMargin();
    const float band = width * edgeItems + margin * (edgeItems - 1);
    const float pitch = width + margin;
    // Moving an item lays the list out again; the view must stay where it was while the items turn.
    const Vec2 at = listView->getInnerContainerPosition();
    // Turns at most one item per call. With width 200 and margin 10 the band is 410 and the pitch
    // 210: at offset 400 the last item goes to the front and the offset becomes 610, so the same
    // items stay in view.
    if (band > offset) {
        moveItem(count - 1, 0);
        listView->setInnerContainerPosition(Vec2(at.x - pitch, at.y));
    } else if (band > listView->getInnerContainerSize().width - (offset + kScreenWidth)) {
        // After the removal count - 1 items remain, so this index appends the item at the end.
        moveItem(0, count - 1);
        listView->setInnerContainerPosition(Vec2(at.x + pitch, at.y));
    } else {
        return;
    }
    // The move changed both the indexes and the offset, so visibility worked out earlier in the
    // same touch event is stale.
    if (lazyDisplay) {
        doLazyDisplay(offsetOf());
    }
}

void ListViewVani::checkItemExistance() {}
