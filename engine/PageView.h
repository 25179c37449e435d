#pragma once

#include "engine/RefList.h"
#include "engine/ScrollView.h"

#include <functional>

namespace engine {

// Pages side by side, each the view's size, one in view at a time. A drag moves them; when it ends, a
// swipe past the drag threshold turns to the next or previous page, anything less snaps back. The
// listener hears each change of the current page.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(PageView)
    bool init() override;

    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(long index);
    void removeAllPages();
    const RefList<Widget>& getItems() const { return pages_; }
    const RefList<Widget>& getPages() const { return pages_; }
    Widget* getItem(long index) const { return index < 0 ? nullptr : pages_.at(static_cast<size_t>(index)); }

    // Kept within the pages; the listener hears it when the page changes.
    void scrollToPage(long index);
    void scrollToItem(long index) { scrollToPage(index); }
    // The same without telling the listener.
    void setCurrentPageIndex(long index);
    long getCurrentPageIndex() const { return current_; }

    using ScrollView::addEventListener;
    void addEventListener(ccPageViewCallback callback) { pageCallback_ = std::move(callback); }

    void setContentSize(const Size& size) override;
    const char* getTypeName() const override { return "PageView"; }

protected:
    PageView() = default;
    Widget* createCloneInstance() const override { return PageView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void adoptClone(Node* clone, const Node* original, const ScrollView* model) override;
    void onDragEnded(const Vec2& startLocation, const Vec2& endLocation) override;

private:
    void layoutPages();
    void show(long index);

    RefList<Widget> pages_;
    long current_ = -1;
    ccPageViewCallback pageCallback_;
};

} // namespace engine
