/*
 * Exercises how touches and custom events travel through the dispatcher. The touch tests put pads
 * on a running scene, drive them with taps and held touches, and compare a journal whose order is
 * the order of delivery. The pads of a test share the fixture's journal, so a test clears it
 * before starting a new phase. The custom event tests collect what their listeners heard in a
 * local list, and cover listeners that change during a delivery and events sent from another
 * thread.
 */
#include "engine/Director.h"
#include "engine/EventCustom.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"

#include "support/SceneDriver.h"
#include "support/TestDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// A button as widgets make one: it takes a touch that begins on it, and a release counts as a click only
// inside it. Every call is written to a shared journal as "<name> <what>".
class Pad : public Node {
public:
    static Pad* create(const std::string& name, std::vector<std::string>* journal, bool swallow = true) {
        Pad* pad = new Pad();
        pad->init();
        pad->setName(name);
        // The size is the same for every pad and the default position is the origin, so unmoved
        // pads all cover (50, 50) and one touch there can hit several.
        pad->setContentSize(Size(100.0f, 100.0f));
        pad->journal_ = journal;
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The handlers hold the pad as a bare pointer. That works because the listener is
        // registered against the pad's own node and leaves the dispatcher together with it.
        listener->onTouchBegan = [pad](Touch* touch, Event*) {
            if (!pad->hitTest(touch->getLocation())) {
                // Declining here means the pad hears nothing more of this touch, and listeners
                // below it are still asked.
                return false;
            }
            pad->note("began");
            return true;
        };
        listener->onTouchMoved = [pad](Touch*, Event*) { pad->note("moved"); };
        listener->onTouchEnded = [pad](Touch* touch, Event*) {
            // A pad that took the touch gets its end even when the finger has left it, so the
            // position is tested again at release.
            pad->note(pad->hitTest(touch->getLocation()) ? "clicked" : "released outside");
        };
        listener->onTouchCancelled = [pad](Touch*, Event*) { pad->note("cancelled"); };
        pad->listener = listener;
        // The pad has no parent yet. Its place in the order comes from the tree, so it can be
        // registered now and gets touches once it is on the stage.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, pad);
        pad->autorelease();
        return pad;
    }
    void note(const std::string& what) { journal_->push_back(getName() + " " + what); }

    EventListenerTouchOneByOne* listener = nullptr;

private:
    std::vector<std::string>* journal_ = nullptr;
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        director.runScene(scene);
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    Pad* pad(const std::string& name, Node* parent, int z = 0, bool swallow = true) {
        Pad* p = Pad::create(name, &journal, swallow);
        parent->addChild(p, z);
        return p;
    }

