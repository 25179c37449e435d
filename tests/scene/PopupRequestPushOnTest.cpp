// The push-request path of the home screen: the picture under the tutorial talk of group 10, both leaving
// together, and the notifications initialised when the talk has closed.

#include "Element/Home/PopupRequestPushOn.h"
#include "Data/GameData.h"
#include "Scene/BaseNode.h"
#include "Scene/MainScene.h"
#include "engine/TimelineAction.h"
#include "engine/UserDefault.h"
#include "support/SceneTest.h"

#include <algorithm>
#include <string>

namespace {

class PopupRequestPushOnTest : public SceneTest {
protected:
    MainScene* home = nullptr;

    void prepareWorld() override {
        world.write(
            "tutorialTalk",
            {{"id", GameWorld::kKey},
             {"routeGId", GameWorld::kInt},
             {"routeId", GameWorld::kText},
             {"word", GameWorld::kText},
             {"gender", GameWorld::kInt},
             {"talkNameId", GameWorld::kInt},
             {"voicePath", GameWorld::kText}},
            {{"1", "10", "1", "お知らせ", "1", "0", ""}, {"2", "10", "1.1", "許可してね", "1", "0", ""}});
        world.stage({});
        world.setting({});
    }

    void showHome() {
        engine::Scene* outer = engine::Scene::create();
        home = MainScene::create();
        ASSERT_NE(home, nullptr);
        outer->addChild(home);
        runScene(outer);
        frames(1);
        host::AppActivity::getInstance()->clearCalls();
    }

    engine::Node* baseChild(const std::string& name) const {
        return home->getBaseNode()->getChildByName(name);
    }
    static engine::TimelineAction* timelineOf(PopupRequestPushOn* popup) {
        return dynamic_cast<engine::TimelineAction*>(
            popup->getRoot()->getActionByTag(PopupRequestPushOn::kTimelineTag));
    }
    int hostCount(const std::string& method) const {
        const auto calls = hostCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), method));
    }
};

TEST_F(PopupRequestPushOnTest, PictureAndTalkLeaveTogetherThenTheNotificationsAreInitialised) {
    showHome();
    home->showPopupRequestPushOn();
    auto* request = dynamic_cast<PopupRequestPushOn*>(baseChild("PopupRequestPushOn"));
    engine::Node* talk = baseChild("popupTutorialTalk");
    ASSERT_NE(request, nullptr);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(request->getLocalZOrder(), MainScene::getZorder(MainScene::kZOrderPushRequest));
    EXPECT_EQ(talk->getLocalZOrder(), MainScene::getZorder(MainScene::kZOrderPopup));
    EXPECT_EQ(MainScene::getZorder(MainScene::kZOrderPushRequest), 1252);
    EXPECT_TRUE(request->getRoot()->isVisible());

    runFor(1.0);
    ASSERT_TRUE(tap("//popupTutorialTalk/touch_area")); // to the second line
    runFor(0.5);
    EXPECT_NE(baseChild("PopupRequestPushOn"), nullptr);
    EXPECT_EQ(timelineOf(request)->getCurrentFrame(), 15); // "in" has ended and holds

    ASSERT_TRUE(tap("//popupTutorialTalk/touch_area")); // the last line: the talk starts closing
    frames(2);
    // The picture's "out" runs beside the talk's.
    EXPECT_TRUE(timelineOf(request)->isPlaying());
    EXPECT_GE(timelineOf(request)->getCurrentFrame(), 16);
    EXPECT_TRUE(request->getRoot()->isVisible());
    EXPECT_EQ(hostCount("onInitNotification"), 0);
    EXPECT_FALSE(GameData::getInstance()->isNotificationInitialized());

    runFor(1.0);
    // Both "out"s have the same length and end in the same frame: both popups are gone.
    EXPECT_EQ(baseChild("PopupRequestPushOn"), nullptr);
    EXPECT_EQ(baseChild("popupTutorialTalk"), nullptr);
    EXPECT_EQ(hostCount("onInitNotification"), 1);
    EXPECT_EQ(hostCount("onSetSubscription"), 0); // this platform never answers the permission
    EXPECT_TRUE(GameData::getInstance()->isNotificationInitialized());
    EXPECT_TRUE(
        engine::UserDefault::getInstance()->getBoolForKey(GameData::kUserDefaultPushInitializedKey, false));
}

} // namespace
