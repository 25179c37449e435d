/*
 * Drives a popup through its life and checks what holds at each stage. Showing plays "in", after
 * which the buttons are registered, the show callable runs and "wait" loops; hiding empties the
 * buttons, plays "out", runs the hide callable and takes the popup off the scene. A small popup
 * with counters covers this general course, including early hiding and a popup freed by its own
 * callable. The later tests use the interstitial frame, which ties the start and stop of a native
 * ad to the same stages, and read the result from the recorded host calls.
 */
#include "Framework/BasePopup.h"
#include "Framework/CSPopupInterstitialAd.h"
#include "engine/TimelineAction.h"
#include "support/SceneTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A popup with one closing button, on the interstitial frame's layout (it has "in", "wait" and "out").
class TestPopup : public BasePopup {
public:
    ENGINE_CREATE_FUNC(TestPopup)
    int taps = 0;
    int buttonEvents = 0;

    // Counts how often the base class asks for the buttons: once for each completed "in", and not
    // again while "wait" loops.
    void addBtnEvent() override {
        ++buttonEvents;
        // The number 0 ties the button's node to its callable and is also what hasButton(0) asks
        // for, so all three must agree.
        addBtnDefaultInfo(0, csbNode, "//btn_01", true);
        registerBtnFuncEnded(0, [this](engine::Ref*, ButtonVani::TouchEventType) { ++taps; });
    }

protected:
    // Set in the constructor, so the layout's name is there before anything else can ask the new
    // popup for it.
    TestPopup() { csbFile = "popup_ad_interstitial.csb"; }
};

class PopupTest : public SceneTest {
protected:
    int shown = 0;
    int hidden = 0;

    // The scene keeps the popup alive, and the returned pointer is good only until the popup
    // leaves it, unless the test retains it. The name is what the tap paths and find() look for.
    TestPopup* addPopup() {
        TestPopup* popup = TestPopup::create();
        popup->setName("popup_test");
        scene->addChild(popup);
        return popup;
    }
    int hostCount(const std::string& method) const {
        const auto calls = hostCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), method));
    }
};

