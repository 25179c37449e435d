/*
 * Plays the prologue screen in real frame time and checks its music, its animation and the ways
 * out of it. The layout's timeline runs through four stretches with glass sounds at the joins, and
 * its end asks for a move: to the story for a new player, back to the album's stories for one who
 * came from there. The move shows as a black curtain that becomes the running scene and holds the
 * next screen inside it, so the helpers look into the curtain for the target. Only a visit from
 * the album can be cut short by a tap.
 */
#include "Scene/PrologueScene.h"
#include "Scene/AlbumStoryScene.h"
#include "Scene/BaseNode.h"
#include "Scene/StoryScene.h"
#include "Transition/TransitionSceneLirra.h"
#include "engine/Director.h"
#include "engine/TimelineAction.h"
#include "support/SceneTest.h"

#include <string>

namespace {

class PrologueSceneTest : public SceneTest {
protected:
    PrologueScene* show(bool fromAlbum) {
        engine::Scene* outer = PrologueScene::createScene(fromAlbum);
        // EXPECT is used with an explicit return, because ASSERT cannot be used in a function that
        // returns a value. Callers get null and have to check it.
        EXPECT_TRUE(outer);
        if (!outer) {
            return nullptr;
        }
        runScene(outer);
        frames(1);
        return dynamic_cast<PrologueScene*>(outer->getChildren().front());
    }

