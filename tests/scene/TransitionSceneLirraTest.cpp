// The curtain transition on the engine: each type's layout, sound, animations, open delay and speed, and a
// type without a curtain.

#include "Transition/TransitionSceneLirra.h"
#include "Scene/BaseNode.h"
#include "Scene/SceneVani.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/LayoutFileCache.h"
#include "engine/Scene.h"
#include "engine/TreeDump.h"
#include "host/AppActivity.h"
#include "support/EngineDriver.h"
#include "support/GameWorld.h"
#include "support/LogCapture.h"

#include <climits>
#include <gtest/gtest.h>
#include <new>

namespace {

class Screen : public SceneVani {
public:
    static engine::Scene* createScene(kSceneType type) {
        Screen* screen = new (std::nothrow) Screen();
        // The type is set before init so that init can already use it. The outer scene takes the
        // screen as its child, which keeps it alive once autorelease gives up the reference made
        // by new.
        screen->setSceneType(type);
        screen->init();
        screen->autorelease();
        engine::Scene* outer = engine::Scene::create();
        outer->addChild(screen);
        return outer;
    }
    void onMoveScene(long) override {}
};

// -1 marks a moment that has not come; a move that does not end keeps it, and the lower-bound
// checks then fail.
struct Passage {
    double swapAt = -1;   // seconds until the new screen shows
    double finishAt = -1; // seconds until it is the running scene
    std::vector<std::string> sounds;
    std::string curtain; // the curtain node's name while it runs
};

class TransitionSceneLirraTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::AppActivity::getInstance()->install();
        world.stage({});
        world.setting({{"volume_se", "0.8"}});
        world.load();
        driver.runScene(Screen::createScene(SceneVani::kSceneTypeMain));
        // Running the first screen may have played sounds; dropping those calls leaves move with
        // the sounds of the transition alone.
        engine::AudioEngine::getInstance()->clearCalls();
    }

    // Replaces the running scene and steps frame by frame until next is the running scene, noting
    // each event at the first frame on which it can be seen. The times are therefore whole frames
    // and may lie slightly after the event, which is why the tests allow a few frames.
    Passage move(TransitionSceneLirra::Type type, float openDelay) {
        engine::Scene* next = Screen::createScene(SceneVani::kSceneTypeAlbum);
        transition = TransitionSceneLirra::create(next, type, openDelay);
        engine::Director::getInstance()->replaceScene(transition);
        Passage run;
        // The limit of 300 frames keeps a stuck transition from hanging the test.
        for (int frame = 1; frame <= 300 && run.finishAt < 0; ++frame) {
            driver.frames(1);
            // The curtain is looked at on the second frame, once it exists and before the
            // transition ends. The running scene is compared first, so the raw pointer is not
            // followed after the transition has given way to next.
            if (frame == 2 && engine::Director::getInstance()->getRunningScene() == transition &&
                transition->getAnimationNode()) {
                run.curtain = transition->getAnimationNode()->getName();
            }
            if (run.swapAt < 0 && next->isVisible()) {
                run.swapAt = frame * EngineDriver::kFrame;
            }
            if (engine::Director::getInstance()->getRunningScene() == next) {
                run.finishAt = frame * EngineDriver::kFrame;
            }
        }
        for (const auto& call : engine::AudioEngine::getInstance()->callsTo("playEffect")) {
            run.sounds.push_back(call.file);
        }
        return run;
    }

    GameWorld world;
    EngineDriver driver;
    TransitionSceneLirra* transition = nullptr;
};

} // namespace

TEST_F(TransitionSceneLirraTest, EachCurtainTypeHasItsLayoutAnimationsSoundAndSpeed) {
    struct Case {
        TransitionSceneLirra::Type type;
        const char* layout;
        const char* in;
        const char* out;
        const char* se;
        float speed;
    };
    // Both chat types share one layout and differ in animation pair and sound. The black curtain
    // has no "in" animation and is the one row with a speed other than 0.
    const Case cases[] = {
        {TransitionSceneLirra::kTypeNext, "curtain_next.csb", "in", "out", "", 0},
        {TransitionSceneLirra::kTypeHeart, "curtain_hart.csb", "in", "out", "se_change", 0},
        {TransitionSceneLirra::kTypeStory, "curtain_story.csb", "in", "out", "se_change", 0},
        {TransitionSceneLirra::kTypeChatMain, "curtain_chat.csb", "main_in", "main_out", "se_on", 0},
        {TransitionSceneLirra::kTypeChatRoom, "curtain_chat.csb", "chat_in", "chat_out", "se_off", 0},
        {TransitionSceneLirra::kTypeBlack, "curtain_black.csb", "", "out", "", 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout + std::string(" ") + c.out);
        engine::Scene* next = engine::Scene::create();
        TransitionSceneLirra* t = TransitionSceneLirra::create(next, c.type, 0.3f);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getCsbName(), std::string("csb/lirra/UI/res/") + c.layout);
        EXPECT_EQ(t->getInAnimation(), c.in);
        EXPECT_EQ(t->getOutAnimation(), c.out);
        EXPECT_EQ(t->getSE(), c.se);
        EXPECT_FLOAT_EQ(t->getTimeSpeed(), c.speed);
        EXPECT_FLOAT_EQ(t->getOpenDelay(), 0.3f);
        EXPECT_FLOAT_EQ(t->getDuration(), 0);
    }
}

