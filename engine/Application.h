#pragma once

namespace engine {

// The game's application object, driven by the host: launch once, then background and foreground as
// the app goes and comes back. One exists per process.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Asked before the GL view exists.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Host side: launch runs the context attributes and launch-finished once; later calls answer false.
    bool launch();
    void enterBackground() { applicationDidEnterBackground(); }
    void enterForeground() { applicationWillEnterForeground(); }
    bool isLaunched() const { return launched_; }

private:
    bool launched_ = false;
};

} // namespace engine
