#include "engine/Director.h"
#include "engine/Application.h"
#include "engine/AutoreleasePool.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"
#include "engine/TransitionFade.h"
#include "engine/TransitionScene.h"

#include "support/LogCapture.h"
#include "support/SceneDriver.h"
#include "support/TestDirector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using engine::Director;
using engine::Scene;
using engine::Size;
using engine::TransitionFade;
using engine::TransitionScene;
using engine::Vec2;

namespace {

// A scene that writes its hooks into a journal, with a timer to show when it runs.
class JournalScene : public Scene {
public:
    static JournalScene* create(const std::string& label, std::vector<std::string>* journal) {
        auto* scene = new JournalScene();
        scene->init();
        scene->label_ = label;
        scene->journal_ = journal;
        scene->autorelease();
        return scene;
    }
    ~JournalScene() override { journal_->push_back(label_ + " freed"); }
    void onEnter() override {
        Scene::onEnter();
        journal_->push_back(label_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal_->push_back(label_ + " entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        journal_->push_back(label_ + " leaving");
    }
    void onExit() override {
        Scene::onExit();
        journal_->push_back(label_ + " exit");
    }

private:
    std::string label_;
    std::vector<std::string>* journal_ = nullptr;
};

// Counts its destructions, so a test sees when the last reference went.
class Mortal : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Mortal)
    static int deaths;
    ~Mortal() override { ++deaths; }
};
int Mortal::deaths = 0;

// The game's curtain in miniature: duration 0, finished from outside.
class Curtain : public TransitionScene {
public:
    static Curtain* create(Scene* next) {
        auto* curtain = new Curtain();
        if (curtain->initWithDuration(0.0f, next)) {
            curtain->autorelease();
            return curtain;
        }
        delete curtain;
        return nullptr;
    }
};

class DirectorTest : public ::testing::Test {
protected:
    Director* d() { return Director::getInstance(); }
    // Declared first: the scenes write into it while the Director frees them.
    std::vector<std::string> journal;
    TestDirector director;
};

} // namespace

TEST_F(DirectorTest, FirstSceneTakesTheStageAtTheEndOfTheNextFrame) {
    Scene* scene = JournalScene::create("home", &journal);
    d()->runWithScene(scene);
    EXPECT_EQ(d()->getRunningScene(), nullptr);
    EXPECT_FALSE(scene->isRunning());
    d()->step(1.0f / 30);
    EXPECT_EQ(d()->getRunningScene(), scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"home enter", "home entered"}));
}

TEST_F(DirectorTest, DirectReplacementExitsTheOldSceneBeforeTheNewOneEnters) {
    director.runScene(JournalScene::create("home", &journal));
    journal.clear();
    d()->replaceScene(JournalScene::create("album", &journal));
    EXPECT_TRUE(journal.empty());
    d()->step(1.0f / 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"home leaving", "home exit", "album enter", "album entered",
                                                 "home freed"}));

    // Replaced twice before a frame: only the last scene ever enters.
    journal.clear();
    d()->replaceScene(JournalScene::create("talk", &journal));
    d()->replaceScene(JournalScene::create("story", &journal));
    d()->step(1.0f / 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"album leaving", "album exit", "story enter",
                                                 "story entered", "album freed", "talk freed"}));
}

TEST_F(DirectorTest, TransitionKeepsBothScenesOnStageUntilTheGameFinishesIt) {
    Scene* home = JournalScene::create("home", &journal);
    director.runScene(home);
    journal.clear();
    Scene* talk = JournalScene::create("talk", &journal);
    Curtain* curtain = Curtain::create(talk);
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->getOutScene(), home);
    d()->replaceScene(curtain);
    d()->step(1.0f / 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"home leaving", "talk enter"}));
    EXPECT_TRUE(home->isRunning());
    EXPECT_TRUE(talk->isRunning());
    EXPECT_EQ(d()->getRunningScene(), curtain);

    // Duration 0 means nothing ends by itself.
    runFor(2.0);
    EXPECT_EQ(d()->getRunningScene(), curtain);

    journal.clear();
    curtain->finish();
    EXPECT_FALSE(home->isVisible());
    d()->step(1.0f / 30);
    // The leaving scene's exit (where it removes its listeners) comes before the new one's entry-finished.
    EXPECT_EQ(journal, (std::vector<std::string>{"home exit", "talk entered", "home freed"}));
    EXPECT_EQ(d()->getRunningScene(), talk);
}