TEST_F(TransitionSceneLirraTest, AChatCurtainClosesSwapsAndOpensAfterItsDelay) {
    const Passage run = move(TransitionSceneLirra::kTypeChatRoom, 0.3f);
    EXPECT_EQ(run.sounds, std::vector<std::string>{"se_off.mp3"});
    // chat_in is 19 frames at 60 per second, after the one-frame hold.
    // The transition starts at the end of the frame that replaces the scene; the curtain a frame later.
    const double latency = 3 * EngineDriver::kFrame;
    // 19 / 60 is about 0.317 s. The lower bound proves that the swap waits for the curtain to
    // close, the upper one that it comes promptly.
    EXPECT_GE(run.swapAt, 19.0 / 60);
    EXPECT_LE(run.swapAt, 19.0 / 60 + latency);
    // Then 0.3 s held closed and chat_out's 19 frames.
    EXPECT_GE(run.finishAt - run.swapAt, 0.3 + 19.0 / 60);
    // About 0.617 s plus the latency, counted from the swap and not from the start of the move.
    EXPECT_LE(run.finishAt - run.swapAt, 0.3 + 19.0 / 60 + latency);
    EXPECT_EQ(run.curtain, "curtain_chat");
}

TEST_F(TransitionSceneLirraTest, TheBlackCurtainShowsTheNewScreenAtOnceAndOpensAtItsSlowSpeed) {
    const Passage run = move(TransitionSceneLirra::kTypeBlack, 0);
    EXPECT_TRUE(run.sounds.empty());
    // With no "in" animation there is nothing to wait for, so next is visible on the first frame.
    EXPECT_LE(run.swapAt, 1 * EngineDriver::kFrame);
    // "out" is 30 frames at 0.35 of the timeline's speed.
    EXPECT_GE(run.finishAt, 30.0 / 60 / 0.35);
    // 0.5 s of animation at 0.35 speed lasts about 1.43 s; at normal speed the lower bound would
    // fail.
    EXPECT_LE(run.finishAt, 30.0 / 60 / 0.35 + 4 * EngineDriver::kFrame);
}

TEST_F(TransitionSceneLirraTest, TheCurtainCoversTheMarginsOfAWideWindow) {
    driver.setWindowSize(960, 1136);
    engine::Scene* next = Screen::createScene(SceneVani::kSceneTypeAlbum);
    engine::Director::getInstance()->replaceScene(
        TransitionSceneLirra::create(next, TransitionSceneLirra::kTypeHeart, 0));
    driver.frames(2);
    auto* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    BaseNode* base = nullptr;
    for (engine::Node* child : running->getChildren()) {
        base = base ? base : dynamic_cast<BaseNode*>(child);
    }
    ASSERT_NE(base, nullptr) << engine::TreeDump::dump(running);
    EXPECT_EQ(base->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(base->getPositionX(), 480);
    engine::Node* left = base->getChildByName(BaseNode::kMarginLeftName);
    engine::Node* right = base->getChildByName(BaseNode::kMarginRightName);
    ASSERT_NE(left, nullptr) << engine::TreeDump::dump(running);
    ASSERT_NE(right, nullptr);
    // The margins are placed in the coordinates of the base node, which sits at 960 / 2 = 480: one
    // ends at 0 and the other starts at 640, so they cover the sides without lying over the area
    // between.
    EXPECT_FLOAT_EQ(left->getBoundingBox().getMaxX(), 0);
    EXPECT_FLOAT_EQ(right->getBoundingBox().getMinX(), 640);
    // The largest int, so no sibling can have a higher order than the margin.
    EXPECT_EQ(left->getLocalZOrder(), INT_MAX);
}

TEST_F(TransitionSceneLirraTest, ATypeWithoutACurtainStillMovesAtOnce) {
    LogCapture log;
    EXPECT_TRUE(
        TransitionSceneLirra::create(engine::Scene::create(), static_cast<TransitionSceneLirra::Type>(6), 0)
            ->getCsbName()
            .empty());
    // No curtain means nothing to open, so the delay of 0.3 s is not waited out: three frames are
    // enough. The transition created above never runs, so the one failure logged in onEnter
    // belongs to this move.
    const Passage run = move(static_cast<TransitionSceneLirra::Type>(6), 0.3f);
    EXPECT_GE(run.finishAt, 0);
    EXPECT_LE(run.finishAt, 3 * EngineDriver::kFrame);
    EXPECT_EQ(log.failuresIn("onEnter"), 1);
}

TEST_F(TransitionSceneLirraTest, EveryLayoutTheShellLoadsHasTheAnimationsItPlays) {
    struct Case {
        const char* file;
        std::vector<const char*> animations;
    };
    const Case cases[] = {
        {"csb/lirra/UI/res/curtain_next.csb", {"in", "out"}},
        {"csb/lirra/UI/res/curtain_hart.csb", {"in", "out"}},
        {"csb/lirra/UI/res/curtain_story.csb", {"in", "out"}},
        {"csb/lirra/UI/res/curtain_chat.csb", {"main_in", "main_out", "chat_in", "chat_out"}},
        {"csb/lirra/UI/res/curtain_black.csb", {"out"}},
        {"csb/lirra/UI/res/loading.csb", {"loop"}},
        {"csb/lirra/UI/res/loading_02.csb", {"in"}},
    };
    for (const Case& c : cases) {
        auto file = engine::LayoutFileCache::getInstance()->load(c.file);
        // Stops here on null because the file is used right after; the checks below go on after a
        // failure, so one run can name several missing animations.
        ASSERT_NE(file, nullptr) << c.file;
        EXPECT_EQ(file->root().size[1], 1136) << c.file;
        for (const char* name : c.animations) {
            EXPECT_TRUE(file->timeline().hasAnimation(name)) << c.file << " " << name;
        }
    }
}
