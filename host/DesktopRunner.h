#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace host {

// The desktop runner: the library started through its native start hook on the host and SDK stand-ins,
// the frame loop paced by the real clock, and a command language (from a script or typed) that plays it
// the way a person and the device would. Everything a person would see or hear is traced on stderr.
class DesktopRunner {
public:
    struct Options {
        std::string assets;      // the asset directory
        std::string writable;    // the app's writable directory
        std::string settings;    // the settings file
        std::string script;      // empty: commands from stdin
        std::string screenshots; // where "screenshot" writes
        float windowWidth = 640;
        float windowHeight = 1136;
        double speed = 1.0; // game seconds per real second; 0 runs as fast as it can
        std::string logLevel = "info";
    };

    // Parses the command line; false (with the usage on err) when it can't.
    static bool parseArguments(int argc, char** argv, Options& out, std::ostream& err);
    static const char* usage();

    explicit DesktopRunner(Options options);
    // Starts the library and runs the commands; the process's exit code.
    int run();

    // One command line; false ends the run ("quit", or an expectation that failed).
    bool execute(const std::string& line);
    int failures() const { return failures_; }

private:
    void start();
    void frame();
    void waitSeconds(double seconds);
    bool waitFor(const std::string& what, const std::string& value, double timeout);
    void traceFrame();
    std::string runningSceneName() const;
    void collectTexts(const engine::Node* node, std::vector<std::string>& out) const;
    std::vector<std::string> visibleTexts() const;
    bool screenshot(const std::string& name);
    bool fail(const std::string& message);

    Options options_;
    int failures_ = 0;
    int heldTouch_ = 0;
    double gameTime_ = 0;
    std::string lastScene_;
    size_t soundsSeen_ = 0;
};

} // namespace host