TEST_F(DirectorTest, FadeSwapsAtHalfTimeAndHandsOverAfterItsDuration) {
    Scene* home = JournalScene::create("home", &journal);
    director.runScene(home);
    journal.clear();
    Scene* settings = JournalScene::create("settings", &journal);
    d()->replaceScene(TransitionFade::create(0.25f, settings));
    d()->step(1.0f / 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"home leaving", "settings enter"}));
    EXPECT_FALSE(settings->isVisible());

    auto* fade = static_cast<TransitionFade*>(d()->getRunningScene());
    stepFrames(3); // 0.1 s: the overlay darkens over the old scene
    EXPECT_EQ(fade->getCoverLayer()->getOpacity(), 204);
    EXPECT_TRUE(home->isVisible());
    stepFrames(1); // 0.133 s: past half time, the scenes have swapped and the overlay clears
    EXPECT_TRUE(settings->isVisible());
    EXPECT_FALSE(home->isVisible());
    EXPECT_EQ(fade->getCoverLayer()->getOpacity(), 238);

    stepFrames(3); // 0.233 s
    EXPECT_EQ(d()->getRunningScene(), fade);
    EXPECT_TRUE(home->isRunning());
    stepFrames(1); // 0.267 s: finished in this frame
    EXPECT_EQ(d()->getRunningScene(), fade);
    stepFrames(1); // handed over on the next frame, outside the callable that finished it
    EXPECT_EQ(d()->getRunningScene(), settings);
    EXPECT_EQ(journal, (std::vector<std::string>{"home leaving", "settings enter", "home exit",
                                                 "settings entered", "home freed"}));
}

TEST_F(DirectorTest, ATransitionReplacedBeforeItFinishesTakesBothScenesWithIt) {
    director.runScene(JournalScene::create("home", &journal));
    d()->replaceScene(Curtain::create(JournalScene::create("talk", &journal)));
    d()->step(1.0f / 30);
    journal.clear();
    d()->replaceScene(JournalScene::create("error", &journal));
    d()->step(1.0f / 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"home exit", "talk leaving", "talk exit", "error enter",
                                                 "error entered", "talk freed", "home freed"}));
}

TEST_F(DirectorTest, PauseStopsTimeAndSceneChangesButNotTheQueue) {
    Scene* scene = Scene::create();
    director.runScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    d()->pause();
    int queued = 0;
    engine::TaskQueue::getInstance()->post([&] { ++queued; });
    stepFrames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(queued, 1);
    EXPECT_TRUE(d()->isPaused());

    // A replacement asked for meanwhile waits for the resume.
    d()->replaceScene(JournalScene::create("next", &journal));
    stepFrames(1);
    EXPECT_TRUE(journal.empty());

    d()->resume();
    stepFrames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"next enter", "next entered"}));
}

TEST_F(DirectorTest, StoppedAnimationOnlyRunsTheQueueAndEndTakesTheSceneOff) {
    director.runScene(JournalScene::create("home", &journal));
    int ticks = 0;
    d()->getRunningScene()->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    d()->stopAnimation();
    int queued = 0;
    engine::TaskQueue::getInstance()->post([&] { ++queued; });
    stepFrames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(queued, 1);
    d()->startAnimation();
    stepFrames(1);
    EXPECT_EQ(ticks, 1);

    journal.clear();
    d()->end();
    EXPECT_FALSE(d()->isEnded());
    stepFrames(1);
    EXPECT_TRUE(d()->isEnded());
    EXPECT_EQ(d()->getRunningScene(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"home leaving", "home exit", "home freed"}));
}

