/*
 * Puts a horizontal engine list under a companion object that wraps nodes in items, clones them
 * into an endless loop and hides those far from the screen. The fixture owns the scene and the
 * bare list; a test attaches the companion to that list, feeds it named cards and drags with
 * simulated touches. Results are read back from the engine list itself, as names, visibility flags
 * and scroll offset, so the checks hold for what a player would see. Items have to be added before
 * the loop is switched on, since cloning works on what the list holds at that moment.
 */
#include "Framework/ListViewVani.h"
#include "engine/Layout.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using engine::Size;
using engine::Vec2;

namespace {

// A horizontal list across the 640-point screen, 200 high, its bottom at y 400.
class ListViewVaniTest : public EngineTest {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        listView = engine::ListView::create();
        listView->setName("list");
        listView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
        listView->setContentSize(Size(640, 200));
        listView->setPosition(0, 400);
        scene->addChild(listView);
        runScene(scene);
    }

    // The card comes back without a parent, which addItem requires. Its height equals the list's,
    // so width alone decides the scroll arithmetic.
    static engine::Node* card(const std::string& name, float width = 200) {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        node->setContentSize(Size(width, 200));
        return node;
    }

    // Passing true to addItem makes a card count toward getCountedItems and getCountedWidth, so
    // both totals cover the whole list built here.
    ListViewVani* makeList(int count, float width = 200, float margin = 0) {
        ListViewVani* list = ListViewVani::create(listView, margin);
        for (int i = 0; i < count; ++i) {
            list->addItem(card("c" + std::to_string(i), width), true);
        }
        return list;
    }

    // The wrapped nodes' names in list order.
    std::vector<std::string> order() const {
        // Relies on each item holding its card as first child; clones carry the same names as
        // their originals, so names alone can't tell the two apart.
        std::vector<std::string> names;
        for (engine::Widget* item : listView->getItems()) {
            names.push_back(item->getChildren().at(0)->getName());
        }
        return names;
    }

    // Reads the visibility of the wrapping items, not of the cards inside them, because lazy
    // display is judged by the wrappers.
    std::vector<bool> shown() const {
        std::vector<bool> visible;
        for (engine::Widget* item : listView->getItems()) {
            visible.push_back(item->isVisible());
        }
        return visible;
    }

    // Zero at the left end and negative once scrolled: the lowest value is 640 minus the inner
    // width, so nine items of 200 give -1160.
    float innerX() const { return listView->getInnerContainerPosition().x; }

    // Dragged over the items by dx, in steps of at most 50 points.
    void dragBy(float dx) {
        // The distance covered is signed, hence the absolute values in the loop. A drag of 120
        // goes 50, 50, 20, one of -800 takes sixteen moves, and 0 presses and releases without
        // moving. Small steps matter on the carousel, which turns as the list scrolls.
        int id = driver.pressAt(Vec2(320, 500));
        const float step = dx > 0 ? 50 : -50;
        for (float done = 0; std::fabs(done) < std::fabs(dx);) {
            const float move = std::fabs(dx - done) < 50 ? dx - done : step;
            moveBy(id, Vec2(move, 0));
            done += move;
        }
        release(id);
    }

    engine::Scene* scene = nullptr;
    engine::ListView* listView = nullptr;
};

TEST_F(ListViewVaniTest, CreateNeedsAListAndSetsItsMargin) {
    EXPECT_EQ(ListViewVani::create(nullptr), nullptr);
    EXPECT_EQ(ListViewVani::create(nullptr, 4), nullptr);
    // The two names are summed so that the failure may be logged under either one, as long as two
    // refused calls leave two lines.
    EXPECT_EQ(log.failuresIn("create") + log.failuresIn("initWithItemsMargin"), 2);

    ListViewVani* list = ListViewVani::create(listView, 12);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(listView->getItemsMargin(), 12);
    EXPECT_EQ(list->getListView(), listView);
    EXPECT_EQ(list->getEdgeItems(), 2);
    EXPECT_FALSE(list->getInfinityLoop());
    EXPECT_FALSE(list->getLazyDisplay());
}

