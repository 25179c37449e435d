/*
 * Declares a page that owns one list of member rows, built from a vector handed to create. The
 * constructor is protected, so outside code gets an instance only through create. The two
 * callbacks are not parameters of create and start out empty; the owner assigns them afterwards.
 */
#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Framework/SlideViewVaniItem.h"
#include "Service/AlbumCharaDTO.h"
#include "engine/Size.h"
#include "engine/Widget.h"

#include <functional>
#include <vector>

namespace engine {
class ListView;
}

// The members tab: a row per character, after an optional row that leads to the character select.
class AlbumMemberList : public SlideViewVaniItem, public ButtonVaniAdapter<int> {
public:
    static AlbumMemberList* create(bool showCharaSelectRow, const engine::Size& size,
                                   const std::vector<AlbumCharaDTO>& members);

    // Only the flag changes here; the list view itself is left as it is.
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    virtual void pushCharaSelect(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual engine::ListView* getListView() const { return listView; }
    virtual void setListView(engine::ListView* view) { listView = view; }

    void onTouchesItem(engine::Ref* sender, engine::Widget::TouchEventType type);
    bool isEnabled() const { return enabled_; }

    // Calling an empty std::function throws, so test either callback before the call.
    std::function<void(const AlbumCharaDTO&)> memberCallback;
    std::function<void()> charaSelectCallback;

protected:
    AlbumMemberList(bool showCharaSelectRow, const engine::Size& size)
        : pageSize(size), showCharaSelectRow(showCharaSelectRow) {}
    bool build(const std::vector<AlbumCharaDTO>& members);

    engine::Size pageSize;
    bool showCharaSelectRow;
    // Null until setListView stores a view.
    engine::ListView* listView = nullptr;
    bool enabled_ = true;
};