TEST_F(DirectorTest, CallsPostedFromAnotherThreadRunAtTheStartOfTheNextFrame) {
    Scene* scene = Scene::create();
    director.runScene(scene);
    std::vector<std::string> order;
    std::thread::id engineThread = std::this_thread::get_id();
    std::atomic<bool> ranOnEngineThread{false};
    scene->schedule([&](float) { order.push_back("timer"); }, 0.0f, "timer");
    std::thread worker([&] {
        engine::TaskQueue::getInstance()->post([&] {
            ranOnEngineThread = std::this_thread::get_id() == engineThread;
            order.push_back("posted");
        });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    stepFrames(1);
    EXPECT_TRUE(ranOnEngineThread);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer"}));
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    Scene* scene = Scene::create();
    director.runScene(scene);
    bool aliveInLaterTimer = false;
    engine::Node* temp = nullptr;
    scene->schedule(
        [&](float) {
            temp = Mortal::create();
            temp->setName("temp");
        },
        0.0f, 0, 0.0f, "make");
    scene->schedule([&](float) { aliveInLaterTimer = temp && temp->getName() == "temp"; }, 0.0f, 0, 0.0f,
                    "use");
    stepFrames(1);
    EXPECT_TRUE(aliveInLaterTimer);
    EXPECT_EQ(Mortal::deaths, 1);
    EXPECT_EQ(engine::AutoreleasePool::getInstance()->size(), 0u);
}

TEST(WindowTest, FixedHeightKeepsTheDesignHeightAndWidensTheVisibleArea) {
    struct Case {
        float frameWidth, frameHeight;
        float winWidth;
    };
    const Case cases[] = {
        {640.0f, 1136.0f, 640.0f},  // the design aspect
        {1080.0f, 1920.0f, 639.0f}, // 16:9, a little narrower
        {1536.0f, 2048.0f, 852.0f}, // a tablet: margins either side
        {320.0f, 568.0f, 640.0f},   // half the pixels, same area
    };
    for (const Case& c : cases) {
        TestDirector director(c.frameWidth, c.frameHeight);
        Size win = director->getWinSize();
        EXPECT_FLOAT_EQ(win.width, c.winWidth) << c.frameWidth << "x" << c.frameHeight;
        EXPECT_FLOAT_EQ(win.height, 1136.0f);
        EXPECT_EQ(director->getVisibleSize(), win);
        EXPECT_EQ(director->getVisibleOrigin(), Vec2());
        EXPECT_EQ(director->getOpenGLView()->getViewName(), "My Game");
        EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 30);
    }

    // The host's touches come in frame pixels, y down.
    TestDirector tablet(1536.0f, 2048.0f);
    Vec2 point = tablet->getOpenGLView()->convertToDesign(768.0f, 2048.0f);
    EXPECT_FLOAT_EQ(point.x, 426.0f);
    EXPECT_FLOAT_EQ(point.y, 0.0f);
}

TEST(ApplicationTest, LaunchAsksForContextAttributesFirstAndRunsOnce) {
    class Game : public engine::Application {
    public:
        std::vector<std::string> calls;
        void initGLContextAttrs() override {
            calls.push_back("attrs");
            engine::GLContextAttrs attrs;
            attrs.depthBits = 24;
            attrs.stencilBits = 8;
            engine::GLView::setGLContextAttrs(attrs);
        }
        bool applicationDidFinishLaunching() override {
            calls.push_back("launch");
            return true;
        }
        void applicationDidEnterBackground() override { calls.push_back("background"); }
        void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    };
    LogCapture log;
    Game game;
    EXPECT_EQ(engine::Application::getInstance(), &game);
    EXPECT_TRUE(game.launch());
    EXPECT_FALSE(game.launch());
    engine::Application::getInstance()->applicationDidEnterBackground();
    engine::Application::getInstance()->applicationWillEnterForeground();
    EXPECT_EQ(game.calls, (std::vector<std::string>{"attrs", "launch", "background", "foreground"}));
    EXPECT_EQ(engine::GLView::getGLContextAttrs().stencilBits, 8);
    EXPECT_EQ(log.failuresIn("launch"), 1);
}
