#pragma once

#include "engine/Log.h"

#include <string>
#include <vector>

// Captures the log for the lifetime of the object.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<engine::LogEntry> lines() const;
    // Lines whose text contains the fragment.
    int count(const std::string& fragment) const;
    // The failure lines ("<file> function:<function> line:<n>") written from this function.
    int failuresIn(const std::string& function) const;
    bool contains(const std::string& fragment) const { return count(fragment) > 0; }
    // Every captured text, one per line, for failure messages.
    std::string text() const;
    void clear();
};
