// The older popup family: plays that start on the next engine pass, buttons registered when "show" ends,
// and the message popup that removes itself when it has nothing to show.

#include "Framework/BaseCsb.h"
#include "Framework/KVPopupCommon.h"
#include "Framework/PopupCsb.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

// The header layout with its two buttons named as a subclass would name them.
class HeaderPopup : public PopupCsb {
public:
    ENGINE_CREATE_FUNC(HeaderPopup)
    int preparedCalls = 0;
    // Supplies the node names by which the base class finds the two buttons. The counter shows how
    // often it is asked, which is once for a finished "show".
    void initPreparedBtnName() override {
        ++preparedCalls;
        setMainActionBtnName("btn_02");
        setCloseBtnName("btn_01");
    }
};

// The counters are raised by callables that capture the fixture, so popups may report to them only
// while the test runs.
class PopupChainTest : public SceneTest {
protected:
    int mainTaps = 0;
    int closeTaps = 0;
    int ends = 0;
    int okTaps = 0;

    // The scene holds the popup once it is added, and the returned pointer is just for access. The
    // name lets paths such as "header_popup//btn_02" reach this popup's buttons.
    HeaderPopup* addHeader() {
        HeaderPopup* popup = HeaderPopup::create();
        popup->setName("header_popup");
        popup->setMainActionCB([this] { ++mainTaps; });
        popup->setCloseCB([this] { ++closeTaps; });
        scene->addChild(popup);
        return popup;
    }
};

TEST_F(PopupChainTest, PlaysStartOnTheNextEnginePass) {
    HeaderPopup* popup = addHeader();
    EXPECT_EQ(popup->getCsbFile(), "csb/common_header.csb");
    popup->setVisible(false);
    popup->playAnimation("hide", false, [this] { ++ends; });
    // The call only queues the play, so the popup is neither playing nor visible yet. The next
    // pass starts it and makes the popup visible, even for "hide".
    EXPECT_FALSE(popup->isPlayingAnimation());
    EXPECT_FALSE(popup->isVisible());
    frames(1);
    EXPECT_TRUE(popup->isPlayingAnimation());
    EXPECT_TRUE(popup->isVisible());
    runFor(0.5);
    EXPECT_EQ(ends, 1);
    // The timeline stays on its last frame after the end callable has run.
    EXPECT_EQ(popup->getActionTimeline()->getCurrentFrame(), 21);
}

// A play queued for a popup that its parent lets go before the next pass still runs on a live node.
TEST_F(PopupChainTest, AQueuedPlayKeepsThePopupAlive) {
    HeaderPopup* popup = addHeader();
    popup->playAnimation("show", false, nullptr);
    popup->removeFromParent();
    // The popup is looked up by name from here on, because the pointer may be dangling once the
    // queued play has let go of it.
    frames(2);
    EXPECT_EQ(find("header_popup"), nullptr);
}

TEST_F(PopupChainTest, ButtonsReactOnlyAfterShowAndAnEmptyEndCallableStillRegistersThem) {
    HeaderPopup* popup = addHeader();
    popup->playAnimation("show", false, nullptr);
    frames(2);
    EXPECT_FALSE(popup->hasButton(0));
    // The result of the tap is ignored. What matters is that no callable runs while "show" is
    // still playing.
    tap("header_popup//btn_02");
    EXPECT_EQ(mainTaps, 0);

    runFor(0.5);
    EXPECT_EQ(popup->preparedCalls, 1);
    ASSERT_TRUE(tap("header_popup//btn_02"));
    EXPECT_EQ(mainTaps, 1);
    EXPECT_EQ(effectsPlayed("se_01_tap"), 1);
    // The close button frees the one-button lock before its callable: no wait after the main action.
    runFor(0.1);
    ASSERT_TRUE(tap("header_popup//btn_01"));
    // The tap above returned true, yet the count stays at 0: a true result says the tap was
    // delivered, not that the button's callable ran. After another 0.6 seconds the same tap
    // counts.
    EXPECT_EQ(closeTaps, 0); // still locked by the main action's release
    runFor(0.6);
    ASSERT_TRUE(tap("header_popup//btn_01"));
    EXPECT_EQ(closeTaps, 1);
    // Follows the close tap without any wait and still counts, unlike the close tap 0.1 seconds
    // after the main action.
    ASSERT_TRUE(tap("header_popup//btn_02"));
    EXPECT_EQ(mainTaps, 2);
}