TEST_F(ListViewVaniTest, AddedNodesAreWrappedInTouchableItemsOfTheirSize) {
    ListViewVani* list = ListViewVani::create(listView, 10);
    engine::Node* first = card("first", 150);
    list->addItem(first, true);
    list->addItem(card("second", 150), 0, true);
    list->addItem(card("loose", 150), false);

    ASSERT_EQ(listView->getItems().size(), 3u);
    EXPECT_EQ(order(), (std::vector<std::string>{"second", "first", "loose"}));
    auto* item = dynamic_cast<engine::Layout*>(listView->getItem(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize().width, 150);
    EXPECT_TRUE(item->isTouchEnabled());
    EXPECT_EQ(first->getParent(), item);
    // The first card keeps 100 although the insertion at index 0 has pushed it to index 1, so the
    // order is set on adding and not renumbered.
    EXPECT_EQ(first->getLocalZOrder(), 100);
    EXPECT_EQ(listView->getItem(0)->getChildren().at(0)->getLocalZOrder(), 100);
    EXPECT_EQ(listView->getItem(2)->getChildren().at(0)->getLocalZOrder(), 98);

    EXPECT_EQ(list->getCountedItems(), 2);
    // Two counted cards and the one margin between them make 310; the third card was added with
    // false and leaves both totals alone.
    EXPECT_FLOAT_EQ(list->getCountedWidth(), 2 * 150 + 10);
    EXPECT_EQ(list->getItemsOnScreen(), 5); // 640 / 150, rounded up
}

TEST_F(ListViewVaniTest, AddItemsAppendOrInsertWithoutCounting) {
    ListViewVani* list = makeList(2);
    list->addItems({card("x"), card("y")});
    list->addItems({card("p"), card("q")}, 1);
    EXPECT_EQ(order(), (std::vector<std::string>{"c0", "p", "q", "c1", "x", "y"}));
    // Six items are in the list, yet the totals still describe the two cards from makeList, 2 x
    // 200 = 400.
    EXPECT_EQ(list->getCountedItems(), 2);
    EXPECT_FLOAT_EQ(list->getCountedWidth(), 400);
}

TEST_F(ListViewVaniTest, BadItemsAndIndexesAreRefusedAndLogged) {
    ListViewVani* list = makeList(2);
    engine::Node* placed = card("placed");
    scene->addChild(placed);
    list->addItem(nullptr, true);
    list->addItem(card("negative"), -1, true);
    // A node that already has a parent is refused, just like the null node and the negative index
    // above; that makes three addItem failures.
    list->addItem(placed, true);
    list->moveItem(5, 0);
    list->moveItem(-1, 0);
    list->moveItem(0, -3);
    EXPECT_EQ(order(), (std::vector<std::string>{"c0", "c1"}));
    EXPECT_EQ(list->getCountedItems(), 2);
    EXPECT_EQ(log.failuresIn("addItem"), 3);
    EXPECT_EQ(log.failuresIn("moveItem"), 3);

    // An index past the end appends, as the list does.
    list->addItem(card("far"), 40, false);
    EXPECT_EQ(order().back(), "far");
}

TEST_F(ListViewVaniTest, MoveItemKeepsTheItemAlive) {
    ListViewVani* list = makeList(4);
    engine::Widget* moved = listView->getItem(3);
    list->moveItem(3, 0);
    list->moveItem(1, 3);
    // Moving 3 to 0 gives c3 c0 c1 c2. Moving 1 to 3 then takes out c0 and puts it last, so the
    // target index applies to the list without the moved item.
    EXPECT_EQ(order(), (std::vector<std::string>{"c3", "c1", "c2", "c0"}));
    EXPECT_EQ(listView->getItem(0), moved);
}

TEST_F(ListViewVaniTest, TheLoopClonesTheItemsOnBothSidesOnceAndShowsTheOriginals) {
    ListViewVani* list = makeList(3);
    engine::Widget* original = listView->getItem(0);
    list->setInfinityLoop(true);
    EXPECT_TRUE(list->getInfinityLoop());
    EXPECT_EQ(order(), (std::vector<std::string>{"c0", "c1", "c2", "c0", "c1", "c2", "c0", "c1", "c2"}));
    EXPECT_EQ(listView->getItem(3), original);
    EXPECT_NE(listView->getItem(0), original);
    // Three cloned cards of 200 now stand in front, so the list is scrolled by 600 to keep the
    // original c0 at the left edge.
    EXPECT_FLOAT_EQ(innerX(), -600);

    // Switching on again must not clone a second time, and switching off clears the flag but
    // leaves the clones, so the count stays at nine.
    list->setInfinityLoop(true);
    list->setInfinityLoop(false);
    EXPECT_EQ(listView->getItems().size(), 9u);
    EXPECT_FALSE(list->getInfinityLoop());
}

TEST_F(ListViewVaniTest, TheCarouselTurnsNearEitherEndWithoutMovingWhatIsSeen) {
    ListViewVani* list = makeList(3);
    list->setInfinityLoop(true);
    engine::Widget* original = listView->getItem(3);
    EXPECT_FLOAT_EQ(original->convertToWorldSpace(Vec2()).x, 0);

    // Toward the left end: within 400 points of it the last item comes to the front.
    int id = driver.pressAt(Vec2(320, 500));
    moveBy(id, Vec2(250, 0));
    release(id);
    EXPECT_EQ(order(), (std::vector<std::string>{"c2", "c0", "c1", "c2", "c0", "c1", "c2", "c0", "c1"}));
    // The drag takes -600 to -350, which is 350 from the left end. The item brought to the front
    // adds 200 on the left, so the offset drops to -550 and the original stays under the finger at
    // 250.
    EXPECT_FLOAT_EQ(innerX(), -550);
    EXPECT_FLOAT_EQ(original->convertToWorldSpace(Vec2()).x, 250);

    // Toward the right end: within 400 points of it the first item goes to the end.
    id = driver.pressAt(Vec2(320, 500));
    moveBy(id, Vec2(-450, 0));
    release(id);
    EXPECT_EQ(order(), (std::vector<std::string>{"c0", "c1", "c2", "c0", "c1", "c2", "c0", "c1", "c2"}));
    // From -550 the drag reaches -1000, 160 short of the right limit of -1160. Taking 200 from the
    // front raises it to -800. That is still within 400 of the limit, but one move makes one turn.
    EXPECT_FLOAT_EQ(innerX(), -800);
    EXPECT_FLOAT_EQ(original->convertToWorldSpace(Vec2()).x, -200);
}

TEST_F(ListViewVaniTest, ALongDragTurnsTheCarouselAgainAndAgainAndNothingOnScreenJumps) {
    ListViewVani* list = makeList(3, 190, 10);
    list->setInfinityLoop(true);
    for (float direction : {1.0f, -1.0f}) {
        int id = driver.pressAt(Vec2(320, 500));
        moveBy(id, Vec2(direction * 20, 0)); // past the list's drag threshold
        int turns = 0;
        for (int step = 0; step < 40; ++step) {
            std::vector<std::pair<engine::Widget*, float>> onScreen;
            for (engine::Widget* item : listView->getItems()) {
                const float x = item->convertToWorldSpace(Vec2()).x;
                // Items further left than one 200-point stride, or beyond the right edge, may be
                // carried to the other end, so their positions are not compared.
                if (x > -200 && x < 640) {
                    onScreen.push_back({item, x});
                }
            }
            const std::vector<std::string> before = order();
            moveBy(id, Vec2(direction * 30, 0));
            turns += order() != before;
            for (const auto& [item, x] : onScreen) {
                EXPECT_FLOAT_EQ(item->convertToWorldSpace(Vec2()).x, x + direction * 30) << step;
            }
            EXPECT_LE(innerX(), 0);
            EXPECT_GE(innerX(), 640 - listView->getInnerContainerSize().width);
        }
        release(id);
        // Forty steps of 30 cover 1200 points, six strides of 190 plus the margin of 10; five
        // turns leaves slack for where the drag begins.
        EXPECT_GE(turns, 5) << direction;
    }
}

TEST_F(ListViewVaniTest, LazyDisplayShowsTheItemsAroundTheScreenAsTheListScrolls) {
    ListViewVani* list = makeList(10, 160);
    EXPECT_EQ(list->getItemsOnScreen(), 4);
    list->setLazyDisplay(true);
    EXPECT_TRUE(list->getLazyDisplay());
    // Four on screen and two beyond the right edge.
    EXPECT_EQ(shown(), (std::vector<bool>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0}));

    dragBy(-800); // five items to the left
    EXPECT_FLOAT_EQ(innerX(), -800);
    // Scrolled by 800, item 5 is leftmost. The window runs from 5 - 2 = 3 up to 5 + 4 + 2 = 11,
    // and the list ends at 9.
    EXPECT_EQ(shown(), (std::vector<bool>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));

    list->setLazyDisplay(false);
    EXPECT_EQ(shown(), std::vector<bool>(10, true));
}

