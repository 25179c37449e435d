#pragma once

#include "engine/RefList.h"
#include "engine/ScrollView.h"

#include <functional>

namespace engine {

// A scroll view that lines up its items (widgets) from the top, or from the left when horizontal, with a
// margin between them; the inner container grows to hold them. Every change of the items lays them out
// at once. The listener hears when a tap on an item begins and ends (not a drag).
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ccListViewCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(ListView)
    ~ListView() override;

    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, long index);
    void removeLastItem();
    void removeItem(long index);
    void removeAllItems();
    // Null outside the items.
    Widget* getItem(long index) const;
    const RefList<Widget>& getItems() const { return items_; }
    // -1 for a widget that isn't an item.
    long getIndex(Widget* item) const { return items_.getIndex(item); }

    // A model that pushBackDefaultItem and insertDefaultItem clone.
    void setItemModel(Widget* model);
    void pushBackDefaultItem();
    void insertDefaultItem(long index);

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }

    // Lays the items out again (after an item changed its size).
    void doLayout();
    void refreshView() { doLayout(); }
    void forceDoLayout() { doLayout(); }

    // The item of the last tap, -1 before any.
    long getCurSelectedIndex() const { return selected_; }
    using ScrollView::addEventListener;
    void addEventListener(ccListViewCallback callback) { listCallback_ = std::move(callback); }

    void setDirection(Direction direction) override;
    void setContentSize(const Size& size) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    const char* getTypeName() const override { return "ListView"; }

protected:
    ListView() = default;
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void adoptClone(Node* clone, const Node* original, const ScrollView* model) override;

private:
    long itemIndexOf(Widget* sender) const;

    RefList<Widget> items_;
    Widget* model_ = nullptr;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CENTER_VERTICAL;
    long selected_ = -1;
    ccListViewCallback listCallback_;
};

} // namespace engine
