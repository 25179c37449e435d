/*
 * Follows custom events from dispatch to the listeners registered under the same name. Most
 * callbacks append to a shared journal, so one comparison checks who was called and in what order.
 * A dispatch on the engine thread delivers before it returns, while events sent from another
 * thread wait for the next frame.
 */
#include "engine/Director.h"
#include "engine/EventCustom.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <thread>
#include <vector>

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

class CustomEventTest : public EngineTest {
protected:
    // An empty scene has to be running, because the scene-graph test adds its node to it.
    void SetUp() override { runScene(Scene::create()); }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    void listen(const std::string& name, const std::string& label) {
        // The label is captured by value because the reference is gone once listen returns, while
        // the callback runs later.
        dispatcher()->addCustomEventListener(name, [this, label](EventCustom* event) {
            journal.push_back(label + ":" + event->getEventName());
        });
    }
    Journal journal;
};

TEST_F(CustomEventTest, ListenersHearTheirNameUntilAllOfThatNameAreRemoved) {
    listen("kAdsDidShow", "a");
    listen("kAdsDidShow", "b");
    listen("kAdsDidHide", "c");
    dispatcher()->dispatchCustomEvent("kAdsDidShow");
    // Listeners of one name are called in the order they were added.
    EXPECT_EQ(journal, (Journal{"a:kAdsDidShow", "b:kAdsDidShow"}));

    journal.clear();
    dispatcher()->removeCustomEventListeners("kAdsDidShow");
    dispatcher()->dispatchCustomEvent("kAdsDidShow");
    dispatcher()->dispatchCustomEvent("kAdsDidHide");
    EXPECT_EQ(journal, (Journal{"c:kAdsDidHide"}));
}

TEST_F(CustomEventTest, AListenerRemovingItsNameDuringDeliveryStopsTheRest) {
    dispatcher()->addCustomEventListener("EVENT_COME_TO_FOREGROUND_MAIN", [this](EventCustom*) {
        journal.push_back("first");
        // The second listener has not been called yet at this point, so the removal must also
        // affect the delivery in progress.
        dispatcher()->removeCustomEventListeners("EVENT_COME_TO_FOREGROUND_MAIN");
    });
    listen("EVENT_COME_TO_FOREGROUND_MAIN", "second");
    dispatcher()->dispatchCustomEvent("EVENT_COME_TO_FOREGROUND_MAIN");
    EXPECT_EQ(journal, (Journal{"first"}));
    EXPECT_FALSE(dispatcher()->hasCustomEventListener("EVENT_COME_TO_FOREGROUND_MAIN"));
}

TEST_F(CustomEventTest, SceneGraphListenersHearOnlyWhileTheirNodeIsOnTheStage) {
    Node* node = Node::create();
    // Keeps the node alive while it has no parent, until the release below.
    node->retain();
    auto* listener = EventListenerCustom::create("EVENT_COME_TO_FOREGROUND_MAIN_PRE",
                                                 [this](EventCustom*) { journal.push_back("node"); });
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher()->dispatchCustomEvent("EVENT_COME_TO_FOREGROUND_MAIN_PRE");
    EXPECT_TRUE(journal.empty());

    Director::getInstance()->getRunningScene()->addChild(node);
    dispatcher()->dispatchCustomEvent("EVENT_COME_TO_FOREGROUND_MAIN_PRE");
    EXPECT_EQ(journal, (Journal{"node"}));

    node->removeFromParent();
    node->release();
    frames(1); // destroyed: its listener goes with it
    EXPECT_FALSE(dispatcher()->hasCustomEventListener("EVENT_COME_TO_FOREGROUND_MAIN_PRE"));
}

TEST_F(CustomEventTest, EventsFromAnotherThreadArriveOnTheEngineThreadAtTheNextFrame) {
    std::thread::id engineThread = std::this_thread::get_id();
    std::thread::id heardOn;
    int heard = 0;
    dispatcher()->addCustomEventListener("kAdsDidCompleteShow", [&](EventCustom*) {
        ++heard;
        heardOn = std::this_thread::get_id();
    });
    std::thread sdk([this] {
        dispatcher()->postCustomEvent("kAdsDidCompleteShow");
        // The plain dispatch is safe off the engine thread too: it is posted.
        dispatcher()->dispatchCustomEvent("kAdsDidCompleteShow");
    });
    // After the join both events are surely posted, so a count of zero shows that neither was
    // delivered on the sending thread.
    sdk.join();
    EXPECT_EQ(heard, 0);
    frames(1);
    // One from postCustomEvent and one from dispatchCustomEvent.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(heardOn, engineThread);
}

} // namespace