TEST_F(ListViewVaniTest, LazyDisplayOnTheCarouselKeepsTheOriginalsAndTwoEitherSideShown) {
    ListViewVani* list = makeList(10, 160);
    list->setInfinityLoop(true);
    list->setLazyDisplay(true);
    std::vector<bool> expect(30, false);
    // The originals start at index 10, which is at the left edge, so four on screen and two either
    // side give 8 to 15.
    for (int i = 8; i < 16; ++i) {
        expect[i] = true;
    }
    EXPECT_EQ(shown(), expect);

    // Turned under the view, the window follows what is seen.
    dragBy(1200);
    const float offset = -innerX();
    // Turns change the final offset, so the leftmost index is worked out from it rather than
    // written down; the cast drops the partly scrolled fraction.
    const int first = static_cast<int>(offset / 160);
    const std::vector<bool> visible = shown();
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(visible[i], i >= first - 2 && i < first + 6) << i;
    }
}

TEST_F(ListViewVaniTest, TheListsCallableKeepsTheCompanionForItsLife) {
    ListViewVani* list = makeList(3);
    list->retain();
    list->setLazyDisplay(true);
    list->setInfinityLoop(true);
    frames(1);
    // One reference is the test's own retain and the other belongs to the list's callable. Having
    // both modes on must not add a third, and destroying the list must give its one back.
    EXPECT_EQ(list->getReferenceCount(), 2u);

    listView->removeFromParent();
    frames(1);
    EXPECT_EQ(list->getReferenceCount(), 1u);
    list->release();
}

TEST_F(ListViewVaniTest, DoLazyDisplayAndTheOtherStepsAreSafeOnAnEmptyList) {
    ListViewVani* list = ListViewVani::create(listView);
    list->doLazyDisplay(0);
    list->doInfinityLoop(0);
    list->checkItemExistance();
    list->setInfinityLoop(true);
    list->setLazyDisplay(true);
    EXPECT_TRUE(listView->getItems().empty());
    // No counted item means no width to divide 640 by, and the answer has to be 0.
    EXPECT_EQ(list->getItemsOnScreen(), 0);
}

} // namespace
