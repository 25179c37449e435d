/*
 * Switches the engine's log capture on and off with the object's lifetime and searches what was
 * captured. The capture belongs to engine::Log, not to the object, so the queries read that shared
 * list afresh.
 */
#include "support/LogCapture.h"

LogCapture::LogCapture() { engine::Log::startCapture(); }

LogCapture::~LogCapture() { engine::Log::stopCapture(); }

std::vector<engine::LogEntry> LogCapture::lines() const { return engine::Log::captured(); }

int LogCapture::count(const std::string& fragment) const {
    int n = 0;
    for (const auto& line : lines()) {
        // A line counts once, however often the fragment occurs in it.
        n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return n;
}

int LogCapture::failuresIn(const std::string& function) const {
    int n = 0;
    // The text on both sides makes the name match whole: "init" does not count a failure in
    // "initAll".
    const std::string needle = " function:" + function + " line:";
    for (const auto& line : lines()) {
        n += line.tag == engine::Log::kAssertTag && line.priority == engine::LogPriority::Error &&
                     line.text.find(needle) != std::string::npos
                 ? 1
                 : 0;
    }
    return n;
}

std::string LogCapture::text() const {
    std::string s;
    for (const auto& line : lines()) {
        s += line.tag + ": " + line.text + "\n";
    }
    return s;
}

void LogCapture::clear() { engine::Log::clearCaptured(); }
