/*
 * Sends simulated touches through the event dispatcher and checks which listeners hear them and in
 * what order. The boxes share one journal, so its entries give the order across listeners as well
 * as within one. A touch is offered from the topmost box down, and a box that accepts its
 * beginning gets the later moves and the end. The fixture puts boxes into a running scene, and its
 * press, move and release helpers drive the touches.
 */
#include "engine/Touch.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// A touchable box the way a widget uses the engine: takes touches that begin on it, and reports an end
// only when the finger is lifted over it, a cancel otherwise.
class TouchBox : public Node {
public:
    // The box is autoreleased, so it has to be added to a parent to stay alive. The callbacks hold
    // it by plain pointer, which works because the listener is registered with the box and goes
    // away with it.
    static TouchBox* create(const std::string& name, Journal* journal, bool swallow = true) {
        auto* box = new TouchBox();
        box->setName(name);
        box->journal_ = journal;
        box->setContentSize(Size(100, 100));
        box->listener = EventListenerTouchOneByOne::create();
        box->listener->setSwallowTouches(swallow);
        box->listener->onTouchBegan = [box](Touch* touch, Event*) {
            // Returning false declines the whole touch: this box then hears no move or end, and
            // the touch goes on to the boxes below, even if this one swallows.
            if (!box->enabled || !box->hitTest(touch->getLocation())) {
                return false;
            }
            box->journal_->push_back(box->getName() + ":began");
            return true;
        };
        box->listener->onTouchMoved = [box](Touch*, Event*) {
            box->journal_->push_back(box->getName() + ":moved");
        };
        box->listener->onTouchEnded = [box](Touch* touch, Event*) {
            bool inside = box->hitTest(touch->getLocation());
            box->journal_->push_back(box->getName() + (inside ? ":ended" : ":cancelled"));
            // Has to come last, because onEnded may remove and destroy the box; nothing here may
            // use it afterwards.
            if (box->onEnded) {
                box->onEnded();
            }
        };
        box->listener->onTouchCancelled = [box](Touch*, Event*) {
            box->journal_->push_back(box->getName() + ":cancelled");
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(box->listener,
                                                                                              box);
        box->autorelease();
        return box;
    }

    EventListenerTouchOneByOne* listener = nullptr;
    // Makes the box refuse touches in its own callback. Disabling the listener is different: then
    // the callback is not called at all.
    bool enabled = true;
    std::function<void()> onEnded;

private:
    TouchBox() = default;
    Journal* journal_ = nullptr;
};

class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        scene = Scene::create();
        runScene(scene);
    }
    // Without a parent the box goes straight into the scene. Boxes are 100 x 100 at the same
    // default position, so they overlap unless a test moves or resizes them.
    TouchBox* box(const std::string& name, int z = 0, bool swallow = true, Node* parent = nullptr) {
        TouchBox* b = TouchBox::create(name, &journal, swallow);
        (parent ? parent : scene)->addChild(b, z);
        return b;
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    Scene* scene = nullptr;
    Journal journal;
};

TEST_F(TouchTest, TopmostFirstAndSwallowingHidesTheTouchFromWhatIsBelow) {
    box("under");
    box("over", 1);
    box("sameZLater"); // same z as "under", added later: drawn above it
    EXPECT_TRUE(tap("over"));
    EXPECT_EQ(journal, (Journal{"over:began", "over:ended"}));

    journal.clear();
    // "over" now lets the touch through, but "sameZLater" still swallows it, so "under" hears
    // nothing.
    static_cast<TouchBox*>(find("over"))->listener->setSwallowTouches(false);
    tap("over");
    EXPECT_EQ(journal, (Journal{"over:began", "sameZLater:began", "over:ended", "sameZLater:ended"}));
}

TEST_F(TouchTest, ANonSwallowingLayerLetsTheWidgetsBelowHaveTheSameTouch) {
    box("button");
    TouchBox* layer = box("layer", 5, false);
    layer->setContentSize(Size(640, 1136));
    tap("button");
    EXPECT_EQ(journal, (Journal{"layer:began", "button:began", "layer:ended", "button:ended"}));
}

TEST_F(TouchTest, HiddenSubtreesAndDisabledWidgetsGetNoTouches) {
    Node* panel = Node::create();
    scene->addChild(panel, 2);
    box("inPanel", 0, true, panel);
    TouchBox* disabled = box("disabled", 1);
    box("bottom", 0);
    // The panel lies above "bottom", and its child would accept and swallow the touch if hiding
    // the parent did not shut out the subtree.
    panel->setVisible(false);
    disabled->enabled = false;
    tap("bottom");
    EXPECT_EQ(journal, (Journal{"bottom:began", "bottom:ended"}));

    journal.clear();
    disabled->listener->setEnabled(false);
    // The box would accept touches again, so only the disabled listener can keep it silent now.
    disabled->enabled = true;
    tap("bottom");
    EXPECT_EQ(journal, (Journal{"bottom:began", "bottom:ended"})) << "a disabled listener hears nothing";
}

TEST_F(TouchTest, ReleasedOutsideIsACancelForTheWidget) {
    box("btn");
    int touch = press("btn");
    releaseOutside(touch);
    // The cancelled entry comes from the box's own ended callback, which finds the finger outside.
    // The move entry shows that the helper moves the touch before lifting it.
    EXPECT_EQ(journal, (Journal{"btn:began", "btn:moved", "btn:cancelled"}));
}

