/*
 * Formats log lines and sends them to stderr or into a capture. print and assertLine pass through
 * vprint to write, where one mutex guards the capture flag, the kept lines and the lowest priority
 * printed. That mutex isn't recursive, so code holding it must not log or call another function
 * that locks it.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogPriority minPriority = LogPriority::Info;
    bool capturing = false;
    std::vector<LogEntry> lines;
};

LogState& state() {
    static LogState* s = new LogState(); // never freed: worker threads may log during exit
    return *s;
}

char letter(LogPriority p) {
    switch (p) {
    case LogPriority::Verbose: return 'V';
    case LogPriority::Debug: return 'D';
    case LogPriority::Info: return 'I';
    case LogPriority::Warn: return 'W';
    case LogPriority::Error: return 'E';
    case LogPriority::Fatal: return 'F';
    }
    return '?';
}

} // namespace

void Log::write(LogPriority priority, const std::string& tag, const std::string& text) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.capturing) {
        s.lines.push_back({priority, tag, text});
        return;
    }
    if (priority < s.minPriority) {
        return;
    }
    // Printed with the mutex still held, so lines from different threads don't mix.
    std::fprintf(stderr, "%c/%s: %s\n", letter(priority), tag.c_str(), text.c_str());
}

void Log::vprint(LogPriority priority, const char* tag, const char* format, va_list args) {
    // The arguments are read twice, once to measure and once to write, and a va_list can't be used
    // again after vsnprintf has read it.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // The measured length leaves out the terminating zero: for "abc" it is 3, so the text
        // grows to 4 for the write and shrinks back to 3. A length of zero or an error leaves the
        // text empty, and the line is still logged.
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(n));
    }
    write(priority, tag ? tag : "", text);
}

void Log::print(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprint(priority, tag, format, args);
    va_end(args);
}

void Log::assertLine(const char* file, const char* function, int line) {
    print(LogPriority::Error, kAssertTag, "%s function:%s line:%d", file, function, line);
}

void Log::setMinPriority(LogPriority priority) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().minPriority = priority;
}

LogPriority Log::minPriority() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().minPriority;
}

void Log::startCapture() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().capturing = true;
    // Each capture starts empty, while stopCapture leaves the lines in place to be read
    // afterwards.
    state().lines.clear();
}

void Log::stopCapture() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().capturing = false;
}

std::vector<LogEntry> Log::captured() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // The copy is made under the lock, so the caller can walk it while other threads log.
    return state().lines;
}

void Log::clearCaptured() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().lines.clear();
}

} // namespace engine