    // Declared before director, so it is destroyed after it: pads on the running scene keep
    // pointing here while the director is torn down.
    std::vector<std::string> journal;
    TestDirector director;
    // A bare pointer; the fixture takes no reference of its own and relies on the director to keep
    // the running scene alive.
    Scene* scene = nullptr;
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(EventTest, TapReachesTheTopmostNodeByZThenInsertion) {
    // The name given to tap only picks the point to touch. All four pads cover the same square, so
    // the touch aimed at "low" goes to "high later", the last one added at z 1, which swallows it.
    // The true result means that the node was found, not that it got the touch.
    pad("low", scene, 0);
    pad("high", scene, 1);
    pad("high later", scene, 1);
    pad("under", scene, -1);
    EXPECT_TRUE(tap("low"));
    EXPECT_EQ(journal, (Journal{"high later began", "high later clicked"}));

    // Draw order is the tree's: a child is over its parent, a negative z is under it.
    journal.clear();
    Node* top = scene->getChildByName("high later");
    pad("child", top, 0);
    // From the top the order is now "child" at 0, then its parent "high later", then "behind" at
    // -1.
    pad("behind", top, -1);
    tapAt(Vec2(50.0f, 50.0f));
    EXPECT_EQ(journal, (Journal{"child began", "child clicked"}));
    EXPECT_FALSE(tap("missing"));
}

TEST_F(EventTest, NonSwallowingListenersShareTheTouchWithThoseBelow) {
    pad("widget", scene, 0);
    pad("layer", scene, 1, false);
    tap("widget");
    // "layer" is asked first and does not swallow, so "widget" may take the same touch; the
    // release then goes to both in the same order.
    EXPECT_EQ(journal, (Journal{"layer began", "widget began", "layer clicked", "widget clicked"}));
}

TEST_F(EventTest, HiddenSubtreesAndNodesOffTheStageGetNoTouches) {
    Pad* below = pad("below", scene, 0);
    Node* group = Node::create();
    scene->addChild(group, 1);
    pad("inside", group);
    // The group lies over "below", so "inside" would win the tap if hiding a parent did not take
    // its whole subtree out of touch delivery.
    group->setVisible(false);
    tap("below");
    EXPECT_EQ(journal, (Journal{"below began", "below clicked"}));

    journal.clear();
    // The retain keeps the pad alive between its two parents, and it is detached without cleanup
    // because its listener is used again further down. The matching release must wait until the
    // scene holds the pad again.
    below->retain();
    below->removeFromParentAndCleanup(false);
    tapAt(Vec2(50.0f, 50.0f));
    EXPECT_TRUE(journal.empty());
    scene->addChild(below);
    below->release();

    // A disabled listener is skipped as well.
    below->listener->setEnabled(false);
    tap("below");
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventTest, HeldTouchMovesAndReleasesInsideOrOutside) {
    Pad* button = pad("btn_01", scene);
    // With a corner at (200, 300) and a side of 100, the middle is (250, 350), which is where hold
    // puts the finger.
    button->setPosition(200.0f, 300.0f);
    HeldTouch touch = hold("btn_01");
    // This is the dispatcher's own touch object, so reading it again after moveBy shows the new
    // position. After the release the id no longer finds it, and the pointer must not be used from
    // there on.
    Touch* seen = dispatcher()->getTouch(touch.id());
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->getStartLocation(), Vec2(250.0f, 350.0f));
    touch.moveBy(Vec2(10.0f, -5.0f));
    EXPECT_EQ(seen->getLocation(), Vec2(260.0f, 345.0f));
    EXPECT_EQ(seen->getStartLocation(), Vec2(250.0f, 350.0f));
    // The delta is the last step, (260, 345) less (250, 350), while the start location stays where
    // the finger came down.
    EXPECT_EQ(seen->getDelta(), Vec2(10.0f, -5.0f));
    touch.release();
    EXPECT_EQ(dispatcher()->getTouch(touch.id()), nullptr);

    // Leaving the pad takes a move before the release, which accounts for the second "moved" in
    // the journal.
    hold("btn_01").releaseOutside();
    EXPECT_EQ(journal, (Journal{"btn_01 began", "btn_01 moved", "btn_01 clicked", "btn_01 began",
                                "btn_01 moved", "btn_01 released outside"}));

    // A touch dropped while held is cancelled.
    journal.clear();
    { HeldTouch dropped = hold("btn_01"); }
    EXPECT_EQ(journal, (Journal{"btn_01 began", "btn_01 cancelled"}));
}

TEST_F(EventTest, TouchesKeepTheirOwnIdsAndListeners) {
    Pad* left = pad("left", scene);
    Pad* right = pad("right", scene);
    // This pad spans x 300 to 400 and "left" spans 0 to 100, so each finger hits just one of them.
    right->setPosition(300.0f, 0.0f);
    HeldTouch a = hold("left");
    HeldTouch b = hold("right");
    EXPECT_NE(a.id(), b.id());
    // The finger that came down last is lifted first. Its end must reach "right" alone and leave
    // the touch on "left" held.
    b.release();
    a.moveBy(Vec2(1.0f, 1.0f));
    a.release();
    EXPECT_EQ(journal, (Journal{"left began", "right began", "right clicked", "left moved", "left clicked"}));
    (void)left;

    // The host reusing an id whose end was lost: the old touch is cancelled first.
    journal.clear();
    // The first call begins a touch. The second finds id 99 still held, so it cancels that touch
    // and begins anew. The third ends it with a click, and the fourth finds no touch under the id
    // and does nothing.
    dispatcher()->handleTouchBegan(99, Vec2(50.0f, 50.0f));
    dispatcher()->handleTouchBegan(99, Vec2(50.0f, 50.0f));
    dispatcher()->handleTouchEnded(99, Vec2(50.0f, 50.0f));
    dispatcher()->handleTouchEnded(99, Vec2(50.0f, 50.0f));
    EXPECT_EQ(journal, (Journal{"left began", "left cancelled", "left began", "left clicked"}));
}

