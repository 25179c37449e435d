/*
 * Keeps items_ as an ordered list beside the scroll view's own children and places the items one
 * after another in the inner container. Changes to the items, margin, gravity, direction or size
 * end in doLayout, which works out all positions afresh from items_. Children that aren't items
 * are not moved by it. Touches come in through interceptTouchEvent, are traced up to the item that
 * holds the touched widget, and are reported to the listener after selected_ is set.
 */
#include "engine/ListView.h"

#include <algorithm>

namespace engine {

ListView::~ListView() {
    if (model_) {
        model_->release();
    }
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<long>(items_.size()));
}

void ListView::insertCustomItem(Widget* item, long index) {
    // A widget that already has a parent is refused without a log line.
    if (!item || item->getParent()) {
        return;
    }
    // With three items, index 9 becomes 3 and -2 becomes 0. The sign is tested before the cast,
    // which would turn -2 into a huge number.
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), items_.size());
    items_.insert(at, item);
    ScrollView::addChild(item);
    doLayout();
}

void ListView::removeLastItem() {
    if (!items_.empty()) {
        removeItem(static_cast<long>(items_.size()) - 1);
    }
}

void ListView::removeItem(long index) {
    Widget* item = getItem(index);
    if (!item) {
        return;
    }
    // Held until both removals are done, so the item can't be freed between them. The base class's
    // removeChild is called directly because the override here would search items_ and lay out
    // once more.
    item->retain();
    items_.erase(static_cast<size_t>(index));
    ScrollView::removeChild(item, true);
    item->release();
    if (selected_ >= static_cast<long>(items_.size())) {
        selected_ = -1;
    }
    doLayout();
}

void ListView::removeAllItems() {
    items_.clear();
    // Children that aren't items go too.
    ScrollView::removeAllChildrenWithCleanup(true);
    selected_ = -1;
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    doLayout();
}

void ListView::removeChild(Node* child, bool cleanup) {
    // Keeps items_ in step when an item is removed through the general node call; otherwise
    // doLayout would go on reserving room for it.
    items_.eraseObject(dynamic_cast<Widget*>(child));
    ScrollView::removeChild(child, cleanup);
    doLayout();
}

Widget* ListView::getItem(long index) const {
    return index < 0 ? nullptr : items_.at(static_cast<size_t>(index));
}

void ListView::setItemModel(Widget* model) {
    if (model) {
        // The new model is retained before the old one is released, so setting the same model
        // again can't free it in between.
        model->retain();
    }
    if (model_) {
        model_->release();
    }
    model_ = model;
}

void ListView::pushBackDefaultItem() {
    insertDefaultItem(static_cast<long>(items_.size()));
}

void ListView::insertDefaultItem(long index) {
    if (model_) {
        insertCustomItem(model_->clone(), index);
    }
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    doLayout();
}

void ListView::doLayout() {
    // The setters can get here before the inner container exists; there is nothing to lay out
    // then.
    if (!getInnerContainer()) {
        return;
    }
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float length = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Rect box = items_.at(i)->getBoundingBox();
        length += (horizontal ? box.size.width : box.size.height) + (i > 0 ? margin_ : 0);
    }
    const Size view = getContentSize();
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    // Read back, so the items are placed by the size the base class really holds.
    const Size inner = getInnerContainerSize();
    // Each item is placed by its bounding box, so anchors and scales don't matter.
    float cursor = horizontal ? 0 : inner.height;
    for (Widget* item : items_) {
        const Rect box = item->getBoundingBox();
        const Vec2 offset = item->getPosition() - box.origin; // from the box's corner to the position
        float x = 0;
        float y = 0;
        if (horizontal) {
            x = cursor;
            // A gravity meant for the other axis falls to the last branch: centred in a horizontal
            // list, left in a vertical one. So the default, CENTER_VERTICAL, puts the items of a
            // vertical list at the left.
            y = gravity_ == Gravity::TOP      ? inner.height - box.size.height
                : gravity_ == Gravity::BOTTOM ? 0
                                              : (inner.height - box.size.height) / 2;
            cursor += box.size.width + margin_;
        } else {
            // Y grows upwards, so the cursor starts at the top and comes down. With heights 40 and
            // 60, a margin of 10 and an inner height of 110, the items get y 70 and 0.
            cursor -= box.size.height;
            y = cursor;
            x = gravity_ == Gravity::RIGHT               ? inner.width - box.size.width
                : gravity_ == Gravity::CENTER_HORIZONTAL ? (inner.width - box.size.width) / 2
                                                         : 0;
            cursor -= margin_;
        }
        item->setPosition(Vec2(x, y) + offset);
    }
}

long ListView::itemIndexOf(Widget* sender) const {
    // The touched widget may lie deep inside an item, such as a button in a row, so the search
    // climbs until it meets an item or this list.
    for (Node* node = sender; node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            const long index = items_.getIndex(widget);
            if (index >= 0) {
                return index;
            }
        }
        if (node == this) {
            break;
        }
    }
    return -1;
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Taken before the base class handles the event, so the end of a touch is judged by the drag
    // state it arrived in.
    const bool wasDragging = isDragging();
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (type != TouchEventType::BEGAN && type != TouchEventType::ENDED) {
        return;
    }
    if (wasDragging || !isTouchEnabled()) {
        return;
    }
    const long index = itemIndexOf(sender);
    if (index < 0) {
        return;
    }
    selected_ = index;
    if (listCallback_) {
        // The call goes through a copy, so a listener that sets another listener doesn't destroy
        // the function that is running.
        auto callable = listCallback_;
        callable(this, type == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START
                                                     : EventType::ON_SELECTED_ITEM_END);
    }
}

void ListView::copySpecialProperties(const Widget* model) {
    if (auto* list = dynamic_cast<const ListView*>(model)) {
        margin_ = list->margin_;
        gravity_ = list->gravity_;
        listCallback_ = list->listCallback_;
        // The model is cloned rather than shared, so changing it in one list leaves the other
        // alone.
        setItemModel(list->model_ ? list->model_->clone() : nullptr);
    }
    ScrollView::copySpecialProperties(model);
}

void ListView::adoptClone(Node* clone, const Node* original, const ScrollView* model) {
    auto* list = static_cast<const ListView*>(model);
    auto* item = dynamic_cast<Widget*>(clone);
    // A clone becomes an item only if its original was one in the model list; other children go
    // the base class's way.
    if (item && list->items_.contains(dynamic_cast<const Widget*>(original))) {
        pushBackCustomItem(item);
    } else {
        ScrollView::adoptClone(clone, original, model);
    }
}

} // namespace engine