TEST_F(PopupChainTest, ShowRunsItsEndCallableAfterRegistering) {
    HeaderPopup* popup = addHeader();
    bool registeredFirst = false;
    popup->playAnimation("show", false, [this, popup, &registeredFirst] {
        // The buttons are looked up inside the callable, since a check after the run would pass in
        // either order.
        registeredFirst = popup->hasButton(0) && popup->hasButton(1);
        ++ends;
    });
    runFor(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(registeredFirst);
}

TEST_F(PopupChainTest, MessagePopupShowsOnlyWithSomethingToShow) {
    struct Case {
        KVPopupCommon::kBtnCount count;
        const char* description;
        bool okCallable;
        bool shown;
    };
    // A description is needed in every case. One button needs nothing more, while two buttons also
    // need an OK callable.
    const Case cases[] = {
        {KVPopupCommon::kBtnCountOne, "", false, false},
        {KVPopupCommon::kBtnCountOne, "", true, false},
        {KVPopupCommon::kBtnCountOne, "本文", false, true},
        {KVPopupCommon::kBtnCountTwo, "本文", false, false},
        {KVPopupCommon::kBtnCountTwo, "本文", true, true},
        {KVPopupCommon::kBtnCountTwo, "", true, false},
    };
    for (const Case& c : cases) {
        KVPopupCommon* popup = KVPopupCommon::create(c.description, c.count, true);
        ASSERT_NE(popup, nullptr);
        popup->setName("common");
        if (c.okCallable) {
            popup->setOnTapOkCB([this] { ++okTaps; });
        }
        scene->addChild(popup);
        popup->playAnimation("show", false, nullptr);
        runFor(0.5);
        // With nothing to show the popup has removed itself, so its pointer is used below only
        // when the row expects it to be shown.
        EXPECT_EQ(find("common") != nullptr, c.shown) << c.count << " '" << c.description << "'";
        if (c.shown) {
            EXPECT_TRUE(popup->hasButton(0));
            EXPECT_EQ(popup->getPopupNode()->getChildByPath<engine::Text>("text_description")->getString(),
                      c.description);
            // Every row uses the name "common", so a popup left behind would be found by the next
            // row.
            popup->removeFromParent();
        }
    }
}

TEST_F(PopupChainTest, MessagePopupArrangesItsButtonsAndWritesItsTexts) {
    struct Case {
        KVPopupCommon::kBtnCount count;
        bool showTitle;
        bool okVisible;
        float closeX;
    };
    // With one button the OK button is hidden and the close button moves to x 320, the middle of a
    // 640 wide screen. With two it stays at the left, at 180.
    const Case cases[] = {{KVPopupCommon::kBtnCountOne, false, false, 320},
                          {KVPopupCommon::kBtnCountTwo, true, true, 180}};
    for (const Case& c : cases) {
        KVPopupCommon* popup = KVPopupCommon::create("本文", c.count, c.showTitle);
        ASSERT_NE(popup, nullptr);
        engine::Node* node = popup->getPopupNode();
        EXPECT_EQ(node->getChildByName("text_title")->isVisible(), c.showTitle);
        EXPECT_EQ(node->getChildByName("btn_ok")->isVisible(), c.okVisible);
        EXPECT_FLOAT_EQ(node->getChildByName("btn_cancel")->getPositionX(), c.closeX);
        // 320 and 568 are half of 640 and 1136, so the popup is centred without being added to the
        // scene.
        EXPECT_FLOAT_EQ(popup->getPositionX(), 320);
        EXPECT_FLOAT_EQ(popup->getPositionY(), 568);
    }

    KVPopupCommon* popup = KVPopupCommon::create(KVPopupCommon::kBtnCountTwo, true);
    popup->setTitle("確認");
    popup->setDescText("消しますか");
    popup->setBtnOkText("はい");
    // An empty callable is enough, but without one a two-button popup counts as having nothing to
    // show and the update below wouldn't succeed.
    popup->setOnTapOkCB([] {});
    ASSERT_TRUE(popup->updatePopupInfo());
    engine::Node* node = popup->getPopupNode();
    EXPECT_EQ(node->getChildByPath<engine::Text>("text_title")->getString(), "確認");
    EXPECT_EQ(node->getChildByPath<engine::Text>("text_description")->getString(), "消しますか");
    EXPECT_EQ(node->getChildByPath<engine::Text>("btn_ok/text_ok")->getString(), "はい");
    // No text was set for the close button, so it shows its default.
    EXPECT_EQ(node->getChildByPath<engine::Text>("btn_cancel/text_cancel")->getString(), "閉じる");
}

TEST_F(PopupChainTest, MessagePopupOkCallsBackAndCloseHidesThenRemoves) {
    KVPopupCommon* popup = KVPopupCommon::create("本文", KVPopupCommon::kBtnCountTwo, false);
    popup->setName("common");
    popup->setOnTapOkCB([this] { ++okTaps; });
    scene->addChild(popup);
    popup->playAnimation("show", false, nullptr);
    // Three frames start "show" but don't finish it, so the tap that follows must not reach the OK
    // callable.
    frames(3);
    tap("common//btn_ok");
    EXPECT_EQ(okTaps, 0);
    runFor(0.5);
    ASSERT_TRUE(tap("common//btn_ok"));
    EXPECT_EQ(okTaps, 1);
    // OK only calls back; taking the popup away is left to the caller or the close button.
    EXPECT_NE(find("common"), nullptr);
    runFor(0.6);
    ASSERT_TRUE(tap("common//btn_cancel"));
    frames(2);
    EXPECT_NE(find("common"), nullptr); // "hide" plays first
    runFor(0.6);
    EXPECT_EQ(find("common"), nullptr);
}

} // namespace
