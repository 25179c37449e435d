/*
 * Tests scrolling containers on a stage that feeds them taps and drags. The y axis points up, so
 * an inner container at y 0 shows its bottom, and its top comes into view at the view's height
 * minus the container's. ListView and PageView build on this: they place their items in the inner
 * container and size it to match. Most positions below follow from those two rules. Touches reach
 * a row first, and the view takes over once the finger has moved far enough.
 */
#include "engine/ScrollView.h"
#include "engine/Layout.h"
#include "engine/ListView.h"
#include "engine/PageView.h"
#include "support/WidgetStage.h"

#include <gtest/gtest.h>
#include <vector>

using engine::Layout;
using engine::ListView;
using engine::PageView;
using engine::Ref;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using Phase = engine::Widget::TouchEventType;

namespace {

// Touch is off by default, so a row made only for layout doesn't take part in touch handling.
Layout* row(float w, float h, bool touch = false) {
    Layout* r = Layout::create();
    r->setContentSize(Size(w, h));
    r->setTouchEnabled(touch);
    return r;
}

// A 600 x 300 vertical view at the origin over a 900-high container, showing its top.
ScrollView* makeView(WidgetStage& stage) {
    // The sizes come before the jump, because the top position is worked out from them: 300 - 900
    // = -600.
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(600, 300));
    view->setInnerContainerSize(Size(600, 900));
    view->jumpToTop();
    stage.add(view);
    return view;
}

} // namespace

TEST(ScrollView, InnerContainerRules) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(600, 300));
    struct Case {
        const char* what;
        Size inner;
        Size expect;
    };
    const Case cases[] = {
        {"taller", Size(600, 900), Size(600, 900)},
        {"smaller than the view", Size(100, 100), Size(600, 300)},
    };
    // The container is never smaller than the view, so 100 x 100 is raised to 600 x 300. The node
    // itself must agree with the reported size.
    for (const Case& c : cases) {
        view->setInnerContainerSize(c.inner);
        EXPECT_EQ(view->getInnerContainerSize(), c.expect) << c.what;
        EXPECT_EQ(view->getInnerContainer()->getContentSize(), c.expect) << c.what;
    }
    view->setInnerContainerSize(Size(600, 900));
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->jumpToTop();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Vec2(0, -600));
    view->setInnerContainerPosition(Vec2(0, -123));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -123));

    // Children live in the inner container and are found there.
    Layout* child = row(10, 10);
    child->setName("child");
    view->addChild(child);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByName("child"), child);
    EXPECT_TRUE(view->isClippingEnabled());
    view->setScrollBarEnabled(false);
    EXPECT_FALSE(view->isScrollBarEnabled());
}

TEST(ScrollView, DragOverATouchRowScrollsAndCancelsTheRowWhileATapReachesIt) {
    WidgetStage stage;
    ScrollView* view = makeView(stage);
    Layout* r = row(600, 100, true);
    r->setPosition(0, 700); // the top row: on screen at y 100-200
    view->addChild(r);
    std::vector<int> phases;
    int clicks = 0;
    r->addTouchEventListener([&](Ref*, Phase p) { phases.push_back(static_cast<int>(p)); });
    r->addClickEventListener([&](Ref*) { ++clicks; });

    // With the container at -600, screen y 150 is container y 750, inside the row's 700 to 800.
    stage.tap(Vec2(300, 150));
    // The numbers are touch phases: 0 began, 2 ended and, further down, 3 canceled.
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));

    phases.clear();
    stage.drag(Vec2(300, 150), Vec2(300, 250), 10);
    EXPECT_EQ(phases.front(), 0);
    EXPECT_EQ(phases.back(), 3);
    // Still the one click from the tap: a canceled touch doesn't count as one.
    EXPECT_EQ(clicks, 1);
    // Once past the threshold the container follows the finger from where the touch began.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600 + 100);

    // A drag that begins on the view's background scrolls too, never past the ends.
    stage.drag(Vec2(300, 20), Vec2(300, 290), 10);
    stage.drag(Vec2(300, 20), Vec2(300, 290), 10);
    stage.drag(Vec2(300, 20), Vec2(300, 290), 10);
    // Each drag moves 270 up from -500: the first reaches -230, the second would reach 40 and
    // stops at 0, and the third changes nothing.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST(ScrollView, TouchOffNeitherScrollsNorTakesTouchesFromRows) {
    WidgetStage stage;
    ScrollView* view = makeView(stage);
    view->setTouchEnabled(false);
    Layout* r = row(600, 100, true);
    r->setPosition(0, 700);
    view->addChild(r);
    int clicks = 0;
    r->addClickEventListener([&](Ref*) { ++clicks; });
    // Moves 40 but stays within the row's 100 to 200 on screen. As the view doesn't take the touch
    // over, the row sees it end inside and reports a click.
    stage.drag(Vec2(300, 150), Vec2(300, 190), 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));
}