TEST_F(EventTest, AScrollViewTakingOverADragCancelsTheButtonUnderTheFinger) {
    Pad* list = pad("list", scene, 0, false);
    // Widgets on a scroll view let the touch through to it, so it can take over a drag.
    pad("button", list, 1, false);
    // This replaces the handler the pad was made with, so it has to write the "moved" note itself.
    list->listener->onTouchMoved = [this, list](Touch* touch, Event*) {
        list->note("moved");
        // The first move ends 30 from the start, over the limit of 20, so the button is cancelled.
        // The second ends at 35 and asks again, with nobody left to cancel, so the journal holds
        // one cancel.
        if (touch->getLocation().distance(touch->getStartLocation()) > 20.0f) {
            dispatcher()->cancelTouchForOthers(touch, list->listener);
        }
    };
    HeldTouch drag = hold("list/button");
    drag.moveBy(Vec2(0.0f, 30.0f));
    drag.moveBy(Vec2(0.0f, 5.0f));
    drag.release();
    // The button lies over the list and hears the first move before the list's handler cancels it.
    // The list still ends with a click, because the finger went from (50, 50) to (50, 85), inside
    // its square.
    EXPECT_EQ(journal, (Journal{"button began", "list began", "button moved", "list moved",
                                "button cancelled", "list moved", "list clicked"}));
}

TEST_F(EventTest, FixedPrioritiesGoAroundTheSceneGraph) {
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            journal.push_back(name);
            // Nobody claims the touch, so it runs on through the whole order and each listener
            // gets to write its name.
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    // The order of adding does not count here: negative priorities go before the scene graph,
    // lowest first, and positive ones after it, which gives -10, -1, graph, 5.
    fixed("after", 5);
    fixed("first", -10);
    fixed("second", -1);
    Pad* graph = pad("graph", scene, 0, false);
    graph->listener->onTouchBegan = [this](Touch*, Event*) {
        journal.push_back("graph");
        return false;
    };
    tapAt(Vec2(10.0f, 10.0f));
    EXPECT_EQ(journal, (Journal{"first", "second", "graph", "after"}));
}

TEST_F(EventTest, ListenersGoWithTheirNodeAndMayRemoveThemselves) {
    Pad* doomed = pad("doomed", scene);
    // Taken after the pad was made, so the count includes its listener and must drop by exactly
    // one.
    size_t before = dispatcher()->listenerCount();
    // A click that closes the popup the button sits on.
    doomed->listener->onTouchEnded = [doomed](Touch*, Event*) { doomed->removeFromParent(); };
    tap("doomed");
    // The node is removed from inside its own handler. Stepping a frame before counting lets any
    // cleanup that waits for the delivery to end take place.
    stepFrames(1);
    EXPECT_EQ(dispatcher()->listenerCount(), before - 1);
    EXPECT_EQ(scene->getChildByName("doomed"), nullptr);
}

TEST_F(EventTest, TouchesAreDroppedWhileATransitionRuns) {
    pad("old", scene);
    Scene* next = Scene::create();
    // Even with a length of 0 the curtain is still up after the next frame; it is finish, called
    // below, that ends it and lets touches through again.
    auto* curtain = TransitionScene::create(0.0f, next);
    Director::getInstance()->replaceScene(curtain);
    stepFrames(1);
    tapAt(Vec2(50.0f, 50.0f));
    EXPECT_TRUE(journal.empty());
    curtain->finish();
    stepFrames(1);
    pad("new", next);
    tap("new");
    EXPECT_EQ(journal, (Journal{"new began", "new clicked"}));
}

