#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace engine {

// Priorities as the Android log numbers them.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

struct LogEntry {
    LogPriority priority;
    std::string tag;
    std::string text;
};

// Stand-in for the Android log: every line has a priority, a tag and a text. Lines go to stderr at or
// above a chosen priority, or into a capture that tests read back. Safe to call from any thread.
class Log {
public:
    static constexpr const char* kAssertTag = "engine assert";

    static void write(LogPriority priority, const std::string& tag, const std::string& text);
    static void print(LogPriority priority, const char* tag, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    static void vprint(LogPriority priority, const char* tag, const char* format, va_list args);

    // The failure line of the game: "<file> function:<function> line:<line>" at error level.
    static void assertLine(const char* file, const char* function, int line);

    static void setMinPriority(LogPriority priority);
    static LogPriority minPriority();

    // While capturing, lines are kept (all priorities) and nothing is printed.
    static void startCapture();
    static void stopCapture();
    static std::vector<LogEntry> captured();
    static void clearCaptured();
};

} // namespace engine

// Writes the failure line for the current source position and goes on.
#define ENGINE_LOG_FAILURE() ::engine::Log::assertLine(__FILE__, __func__, __LINE__)