    // The screen the curtain opens on, or null while no curtain is running.
    template <class T> static T* curtainTarget() {
        // While the curtain runs, it is itself the running scene and the next screen is the first
        // child of its incoming scene. Each step is checked, so a missing curtain, an empty scene
        // or another type of screen all give null.
        auto* curtain =
            dynamic_cast<TransitionSceneLirra*>(engine::Director::getInstance()->getRunningScene());
        if (!curtain || !curtain->getInScene() || curtain->getInScene()->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<T*>(curtain->getInScene()->getChildren().front());
    }

    static TransitionSceneLirra* runningCurtain() {
        return dynamic_cast<TransitionSceneLirra*>(engine::Director::getInstance()->getRunningScene());
    }

    static int onMoveSceneAsserts(const LogCapture& log) {
        int count = 0;
        for (const auto& line : log.lines()) {
            // The searched text includes the position at which the message is logged, so moving
            // that statement means changing this text too.
            count += line.text.find("function:onMoveScene line:72") != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(PrologueSceneTest, TheLayoutSitsOnTheBaseNodeAndTheOpeningMusicPlaysOnce) {
    PrologueScene* screen = show(false);
    ASSERT_TRUE(screen);
    engine::Node* layout = screen->getBaseNode()->getChildByTag(PrologueScene::kLayoutTag);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->getLocalZOrder(), 1);
    EXPECT_TRUE(screen->getBaseNode()->getChildByName(BaseNode::kMarginLeftName));
    const auto music = engine::AudioEngine::getInstance()->callsTo("playBackgroundMusic");
    // An ASSERT, since the lines after it read the first entry. A size of exactly 1 also rules out
    // a second start.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NE(music[0].file.find("bgm_op"), std::string::npos);
    EXPECT_FALSE(music[0].loop);
}

// The four stretches run one after another on the layout's timeline; the glass sounds start the last
// three. Times are counted from the first frame of the first stretch (60 frames a second).
TEST_F(PrologueSceneTest, TheStretchesFollowEachOtherWithTheirGlassSounds) {
    PrologueScene* screen = show(false);
    ASSERT_TRUE(screen);
    engine::Node* layout = screen->getBaseNode()->getChildByTag(PrologueScene::kLayoutTag);
    ASSERT_TRUE(layout);
    engine::TimelineAction* timeline = screen->getTimeline();
    ASSERT_TRUE(timeline);
    struct Case {
        double until;
        int first;
        int last;
        int cracks;
        int breaks;
    };
    // At 60 frames a second, 41 to 490 is 450 frames or 7.5 seconds. The next 34 frames end near
    // 8.07, the next 10 near 8.23 and the last 101 near 9.92. Each check falls inside its stretch,
    // and the two in the last one show that no move is asked for before its end.
    const Case cases[] = {
        {1.0, 41, 490, 0, 0},  {7.6, 491, 524, 1, 0}, {8.1, 525, 534, 2, 0},
        {8.3, 535, 635, 2, 1}, {9.8, 535, 635, 2, 1},
    };
    // show() has already run one frame, so the first wait is one frame shorter and the times in
    // the table stay absolute.
    double elapsed = 1.0 / 60;
    for (const Case& c : cases) {
        runFor(c.until - elapsed);
        elapsed = c.until;
        EXPECT_EQ(timeline->getStartFrame(), c.first) << c.until;
        EXPECT_EQ(timeline->getEndFrame(), c.last) << c.until;
        EXPECT_EQ(effectsPlayed("glass-crack1"), c.cracks) << c.until;
        EXPECT_EQ(effectsPlayed("glass-break1"), c.breaks) << c.until;
        EXPECT_FALSE(screen->isMovePending()) << c.until;
    }
    for (const auto& call : engine::AudioEngine::getInstance()->callsTo("playEffect")) {
        EXPECT_FLOAT_EQ(call.gain, 1.0f) << call.file;
    }
}

TEST_F(PrologueSceneTest, TheEndOfTheAnimationLeavesThroughTheBlackCurtainForWhereThePlayerCameFrom) {
    for (bool fromAlbum : {false, true}) {
        SCOPED_TRACE(fromAlbum ? "from the album" : "new player");
        show(fromAlbum);
        // The last stretch ends near 9.92 seconds, so by now the move has been asked for and the
        // curtain is still running.
        runFor(10.8);
        TransitionSceneLirra* curtain = runningCurtain();
        ASSERT_TRUE(curtain);
        EXPECT_EQ(curtain->getType(), TransitionSceneLirra::kTypeBlack);
        EXPECT_FLOAT_EQ(curtain->getOpenDelay(), 0);
        if (fromAlbum) {
            EXPECT_TRUE(curtainTarget<AlbumStoryScene>());
        } else {
            EXPECT_TRUE(curtainTarget<StoryScene>());
        }
    }
}

TEST_F(PrologueSceneTest, FromTheAlbumATapSkipsAtOnceAndTheLaterEndAsksNoSecondMove) {
    PrologueScene* screen = show(true);
    ASSERT_TRUE(screen);
    // The curtain may let go of the old screen while the test still asks it for isMovePending(),
    // so a reference is held until the end.
    screen->retain();
    runFor(2);
    driver.tapAt(engine::Vec2(320, 568));
    frames(1);
    EXPECT_TRUE(screen->isMovePending());
    TransitionSceneLirra* curtain = runningCurtain();
    ASSERT_TRUE(curtain);
    EXPECT_TRUE(curtainTarget<AlbumStoryScene>());
    engine::Scene* firstTarget = curtain->getInScene();
    // The old screen's timeline may still reach its end while the curtain closes: nothing new starts.
    runFor(9);
    auto* running = engine::Director::getInstance()->getRunningScene();
    EXPECT_TRUE(running == firstTarget || running == curtain) << "a second screen was created";
    screen->release();
}

TEST_F(PrologueSceneTest, ANewPlayerCannotSkip) {
    PrologueScene* screen = show(false);
    ASSERT_TRUE(screen);
    runFor(2);
    // The same tap after the same wait as in the album test, so only the way the player came in
    // makes the difference.
    driver.tapAt(engine::Vec2(320, 568));
    frames(1);
    EXPECT_FALSE(screen->isMovePending());
    EXPECT_FALSE(runningCurtain());
}

TEST_F(PrologueSceneTest, AnUnknownMoveCodeIsLoggedAndIgnored) {
    PrologueScene* screen = show(false);
    ASSERT_TRUE(screen);
    // None of these codes leads anywhere. Each call has to return after logging, so four codes
    // give four messages and no curtain.
    for (long code : {0L, 3L, 6L, 99L}) {
        screen->onMoveScene(code);
    }
    EXPECT_EQ(onMoveSceneAsserts(log), 4);
    EXPECT_FALSE(runningCurtain());
}

} // namespace
