/*
 * Declares a tab page that is built once from a list of items and passes a tapped one to its
 * callback.
 */
#pragma once

#include "Framework/SlideViewVaniItem.h"
#include "Service/AlbumItemDTO.h"
#include "engine/Size.h"
#include "engine/Widget.h"

#include <functional>
#include <vector>

namespace engine {
class ListView;
}

// The items tab: the album's items three to a row; only an owned item answers a tap.
class AlbumItemList : public SlideViewVaniItem {
public:
    // Cell placement counts from the middle column, index 1, so changing this number means
    // changing that formula too.
    static constexpr int kColumns = 3;

    static AlbumItemList* create(const engine::Size& size, const std::vector<AlbumItemDTO>& items);

    // Gates taps on items; the list view itself is not touched.
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    virtual engine::ListView* getListView() const { return listView; }
    virtual void setListView(engine::ListView* view) { listView = view; }

    void onTouchesItem(engine::Ref* sender, engine::Widget::TouchEventType type);
    bool isEnabled() const { return enabled_; }

    std::function<void(const AlbumItemDTO&)> callback;

protected:
    explicit AlbumItemList(const engine::Size& size) : pageSize(size) {}
    bool build(const std::vector<AlbumItemDTO>& items);

    engine::Size pageSize;
    // Not owned through this pointer: the view is a child of this node.
    engine::ListView* listView = nullptr;
    bool enabled_ = true;
};