TEST_F(TouchTest, SeveralTouchesAreFollowedByTheirIds) {
    TouchBox* left = box("left");
    TouchBox* right = box("right");
    // Moves the box clear of "left", which covers x from 0 to 100, so the two touches begin on
    // different boxes.
    right->setPosition(300, 0);
    int a = driver.pressAt(Vec2(10, 10));
    int b = driver.pressAt(Vec2(310, 20));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 2u);
    driver.moveTo(b, Vec2(320, 30));
    Touch* touchB = dispatcher()->getTouch(b);
    ASSERT_NE(touchB, nullptr);
    EXPECT_EQ(touchB->getStartLocation(), Vec2(310, 20));
    EXPECT_EQ(touchB->getLocation(), Vec2(320, 30));
    // The delta counts from the previous location: (320, 30) - (310, 20) = (10, 10). The start
    // location stays where the touch began.
    EXPECT_EQ(touchB->getDelta(), Vec2(10, 10));
    release(a);
    release(b);
    EXPECT_EQ(journal, (Journal{"left:began", "right:began", "right:moved", "left:ended", "right:ended"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
    (void)left;
}

TEST_F(TouchTest, AScrollViewTakingOverADragCancelsTheRowsTouch) {
    // The row is on top and does not swallow, so the scroll box below gets the same touch from its
    // beginning.
    box("row", 1, false);
    TouchBox* scroll = box("scroll", 0, false);
    scroll->setContentSize(Size(640, 400));
    // The scroll view claims the drag once it has moved far enough.
    scroll->listener->onTouchMoved = [&](Touch* touch, Event*) {
        journal.push_back("scroll:moved");
        // The distance is measured from the start, not from the last move: 5 is too little, 5 + 30
        // = 35 is enough. The third move, at 65, claims the touch again, but the row is no longer
        // following it and gets no second cancel.
        if (touch->getLocation().distance(touch->getStartLocation()) > 20) {
            dispatcher()->cancelTouchForOthers(touch, scroll->listener);
        }
    };
    int touch = press("row");
    moveBy(touch, Vec2(0, 5));
    moveBy(touch, Vec2(0, 30));
    moveBy(touch, Vec2(0, 30));
    release(touch);
    EXPECT_EQ(journal, (Journal{"row:began", "scroll:began", "row:moved", "scroll:moved", "row:moved",
                                "scroll:moved", "row:cancelled", "scroll:moved", "scroll:ended"}));
}

TEST_F(TouchTest, FixedPrioritiesAroundTheSceneGraph) {
    box("widget", 0, false);
    // Added with 1 before -1, so the expected order can only come from the priorities: negative
    // runs before the scene graph, positive after it. Both decline the touch and so appear once.
    // The widget must not swallow, or "fixed1" would hear nothing.
    for (int priority : {1, -1}) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, priority](Touch*, Event*) {
            journal.push_back("fixed" + std::to_string(priority));
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    }
    tap("widget");
    EXPECT_EQ(journal, (Journal{"fixed-1", "widget:began", "fixed1", "widget:ended"}));
}

TEST_F(TouchTest, ListenersGoWithTheirNodeEvenWhenItIsDestroyedInItsOwnCallback) {
    TouchBox* popup = box("popup");
    // Counted with the popup's listener included, so exactly one fewer is expected once the popup
    // is gone.
    size_t before = dispatcher()->listenerCount();
    popup->onEnded = [popup] { popup->removeFromParent(); };
    tap("popup");
    EXPECT_EQ(journal, (Journal{"popup:began", "popup:ended"}));
    // Gives the dispatcher a frame to finish the removal that began inside its own callback.
    frames(1);
    EXPECT_EQ(dispatcher()->listenerCount(), before - 1);
    EXPECT_FALSE(tap("popup"));
}

TEST_F(TouchTest, HitTestsGoThroughAScaledAndOffsetDesignRoot) {
    setWindowSize(1536, 2048); // design 852 x 1136: the 640 area sits 106 points in
    Node* base = Node::create();
    base->setContentSize(Size(640, 1136));
    base->setAnchorPoint(Vec2(0.5f, 0));
    // With the anchor at half its width, the base spans 426 - 320 = 106 to 746 across the design
    // area.
    base->setPosition(852 / 2.0f, 0);
    scene->addChild(base);
    TouchBox* button = box("btn_01", 0, true, base);
    button->setPosition(0, 0);
    driver.tapAt(Vec2(100, 50));
    EXPECT_TRUE(journal.empty()) << "left of the design area";
    // Touch points are given in design units: 156 is 50 points inside the button, which starts at
    // 106, while 100 falls left of it.
    driver.tapAt(Vec2(156, 50));
    EXPECT_EQ(journal, (Journal{"btn_01:began", "btn_01:ended"}));
    journal.clear();
    EXPECT_TRUE(tap("//btn_01"));
    // One entry for the beginning and one for the end, so the lookup by name also found the
    // button's place under the offset base.
    EXPECT_EQ(journal.size(), 2u);
}

} // namespace
