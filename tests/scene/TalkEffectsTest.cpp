/*
 * Plays three story effects in a running scene, a curtain, a still picture and an ending overlay,
 * and checks the pictures they show and the moment each callback comes. The tests add an effect,
 * call its show and run time forward, since callbacks arrive only as the animation advances.
 * Progress is read from the timeline running on the effect's layout, and callbacks write into a
 * shared list that is cleared for each case.
 */
#include "Element/Talk/StoryED.h"
#include "Element/Talk/StoryStill.h"
#include "Element/Talk/TalkCurtain.h"
#include "engine/Layout.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

class TalkEffectsTest : public SceneTest {
protected:
    std::vector<std::string> events;

    // Gives null when no action with this tag is on the node or when it is not a timeline. The
    // still test relies on that to prove that no fade has started.
    static engine::TimelineAction* timelineOf(engine::Node* node) {
        return dynamic_cast<engine::TimelineAction*>(node->getActionByTag(1000));
    }
    static std::string picture(const engine::Sprite* sprite) { return sprite->getPictureName(); }
};

// The screen is covered once, at the end of "in" and before "out" begins; done follows "out".
TEST_F(TalkEffectsTest, CurtainCoversOnceBetweenInAndOut) {
    struct Case {
        int type;
        const char* file;
    };
    // The bare 7 is expected to load the same file as kTypeNext, so a number without a curtain of
    // its own still gets one.
    const Case cases[] = {
        {TalkCurtain::kTypeNext, "csb/lirra/UI/res/curtain_next.csb"},
        {TalkCurtain::kTypeStory, "csb/lirra/UI/res/curtain_story.csb"},
        {TalkCurtain::kTypeHart, "csb/lirra/UI/res/curtain_hart.csb"},
        {TalkCurtain::kTypeChat, "csb/lirra/UI/res/curtain_chat.csb"},
        {TalkCurtain::kTypeBlack, "csb/lirra/UI/res/curtain_black.csb"},
        {7, "csb/lirra/UI/res/curtain_next.csb"},
    };
    for (const Case& c : cases) {
        events.clear();
        TalkCurtain* curtain = TalkCurtain::create(c.type);
        scene->addChild(curtain);
        EXPECT_EQ(curtain->getCsbName(), c.file);
        ASSERT_NE(curtain->getLayout(), nullptr) << c.type;
        EXPECT_FALSE(curtain->getLayout()->isVisible());
        curtain->show(
            [this, curtain] {
                engine::TimelineAction* timeline = timelineOf(curtain->getLayout());
                // The scene behind is swapped in this callback, so the frame must be exactly the
                // last one of "in": earlier the screen is not yet covered, later it is opening
                // again.
                events.push_back(timeline->getCurrentFrame() == timeline->getAnimationInfo("in").end
                                     ? "covered at the end of in"
                                     : "covered elsewhere");
            },
            [this] { events.push_back("done"); });
        EXPECT_TRUE(curtain->getLayout()->isVisible());
        // show puts the timeline on the first frame of "in" before it returns, so the layout is
        // not seen in some other pose when it turns visible.
        EXPECT_EQ(timelineOf(curtain->getLayout())->getCurrentFrame(),
                  timelineOf(curtain->getLayout())->getAnimationInfo("in").start);
        frames(1);
        EXPECT_TRUE(events.empty()) << c.type;
        runFor(2.0);
        EXPECT_EQ(events, (std::vector<std::string>{"covered at the end of in", "done"})) << c.type;
        // Only after both callbacks have come, because the first one uses the curtain pointer.
        curtain->removeFromParent();
    }
}