TEST_F(EventTest, CustomEventsByNameAddRemoveAndStopPropagation) {
    std::vector<std::string> heard;
    dispatcher()->addCustomEventListener("kAdsDidHide",
                                         [&](EventCustom* e) { heard.push_back("a " + e->getEventName()); });
    // The pointer is kept because removeEventListener needs it; removal by name, further down,
    // does not.
    EventListenerCustom* b =
        dispatcher()->addCustomEventListener("kAdsDidHide", [&](EventCustom*) { heard.push_back("b"); });
    dispatcher()->addCustomEventListener("kAdsPlayFailed", [&](EventCustom*) { heard.push_back("failed"); });
    // A scene-graph listener hears only while its node is on the stage.
    Node* holder = Node::create();
    // Nothing else holds the node until the scene takes it, so the retain bridges the gap and is
    // paired with the release after addChild.
    holder->retain();
    auto* onNode = EventListenerCustom::create("kAdsDidHide", [&](EventCustom*) { heard.push_back("node"); });
    dispatcher()->addEventListenerWithSceneGraphPriority(onNode, holder);

    dispatcher()->dispatchCustomEvent("kAdsDidHide");
    EXPECT_EQ(heard, (std::vector<std::string>{"a kAdsDidHide", "b"}));
    scene->addChild(holder);
    holder->release();

    heard.clear();
    dispatcher()->removeEventListener(b);
    dispatcher()->dispatchCustomEvent("kAdsDidHide");
    // "node" was added last but is heard first: scene-graph listeners come before the ones added
    // by name alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"node", "a kAdsDidHide"}));

    // Removing by name takes every listener of the name, whoever added it.
    heard.clear();
    dispatcher()->removeCustomEventListeners("kAdsDidHide");
    EXPECT_FALSE(dispatcher()->hasCustomEventListener("kAdsDidHide"));
    dispatcher()->dispatchCustomEvent("kAdsDidHide");
    dispatcher()->dispatchCustomEvent("kAdsPlayFailed");
    EXPECT_EQ(heard, (std::vector<std::string>{"failed"}));

    // A listener that removes the one after it, and one that stops the event.
    heard.clear();
    // Captured by reference below, so the first listener reads it at dispatch time, when it has
    // been set.
    EventListenerCustom* second = nullptr;
    dispatcher()->addCustomEventListener("go", [&](EventCustom*) {
        heard.push_back("first");
        // The second listener is still waiting for its turn in this same delivery, and being
        // removed now must keep it from being called.
        dispatcher()->removeEventListener(second);
    });
    second = dispatcher()->addCustomEventListener("go", [&](EventCustom*) { heard.push_back("second"); });
    dispatcher()->addCustomEventListener("stop", [&](EventCustom* e) {
        heard.push_back("stopper");
        e->stopPropagation();
    });
    dispatcher()->addCustomEventListener("stop", [&](EventCustom*) { heard.push_back("never"); });
    dispatcher()->dispatchCustomEvent("go");
    dispatcher()->dispatchCustomEvent("stop");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "stopper"}));

    // A handler that leaves the screen removes every listener of its own name, itself included; one
    // added during the delivery hears only the next event.
    heard.clear();
    // The first dispatch runs "leaving", skips "removed" and does not yet call the new listener;
    // the second finds only "new screen". The handler goes on using its captures after removing
    // itself, so the dispatcher must keep a running listener alive until it returns.
    dispatcher()->addCustomEventListener("kAdsDidHide", [&](EventCustom*) {
        heard.push_back("leaving");
        dispatcher()->removeCustomEventListeners("kAdsDidHide");
        dispatcher()->addCustomEventListener("kAdsDidHide",
                                             [&](EventCustom*) { heard.push_back("new screen"); });
    });
    dispatcher()->addCustomEventListener("kAdsDidHide", [&](EventCustom*) { heard.push_back("removed"); });
    dispatcher()->dispatchCustomEvent("kAdsDidHide");
    dispatcher()->dispatchCustomEvent("kAdsDidHide");
    EXPECT_EQ(heard, (std::vector<std::string>{"leaving", "new screen"}));
}

TEST_F(EventTest, EventsPostedFromAnotherThreadArriveOnTheEngineThreadNextFrame) {
    std::thread::id engineThread = std::this_thread::get_id();
    std::vector<std::thread::id> heardOn;
    dispatcher()->addCustomEventListener("EVENT_COME_TO_FOREGROUND_MAIN", [&](EventCustom*) {
        heardOn.push_back(std::this_thread::get_id());
    });
    // Off the engine thread, an explicit post and a plain dispatch must behave alike: both wait
    // for the next frame, hence two entries.
    std::thread sdk([] {
        Director::getInstance()->getEventDispatcher()->postCustomEvent("EVENT_COME_TO_FOREGROUND_MAIN");
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_COME_TO_FOREGROUND_MAIN");
    });
    // Joining first means both calls are over before the list is checked. The list is touched only
    // on the engine thread, so it needs no lock.
    sdk.join();
    EXPECT_TRUE(heardOn.empty());
    stepFrames(1);
    ASSERT_EQ(heardOn.size(), 2u);
    EXPECT_EQ(heardOn[0], engineThread);
}