TEST(ListView, ItemsLineUpWithMarginsAndTheContainerGrows) {
    ListView* list = ListView::create();
    list->setContentSize(Size(600, 300));
    list->setItemsMargin(10);
    Layout* a = row(600, 100);
    Layout* b = row(600, 150);
    Layout* c = row(600, 50);
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(c);
    list->insertCustomItem(b, 1);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(1), b);
    EXPECT_EQ(list->getIndex(c), 2);
    // Heights 100 + 150 + 50 plus two margins of 10 give 320; margins lie only between items.
    EXPECT_EQ(list->getInnerContainerSize(), Size(600, 320));
    // From the top: a at 220-320, b at 60-210, c at 0-50.
    EXPECT_EQ(a->getPosition(), Vec2(0, 220));
    EXPECT_EQ(b->getPosition(), Vec2(0, 60));
    EXPECT_EQ(c->getPosition(), Vec2(0, 0));

    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getInnerContainerSize(), Size(600, 300)); // 210 is less than the view
    // The remaining items still start from the top of the container, now as high as the view: 300
    // - 150 = 150.
    EXPECT_EQ(b->getPosition(), Vec2(0, 150));
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(list->getItem(0), nullptr);

    ListView* across = ListView::create();
    across->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    across->setContentSize(Size(300, 200));
    across->setItemsMargin(5);
    Layout* x = row(200, 100);
    Layout* y = row(200, 100);
    across->pushBackCustomItem(x);
    across->pushBackCustomItem(y);
    // Across, widths add up: 200 + 5 + 200 = 405. The second item starts at 205 and is centred in
    // the height, (200 - 100) / 2 = 50.
    EXPECT_EQ(across->getInnerContainerSize(), Size(405, 200));
    EXPECT_EQ(y->getPosition(), Vec2(205, 50));
}

TEST(ListView, ListenerHearsTapsOnItemsButNotDrags) {
    WidgetStage stage;
    ListView* list = ListView::create();
    list->setContentSize(Size(600, 300));
    stage.add(list);
    for (int i = 0; i < 5; ++i) {
        list->pushBackCustomItem(row(600, 100, true));
    }
    list->jumpToTop();
    std::vector<std::pair<long, int>> heard;
    list->addEventListener([&](Ref*, ListView::EventType type) {
        heard.emplace_back(list->getCurSelectedIndex(), static_cast<int>(type));
    });
    // Five rows make a 500-high container at y -200, so row 1, at 300 to 400 inside it, is on
    // screen at 100 to 200.
    stage.tap(Vec2(300, 150)); // the second item from the top
    // Each pair is the selected index and the event type: 0 when the touch begins, 1 when it ends
    // as a tap. The index is already set when the listener is called.
    EXPECT_EQ(heard, (std::vector<std::pair<long, int>>{{1, 0}, {1, 1}}));
    heard.clear();
    stage.drag(Vec2(300, 150), Vec2(300, 250));
    EXPECT_EQ(heard.size(), 1u); // began only
}

TEST(PageView, PagesTurnBySwipeAndByCall) {
    WidgetStage stage;
    PageView* pages = PageView::create();
    pages->setContentSize(Size(640, 400));
    stage.add(pages);
    for (int i = 0; i < 3; ++i) {
        // The page's own size doesn't matter: adding it stretches it to the view's 640 x 400, and
        // page 2 then starts at 2 * 640 = 1280.
        pages->addPage(row(10, 10));
    }
    EXPECT_EQ(pages->getPages().size(), 3u);
    EXPECT_EQ(pages->getItem(2)->getPosition(), Vec2(1280, 0));
    EXPECT_EQ(pages->getItem(2)->getContentSize(), Size(640, 400));
    std::vector<long> turns;
    pages->addEventListener(
        [&](Ref*, PageView::EventType) { turns.push_back(pages->getCurrentPageIndex()); });

    pages->scrollToPage(2);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-1280, 0));
    stage.drag(Vec2(300, 200), Vec2(500, 200)); // to the previous page
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    // Five units aren't enough to turn the page, so the container settles back at -640 and no turn
    // is reported.
    stage.drag(Vec2(300, 200), Vec2(305, 200)); // too short: stays
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-640, 0));
    // Past the end, so it goes to the last page, 2. The listener has now heard three turns: two by
    // call and one by swipe.
    pages->scrollToPage(9);
    EXPECT_EQ(turns, (std::vector<long>{2, 1, 2}));

    pages->removePageAtIndex(2);
    // The current page was the one removed, so the index falls back to the new last page. With no
    // pages left it is -1.
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    pages->removeAllPages();
    EXPECT_EQ(pages->getCurrentPageIndex(), -1);
    EXPECT_TRUE(pages->getPages().empty());
}

TEST(ListView, CloneTakesTheItemsAlong) {
    ListView* list = ListView::create();
    list->setContentSize(Size(600, 300));
    list->setItemsMargin(4);
    list->pushBackCustomItem(row(600, 100));
    list->pushBackCustomItem(row(600, 100));
    auto* copy = dynamic_cast<ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getItems().size(), 2u);
    // Items are cloned too; sharing them would leave one node with two parents.
    EXPECT_NE(copy->getItem(0), list->getItem(0));
    EXPECT_FLOAT_EQ(copy->getItemsMargin(), 4);
    // Both rows and the margin take 204, less than the view, so the container is 300 high and the
    // second row sits at 300 - 100 - 4 - 100 = 96.
    EXPECT_EQ(copy->getItem(1)->getPosition(), Vec2(0, 96));
    EXPECT_EQ(copy->getItem(1)->getPosition(), list->getItem(1)->getPosition());
}
