/*
 * Gives each test a freshly reset Director with its own view and a fixed frame interval, and
 * resets it again at the end. The Director is a shared singleton, so two of these objects must not
 * overlap.
 */
#include "support/TestDirector.h"

#include "engine/AutoreleasePool.h"
#include "engine/GLView.h"
#include "engine/TaskQueue.h"

TestDirector::TestDirector(float windowWidth, float windowHeight) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::GLView* view =
        engine::GLView::createWithRect("My Game", engine::Rect(0.0f, 0.0f, windowWidth, windowHeight));
    view->setDesignResolutionSize(640.0f, 1136.0f, engine::ResolutionPolicy::FixedHeight);
    director->setOpenGLView(view);
    // framesFor() divides by this interval, so it decides how many frames a second of test time
    // takes.
    director->setAnimationInterval(1.0 / 30.0);
}

TestDirector::~TestDirector() {
    engine::Director::getInstance()->reset();
}

void TestDirector::runScene(engine::Scene* scene) {
    engine::Director* director = get();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    // Runs one frame, so the scene has been through the main loop before the test goes on.
    director->mainLoop();
}
