/*
 * Runs an application through its life cycle: launch, background and return. TestApp notes each
 * hook as it is called and sets up the view the way a game does, so the test can check the order
 * of the hooks as well as the state they leave behind.
 */
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

// An application as the game writes one: it sets up the view at launch.
class TestApp : public engine::Application {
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
        calls.push_back("launched");
        auto* director = engine::Director::getInstance();
        // Creates a view only when the director has none, which is why the test clears it first;
        // otherwise "My Game" would never be made.
        if (!director->getOpenGLView()) {
            director->setOpenGLView(engine::GLView::create("My Game"));
        }
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, TheHostLaunchesOnceThenMovesItToTheBackgroundAndBack) {
    engine::Director::getInstance()->setOpenGLView(nullptr);
    TestApp app;
    EXPECT_EQ(engine::Application::getInstance(), &app);
    EXPECT_TRUE(app.launch());
    // The refused launch calls no hook, so calls has a single "attrs" and "launched", and it logs
    // the one failure counted at the end.
    EXPECT_FALSE(app.launch()) << "launch-finished runs once";
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launched", "background", "foreground"}));
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getViewName(), "My Game");
    EXPECT_EQ(engine::GLView::getGLContextAttrs().stencilBits, 8);
    EXPECT_EQ(log.failuresIn("launch"), 1);
}

} // namespace