// "in" runs 16 frames at 60 a second: a little over a quarter of a second.
TEST_F(PopupTest, ButtonsLiveOnlyBetweenInAndOut) {
    TestPopup* popup = addPopup();
    popup->show([this] { ++shown; });
    // 0.1 seconds is about 6 of the 16 frames, so "in" is still running.
    runFor(0.1);
    EXPECT_FALSE(popup->hasButton(0));
    // The tap may well hit the button's node, so its result alone proves nothing; what must not
    // happen is that the callable runs.
    EXPECT_FALSE(tap("//popup_test//btn_01") && popup->taps > 0);
    EXPECT_EQ(shown, 0);

    runFor(0.3);
    EXPECT_EQ(popup->buttonEvents, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(popup->isPlayingAnimation());
    runFor(2.0); // "wait" loops without calling back again
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(popup->buttonEvents, 1);

    tap("//popup_test//btn_01");
    EXPECT_EQ(popup->taps, 1);
    runFor(0.6);

    // Hiding takes the popup off the scene, which would free it. The extra reference keeps it
    // alive for the getParent() check, and release() gives it back.
    popup->retain();
    popup->hide([this] { ++hidden; });
    // No frame runs between hide() and this tap: the buttons are gone as soon as hide() returns,
    // not when "out" ends.
    tap("//popup_test//btn_01");
    EXPECT_EQ(popup->taps, 1); // emptied at once
    runFor(0.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

TEST_F(PopupTest, HideDuringInEmptiesButtonsAndRemovesAfterOut) {
    TestPopup* popup = addPopup();
    popup->show();
    runFor(0.1);
    // "in" is cut short here, yet the hide callable still has to run exactly once.
    popup->hide([this] { ++hidden; });
    runFor(1.0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(find("popup_test"), nullptr);
}

// The hide callable takes the popup off the scene itself, which frees it inside its own animation's
// last-frame callable: nothing may touch it after that.
TEST_F(PopupTest, PopupFreedByItsHideCallableIsNotTouchedAgain) {
    TestPopup* popup = addPopup();
    popup->show();
    runFor(0.5);
    popup->hide([this, popup] {
        ++hidden;
        // In the first test the popup left the scene without help from the callable. Here the
        // callable does it first, so the steps that follow it must cope with a popup that is gone.
        scene->removeChild(popup);
    });
    runFor(1.0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(find("popup_test"), nullptr);
}

TEST_F(PopupTest, OnlyTheLastPlayCallsBackAndUnknownNamesLeaveTheTimeline) {
    TestPopup* popup = addPopup();
    std::vector<std::string> ends;
    popup->playAnimation("in", false, [&ends] { ends.push_back("first"); });
    // The second play replaces the first before a frame has run, and the first callable is dropped
    // with it instead of being called early.
    popup->playAnimation("out", false, [&ends] { ends.push_back("second"); });
    runFor(1.0);
    EXPECT_EQ(ends, (std::vector<std::string>{"second"}));

    // Frame 20 lies past the end of "in", so a jump to the start or end of that animation would
    // show.
    popup->gotoFrameAndPause(20);
    popup->gotoStartFrameAndPause("no_such_animation");
    popup->gotoEndFrameAndPause("no_such_animation");
    EXPECT_EQ(popup->getActionTimeline()->getCurrentFrame(), 20);
    popup->gotoEndFrameAndPause("in");
    // "in" has 16 frames counted from 0, so its last one is 15.
    EXPECT_EQ(popup->getActionTimeline()->getCurrentFrame(), 15);
}

TEST_F(PopupTest, InterstitialFrameStartsAndStopsTheAdOfItsPlace) {
    struct Case {
        InterstitialPlace place;
        const char* start;
        const char* stop;
    };
    // The place decides which pair of host methods is used; start and stop must belong to the same
    // place.
    const Case cases[] = {{kInterstitialPlaceDefault, "startInterstitial", "stopInterstitial"},
                          {kInterstitialPlaceSetting, "startInterstitialSetting", "stopInterstitialSetting"}};
    for (const Case& c : cases) {
        host::AppActivity::getInstance()->clearCalls();
        int afterHide = 0;
        CSPopupInterstitialAd* frame = CSPopupInterstitialAd::create(c.place);
        ASSERT_NE(frame, nullptr);
        frame->setName("interstitial");
        frame->setAfterHideCb([&afterHide] { ++afterHide; });
        scene->addChild(frame);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_FALSE(frame->getCsbNode()->getChildByPath("popup/group/ad_area")->isVisible());

        frame->show();
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(hostCount(c.start), 0);
        runFor(0.4);
        // The whole list is compared, so one start call and nothing else may have reached the host
        // once "in" is over.
        EXPECT_EQ(hostCalls(), (std::vector<std::string>{c.start}));

        ASSERT_TRUE(tap("interstitial//btn_01"));
        // The ad stops with the tap itself, while the callable and the removal wait for "out".
        EXPECT_EQ(hostCount(c.stop), 1);
        runFor(0.5);
        EXPECT_EQ(afterHide, 1);
        EXPECT_EQ(find("interstitial"), nullptr);
        runFor(0.6);
    }
}

TEST_F(PopupTest, InterstitialClosedBeforeInEndsStopsTheAdAndCallsBackOnce) {
    int afterHide = 0;
    CSPopupInterstitialAd* frame = CSPopupInterstitialAd::create(kInterstitialPlaceDefault);
    frame->setName("interstitial");
    frame->setAfterHideCb([&afterHide] { ++afterHide; });
    scene->addChild(frame);
    frame->show();
    frames(2);
    // Only 2 of the 16 frames have run. Unlike the plain popup's, this frame's button already
    // answers during "in", and the stop is sent although the ad was never started.
    ASSERT_TRUE(tap("interstitial//btn_01"));
    EXPECT_EQ(hostCount("stopInterstitial"), 1);
    runFor(1.0);
    EXPECT_EQ(hostCount("startInterstitial"), 0);
    EXPECT_EQ(afterHide, 1);
    EXPECT_EQ(find("interstitial"), nullptr);
}

TEST_F(PopupTest, SceneChangeStopsTheInterstitial) {
    CSPopupInterstitialAd* frame = CSPopupInterstitialAd::create(kInterstitialPlaceSetting);
    scene->addChild(frame);
    frame->show();
    runFor(0.5);
    // Nobody hides the frame here: leaving the scene is enough to stop the ad.
    runScene(engine::Scene::create());
    EXPECT_EQ(hostCount("stopInterstitialSetting"), 1);
}

TEST_F(PopupTest, UnknownPlaceTouchesNoAd) {
    // The value 7 is neither of the places used above. Showing, the end of "in" and setAdVisible()
    // must all pass without a host call.
    CSPopupInterstitialAd* frame = CSPopupInterstitialAd::create(static_cast<InterstitialPlace>(7));
    scene->addChild(frame);
    frame->show();
    runFor(0.5);
    frame->setAdVisible(false);
    EXPECT_TRUE(hostCalls().empty());
}

} // namespace
