#pragma once

#include "support/EngineDriver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// Base fixture of engine and scene tests: a fresh engine with a 640 x 1136 window, the log captured, and
// the driver's calls at hand (runFor, tap, press...). Derive and call setWindowSize for other windows.
// The engine shuts down in TearDown, while the derived fixture's members still live: keep what hooks and
// callables write to in fixture members, not in locals of the test body.
class EngineTest : public ::testing::Test {
protected:
    EngineDriver driver;
    LogCapture log;

    void TearDown() override { driver.shutdown(); }

    void setWindowSize(float width, float height) { driver.setWindowSize(width, height); }
    void runScene(engine::Scene* scene) { driver.runScene(scene); }
    void frames(int count) { driver.frames(count); }
    void runFor(double seconds) { driver.runFor(seconds); }
    engine::Node* find(const std::string& path) const { return driver.find(path); }
    template <class T> T* find(const std::string& path) const { return driver.find<T>(path); }
    bool tap(const std::string& path) { return driver.tap(path); }
    int press(const std::string& path) { return driver.press(path); }
    void moveBy(int touchId, const engine::Vec2& delta) { driver.moveBy(touchId, delta); }
    void release(int touchId) { driver.release(touchId); }
    void releaseOutside(int touchId) { driver.releaseOutside(touchId); }
};
