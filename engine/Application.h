#pragma once

namespace engine {

// The application the host drives: the game derives its delegate from it. One instance at a time; the
// host (or a test) calls launch() once, then the background and foreground hooks as the app goes and
// comes back. All on the engine thread.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* getInstance();

    // Asked before the window exists; set the attributes with GLView::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // initGLContextAttrs, then applicationDidFinishLaunching; its answer. A second call logs and answers
    // false.
    bool launch();
    bool hasLaunched() const { return launched_; }

private:
    bool launched_ = false;
};

} // namespace engine
