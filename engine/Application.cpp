/*
 * Tracks the current application object and lets it launch once.
 */
#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() {
    if (current) {
        ENGINE_LOG_FAILURE();
    }
    // The newest instance takes over, even after the logged failure.
    current = this;
}

Application::~Application() {
    if (current == this) {
        current = nullptr;
    }
}

Application* Application::getInstance() {
    return current;
}

bool Application::launch() {
    if (launched_) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    // Set before the callbacks, so a nested launch is refused too.
    launched_ = true;
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

} // namespace engine