// The first still shows at once, the same still again changes nothing, a new one cross-fades.
TEST_F(TalkEffectsTest, StillFadesOnlyBetweenTwoDifferentStills) {
    StoryStill* still = StoryStill::create();
    scene->addChild(still);
    EXPECT_FALSE(still->isVisible());
    EXPECT_EQ(still->getContentSize(), engine::Size(640, 1136));

    // "0" stands for no picture: the node turns visible, but its image has no name.
    still->show("0", "0", false);
    EXPECT_TRUE(still->isVisible());
    EXPECT_EQ(picture(still->getImage1()), "");

    still->show("", "still_sample_01.png", false);
    EXPECT_EQ(picture(still->getImage1()), "csb/lirra/material/bg_still/still_sample_01.png");
    EXPECT_EQ(picture(still->getImage2()), "csb/lirra/material/bg_still/still_sample_01.png");
    // Two frames are enough to tell: in the fades below the timeline is there after the second
    // frame.
    frames(2);
    EXPECT_EQ(timelineOf(still->getStillLayout()), nullptr); // no fade

    // The long fade is asked for, but equal names win over the flag and nothing is started.
    still->show("still_sample_01.png", "still_sample_01.png", true);
    frames(2);
    EXPECT_EQ(timelineOf(still->getStillLayout()), nullptr);

    struct Case {
        bool longFade;
        const char* animation;
    };
    for (const Case& c : {Case{false, "short"}, Case{true, "long"}}) {
        // Each pass starts from the still on which the last one ended: 01 to 02 first, then 02
        // back to 01.
        const std::string from = c.longFade ? "still_sample_02.png" : "still_sample_01.png";
        const std::string to = c.longFade ? "still_sample_01.png" : "still_sample_02.png";
        still->show(from, to, c.longFade);
        EXPECT_EQ(picture(still->getImage1()), "csb/lirra/material/bg_still/" + from);
        frames(1);
        // The upper image takes the new picture while fully clear, so the old still below remains
        // the one seen until the fade starts a frame later.
        EXPECT_EQ(still->getImage2()->getOpacity(), 0);
        EXPECT_EQ(picture(still->getImage2()), "csb/lirra/material/bg_still/" + to);
        frames(1);
        engine::TimelineAction* timeline = timelineOf(still->getStillLayout());
        ASSERT_NE(timeline, nullptr);
        // Both fades are parts of one timeline, so the start frame tells which of them was chosen.
        EXPECT_EQ(timeline->getStartFrame(), timeline->getAnimationInfo(c.animation).start) << c.animation;
        runFor(1.2);
        // Both show the new still and the upper one is clear again for the next fade.
        EXPECT_EQ(picture(still->getImage1()), "csb/lirra/material/bg_still/" + to) << c.animation;
        EXPECT_EQ(picture(still->getImage2()), "csb/lirra/material/bg_still/" + to) << c.animation;
        EXPECT_EQ(still->getImage2()->getOpacity(), 0) << c.animation;
        // Takes this pass's timeline off the layout, so that the next lookup can only find the new
        // one.
        still->getStillLayout()->stopAllActions();
    }
}

// Touches do nothing until frames 0 to 90 have played; then a tap plays "out" and closes.
TEST_F(TalkEffectsTest, EndingOverlayClosesOnATapAfterItsOpening) {
    struct Case {
        bool loveEnd;
        const char* picture;
    };
    const Case cases[] = {{true, "images/loveend.png"}, {false, StoryED::kFriendEndPicture}};
    for (const Case& c : cases) {
        events.clear();
        StoryED* ending = StoryED::create();
        ending->setName("ending");
        scene->addChild(ending, 15);
        ASSERT_NE(ending->getParticle(), nullptr);
        EXPECT_FALSE(ending->getParticle()->isActive());
        ending->show(c.loveEnd, [this] { events.push_back("closed"); });
        EXPECT_EQ(find<engine::Sprite>("ending//loveend_2")->getPictureName(), c.picture);
        // Comes too early and must have no effect; the empty event list further down confirms it.
        driver.tapAt(engine::Vec2(320, 300));
        frames(1);
        runFor(0.5); // 30 frames of 60 per second
        EXPECT_TRUE(ending->getParticle()->isActive());
        EXPECT_EQ(ending->getTouchLayer(), nullptr);
        runFor(0.9);
        // 1.4 s have passed and 90 frames at 60 per second take 1.5 s, so there is no touch layer
        // yet. The next 0.2 s reach 1.6 s, and by then it must exist.
        EXPECT_EQ(ending->getTouchLayer(), nullptr);
        runFor(0.2);
        ASSERT_NE(ending->getTouchLayer(), nullptr);
        // The timeline rests here until a tap, so the overlay stays open however long the player
        // waits.
        EXPECT_EQ(timelineOf(ending->getLayout())->getCurrentFrame(), 90);
        EXPECT_TRUE(events.empty());

        tap("ending//touch_layer");
        runFor(0.2);
        tap("ending//touch_layer"); // restarts "out"
        runFor(0.2);
        // 0.4 s after the first tap nothing has closed, because the second tap began "out" anew.
        // It ends within 0.4 s of that second tap, and the two taps together give one "closed".
        EXPECT_TRUE(events.empty());
        runFor(0.2);
        EXPECT_EQ(events, std::vector<std::string>{"closed"});
        // The next case uses the same name in its paths, so the old overlay must leave the scene
        // first.
        ending->removeFromParent();
    }
}

} // namespace
