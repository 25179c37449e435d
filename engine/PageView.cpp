/*
 * Keeps an ordered list of pages inside a scroll view's container and moves the container so that
 * the current page fills the view. Changes to the list or the size run layoutPages, which sizes
 * and places the pages and ends in show. Drags go through scrollToPage, which tells the listener,
 * while setCurrentPageIndex moves silently. current_ is -1 while there are no pages.
 */
#include "engine/PageView.h"

#include <algorithm>

namespace engine {

bool PageView::init() {
    if (!ScrollView::init()) {
        return false;
    }
    setDirection(Direction::HORIZONTAL);
    return true;
}

void PageView::addPage(Widget* page) {
    insertPage(page, static_cast<int>(pages_.size()));
}

// A null page, or one that already has a parent, is ignored. A negative index inserts at the
// front, and the first page added becomes the current one.
void PageView::insertPage(Widget* page, int index) {
    if (!page || page->getParent()) {
        return;
    }
    pages_.insert(static_cast<size_t>(std::max(index, 0)), page);
    ScrollView::addChild(page);
    if (current_ < 0) {
        current_ = 0;
    }
    layoutPages();
}

void PageView::removePage(Widget* page) {
    removePageAtIndex(pages_.getIndex(page));
}

void PageView::removePageAtIndex(long index) {
    Widget* page = getItem(index);
    if (!page) {
        return;
    }
    // The extra reference keeps the page valid until removeChild is done with it, whatever the
    // list and the parent let go of.
    page->retain();
    pages_.erase(static_cast<size_t>(index));
    ScrollView::removeChild(page, true);
    page->release();
    // With three pages and current_ at 2, removing one gives min(2, 1) = 1; removing the last
    // remaining page gives -1.
    current_ = pages_.empty() ? -1 : std::min(current_, static_cast<long>(pages_.size()) - 1);
    layoutPages();
}

void PageView::removeAllPages() {
    pages_.clear();
    ScrollView::removeAllChildrenWithCleanup(true);
    current_ = -1;
    layoutPages();
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

void PageView::layoutPages() {
    if (!getInnerContainer()) {
        return;
    }
    const Size view = getContentSize();
    const bool vertical = getDirection() == Direction::VERTICAL;
    const float count = static_cast<float>(pages_.size());
    setInnerContainerSize(vertical ? Size(view.width, view.height * count)
                                   : Size(view.width * count, view.height));
    const Size inner = getInnerContainerSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* page = pages_.at(i);
        page->setContentSize(view);
        // setPosition places the anchor point, so the anchor's offset is added to put the page's
        // bottom left corner on its slot. It is read after the resize because it depends on the
        // page's size. With a view 100 high and three vertical pages, the inner height is 300 and
        // the bottoms lie at 200, 100 and 0.
        const Vec2 anchor = page->getAnchorPointInPoints();
        const float offset = static_cast<float>(i);
        // Vertical pages run from the top down, as the first page is the top one.
        page->setPosition(vertical ? Vec2(anchor.x, inner.height - view.height * (offset + 1) + anchor.y)
                                   : Vec2(view.width * offset + anchor.x, anchor.y));
    }
    show(current_);
}

// Moves the container without changing current_. For a 200 x 100 view with three pages, index 2
// gives x = -400 when horizontal; when vertical, top is 100 - 300 = -200 and index 2 gives y = 0.
void PageView::show(long index) {
    if (index < 0) {
        setInnerContainerPosition(Vec2());
        return;
    }
    const Size view = getContentSize();
    if (getDirection() == Direction::VERTICAL) {
        const float top = view.height - getInnerContainerSize().height;
        setInnerContainerPosition(Vec2(0, top + view.height * static_cast<float>(index)));
    } else {
        setInnerContainerPosition(Vec2(-view.width * static_cast<float>(index), 0));
    }
}

void PageView::setCurrentPageIndex(long index) {
    if (pages_.empty()) {
        return;
    }
    current_ = std::clamp(index, 0L, static_cast<long>(pages_.size()) - 1);
    show(current_);
}

void PageView::scrollToPage(long index) {
    const long before = current_;
    setCurrentPageIndex(index);
    if (current_ != before && pageCallback_) {
        // Calling a copy lets the listener replace or clear pageCallback_ without destroying the
        // function that is running.
        auto callable = pageCallback_;
        callable(this, EventType::TURNING);
    }
}

void PageView::onDragEnded(const Vec2& start, const Vec2& end) {
    // Negative means forward in both directions: a swipe to the left, or upward in a vertical
    // view. A drag from x = 300 to x = 100 gives -200.
    const float moved = getDirection() == Direction::VERTICAL ? start.y - end.y : end.x - start.x;
    long target = current_;
    if (moved < -ScrollState::kDragThreshold) {
        target = current_ + 1;
    } else if (moved > ScrollState::kDragThreshold) {
        target = current_ - 1;
    }
    const long before = current_;
    scrollToPage(target);
    // current_ also stays the same when the target lies past the first or last page, since it is
    // clamped. With no pages scrollToPage returns early, and this call puts the container back at
    // the origin.
    if (current_ == before) {
        show(current_); // snap back
    }
}

void PageView::copySpecialProperties(const Widget* model) {
    if (auto* view = dynamic_cast<const PageView*>(model)) {
        pageCallback_ = view->pageCallback_;
    }
    ScrollView::copySpecialProperties(model);
    if (auto* view = dynamic_cast<const PageView*>(model)) {
        // Must follow the base copy: setCurrentPageIndex does nothing while pages_ is empty, and
        // adoptClone is what fills it.
        setCurrentPageIndex(view->current_);
    }
}

// Clones of the model's pages become pages here in turn; any other child is left to the base
// class. The cast requires the model to be a PageView.
void PageView::adoptClone(Node* clone, const Node* original, const ScrollView* model) {
    auto* view = static_cast<const PageView*>(model);
    auto* page = dynamic_cast<Widget*>(clone);
    if (page && view->pages_.contains(dynamic_cast<const Widget*>(original))) {
        addPage(page);
    } else {
        ScrollView::adoptClone(clone, original, model);
    }
}

} // namespace engine
