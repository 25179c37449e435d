#pragma once

#include "engine/ListView.h"
#include "engine/Ref.h"

#include <vector>

// A companion of a horizontal engine list view: wraps added nodes into list items, and can make the list
// an endless carousel (the items wrap around under the view as the player scrolls) or hide the items far
// off the screen.
class ListViewVani : public engine::Ref {
public:
    // The design width the list spans.
    static constexpr float kScreenWidth = 640.0f;
    static constexpr int kItemZOrderBase = 100;

    // Null (logged) without a list view.
    static ListViewVani* create(engine::ListView* listView);
    static ListViewVani* create(engine::ListView* listView, float margin);
    ~ListViewVani() override;

    virtual bool getInfinityLoop() const { return infinityLoop; }
    virtual void setInfinityLoop(bool loop);
    virtual bool getLazyDisplay() const { return lazyDisplay; }
    virtual void setLazyDisplay(bool lazy);

    // Counted items make up the carousel's width.
    void addItem(engine::Node* node, int index, bool count);
    void addItem(engine::Node* node, bool count);
    void addItems(const std::vector<engine::Node*>& nodes);
    void addItems(const std::vector<engine::Node*>& nodes, int index);
    void moveItem(int from, int to);

    void refreshTouchEventListener();
    // offset: how far the list has been scrolled from its left end.
    void doLazyDisplay(float offset);
    void doInfinityLoop(float offset);
    void checkItemExistance();
    void setItemCountOnScreen();

    engine::ListView* getListView() const { return listView; }
    int getEdgeItems() const { return edgeItems; }
    int getCountedItems() const { return countedItems; }
    int getItemsOnScreen() const { return itemsOnScreen; }
    float getCountedWidth() const { return countedWidth; }

protected:
    ListViewVani() = default;
    bool initWithItemsMargin(engine::ListView* view, float margin);

private:
    float offsetOf() const;

    engine::ListView* listView = nullptr;
    int edgeItems = 2;
    bool infinityLoop = false;
    bool lazyDisplay = false;
    int countedItems = 0;
    int itemsOnScreen = 0;
    float countedWidth = 0;
};
