#include "host/DesktopRunner.h"

#include "AppDelegate.h"
#include "Scene/SceneVani.h"
#include "Utils/BuildSettings.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/DeviceClock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/NodeRenderer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"
#include "engine/TreeDump.h"
#include "engine/UrlOpener.h"
#include "host/AppActivity.h"
#include "host/RewardedMovieSdk.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace host {

namespace {

// Indexed by the number from getSceneType, so the order must match those values. Type 3 gives
// MainScene; type 9 is blank and runningSceneName falls back to SceneVani for it. A name added
// here also needs the bound of 15 raised there.
const char* const kSceneNames[] = {
    "LogoScene",      "PrologueScene", "CharaSelectScene", "MainScene",         "TalkScene",
    "StoryScene",     "AlbumScene",    "AlbumStoryScene",  "SettingScene",      "",
    "DebugMenuScene", "ChatScene",     "LoveScene",        "TutorialMainScene", "TutorialTalkScene"};

// Strings are quoted so that the text "1" can be told from the number 1 in the trace. The last
// line expects a bool; if HostArg gained another type, std::get would throw there.
std::string argText(const engine::HostArg& arg) {
    if (const auto* s = std::get_if<std::string>(&arg)) {
        return "\"" + *s + "\"";
    }
    if (const auto* i = std::get_if<int>(&arg)) {
        return std::to_string(*i);
    }
    if (const auto* f = std::get_if<float>(&arg)) {
        std::ostringstream out;
        out << *f;
        return out.str();
    }
    return std::get<bool>(arg) ? "true" : "false";
}

// Anything not listed, "info" included, gives Info.
engine::LogPriority priorityOf(const std::string& level) {
    if (level == "verbose")
        return engine::LogPriority::Verbose;
    if (level == "debug")
        return engine::LogPriority::Debug;
    if (level == "warn")
        return engine::LogPriority::Warn;
    if (level == "error")
        return engine::LogPriority::Error;
    return engine::LogPriority::Info;
}

} // namespace

const char* DesktopRunner::usage() {
    return "usage: lirra-desktop [--assets DIR] [--writable DIR] [--settings FILE] [--window WxH]\n"
           "                     [--speed X] [--script FILE] [--screenshots DIR] [--log LEVEL]\n"
           "commands: wait S | step N | wait-scene NAME [S] | wait-text TEXT [S] | tap PATH | hold PATH |\n"
           "          move DX DY | release | background | foreground | clock +S | clock S |\n"
           "          ad CODE | review BUTTON | share | permission 0|1 | movie prepare|watched|skipped|fails "
           "|\n"
           "          scene | tree | texts | screenshot NAME | expect-scene NAME | expect-text TEXT | quit\n";
}

// Fills only the options that are given, so the rest keep the values that out came with. False
// means that the program should not go on, which covers --help as well as bad input.
bool DesktopRunner::parseArguments(int argc, char** argv, Options& out, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            err << usage();
            return false;
        }
        // Apart from --help each option takes a value, so a last argument standing alone is
        // refused before its name is looked at.
        if (i + 1 >= argc) {
            err << "lirra-desktop: " << option << " needs a value\n" << usage();
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--assets") {
            out.assets = value;
        } else if (option == "--writable") {
            out.writable = value;
        } else if (option == "--settings") {
            out.settings = value;
        } else if (option == "--script") {
            out.script = value;
        } else if (option == "--screenshots") {
            out.screenshots = value;
        } else if (option == "--speed") {
            // Text that is no number becomes 0, and frame takes 0 or less as running without
            // pacing.
            out.speed = std::atof(value.c_str());
        } else if (option == "--log") {
            out.logLevel = value;
        } else if (option == "--window") {
            // For "1280x720" x is 4, giving 1280 and 720. Without an x the whole text is taken as
            // the width and the height becomes 0, which the check below refuses.
            const size_t x = value.find('x');
            out.windowWidth = static_cast<float>(std::atof(value.substr(0, x).c_str()));
            out.windowHeight =
                x == std::string::npos ? 0 : static_cast<float>(std::atof(value.substr(x + 1).c_str()));
            if (out.windowWidth <= 0 || out.windowHeight <= 0) {
                err << "lirra-desktop: --window takes WIDTHxHEIGHT\n";
                return false;
            }
        } else {
            err << "lirra-desktop: unknown option " << option << "\n" << usage();
            return false;
        }
    }
    return true;
}

DesktopRunner::DesktopRunner(Options options) : options_(std::move(options)) {}

// The order matters: paths, settings and listeners are in place before the app is launched, so
// that its first file reads use the chosen folders and its first host calls are answered and
// traced.
void DesktopRunner::start() {
    engine::Log::setMinPriority(priorityOf(options_.logLevel));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options_.assets.empty()) {
        files->setAssetRoot(options_.assets);
    }
    if (!options_.writable.empty()) {
        files->setWritablePath(options_.writable);
    }
    if (!options_.settings.empty()) {
        BuildSettings::getInstance()->loadFile(options_.settings);
    }
    engine::DeviceClock::useRealTime();

    // What a person would see: message boxes, opened pages, host calls, sounds and scene changes.
    engine::MessageBox::setListener([](const engine::MessageBox::Shown& box) {
        std::cerr << "[message box] " << box.title << ": " << box.text << "\n";
    });
    engine::UrlOpener::setListener([](const std::string& url) { std::cerr << "[open url] " << url << "\n"; });
    AppActivity* activity = AppActivity::getInstance();
    activity->install();
    activity->setCallListener([](const HostCall& call) {
        std::string line = "[host] " + call.method + "(";
        // The separator is put before each argument but the first, giving for example [host]
        // initInterstitialSetting("a", 2).
        for (size_t i = 0; i < call.args.size(); ++i) {
            line += (i ? ", " : "") + argText(call.args[i]);
        }
        std::cerr << line << ")\n";
    });
    RewardedMovieSdk::getInstance()->install();

    engine::GLView* view = engine::GLView::create("lirra");
    view->setFrameSize(options_.windowWidth, options_.windowHeight);
    // The director gets its view before the launch, so the app finds one already set.
    engine::Director::getInstance()->setOpenGLView(view);

    // The application instance is asked for only after this call, and the launch is skipped if
    // there is none.
    lirra_android_app_init(nullptr);
    if (engine::Application* app = engine::Application::getInstance()) {
        app->launch();
    }
    // One step runs before the first command is read.
    frame();
}

// The step is given the nominal interval, not the measured time. A slow machine therefore slows
// the game down instead of making its steps larger, and a script sees the same step length at any
// speed.
void DesktopRunner::frame() {
    const double interval = engine::Director::getInstance()->getAnimationInterval();
    const auto begin = std::chrono::steady_clock::now();
    engine::Director::getInstance()->step(static_cast<float>(interval));
    gameTime_ += interval;
    traceFrame();
    if (options_.speed > 0) {
        // The deadline counts from the start of the frame, so the time spent in the step is part
        // of it. An interval of 1/60 s at speed 2 makes a frame last about 8.3 ms; a step that
        // took longer is followed by no sleep.
        std::this_thread::sleep_until(begin + std::chrono::duration<double>(interval / options_.speed));
    } else {
        // Replies from the network still need a moment of real time.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Reports only what changed since the previous frame: a scene name that differs from lastScene_,
// and sounds beyond the soundsSeen_ entries already handled. A scene entered and left within one
// step is not seen.
void DesktopRunner::traceFrame() {
    const std::string scene = runningSceneName();
    if (scene != lastScene_) {
        std::cerr << "[scene] " << scene << "\n";
        lastScene_ = scene;
    }
    const auto sounds = engine::AudioEngine::getInstance()->calls();
    for (size_t i = soundsSeen_; i < sounds.size(); ++i) {
        const auto& call = sounds[i];
        if (call.op == "playEffect" || call.op == "playBackgroundMusic") {
            std::cerr << "[sound] " << call.op << " " << call.file << (call.played ? "" : " (no file)")
                      << "\n";
        }
    }
    // Moves past the skipped kinds of call too, so they are not looked at again.
    soundsSeen_ = sounds.size();
}

std::string DesktopRunner::runningSceneName() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) {
        return "none";
    }
    // While a transition runs it is itself the running scene. A wait for the next scene's name
    // therefore ends only when the transition is over.
    if (dynamic_cast<engine::TransitionScene*>(running)) {
        return "transition";
    }
    // The game's screen is a child of the running scene, not the scene itself, so the first child
    // of that type gives the name.
    for (engine::Node* child : running->getChildren()) {
        if (auto* screen = dynamic_cast<SceneVani*>(child)) {
            const int type = screen->getSceneType();
            return type >= 0 && type < 15 && kSceneNames[type][0] ? kSceneNames[type] : "SceneVani";
        }
    }
    return "Scene";
}

// Depth first, a node before its children. A hidden node ends the descent, so texts below it are
// left out even if they are visible themselves.
void DesktopRunner::collectTexts(const engine::Node* node, std::vector<std::string>& out) const {
    if (!node || !node->isVisible()) {
        return;
    }
    const std::string text = node->getDumpText();
    if (!text.empty()) {
        out.push_back(text);
    }
    for (const engine::Node* child : node->getChildren()) {
        collectTexts(child, out);
    }
}

std::vector<std::string> DesktopRunner::visibleTexts() const {
    std::vector<std::string> texts;
    collectTexts(engine::Director::getInstance()->getRunningScene(), texts);
    return texts;
}

void DesktopRunner::waitSeconds(double seconds) {
    const double end = gameTime_ + seconds;
    // The small tolerance absorbs rounding in the summed intervals. With steps of 1/60 s, 60 of
    // them may add up to a hair under 1, and "wait 1" would otherwise run a 61st frame.
    while (gameTime_ + 1e-9 < end) {
        frame();
    }
}

// The timeout is in game seconds, so at speed 2 a limit of 30 passes in about 15 real seconds.
bool DesktopRunner::waitFor(const std::string& what, const std::string& value, double timeout) {
    const double end = gameTime_ + timeout;
    while (gameTime_ < end) {
        // The condition is tested before a frame is run, so something already on screen costs no
        // frame. A scene has to match exactly, while a text need only contain the value.
        if (what == "scene" ? runningSceneName() == value : [&] {
                for (const std::string& text : visibleTexts()) {
                    if (text.find(value) != std::string::npos) {
                        return true;
                    }
                }
                return false;
            }()) {
            return true;
        }
        frame();
    }
    return false;
}

bool DesktopRunner::screenshot(const std::string& name) {
    // Without a screenshot folder the image goes to the game's writable path.
    std::string dir = options_.screenshots.empty() ? engine::FileUtils::getInstance()->getWritablePath()
                                                   : options_.screenshots;
    std::filesystem::create_directories(dir);
    if (dir.back() != '/') {
        dir += '/';
    }
    // The name comes without an extension: "title" in folder "shots" gives shots/title.png.
    const std::string path = dir + (name.empty() ? "screenshot" : name) + ".png";
    const bool ok = engine::NodeRenderer::renderRunningScene().saveToFile(path);
    std::cerr << "[screenshot] " << (ok ? path : "failed: " + path) << "\n";
    return ok;
}

// Returns false so that execute can pass it straight on, which ends the script at the first failed
// expectation or wait.
bool DesktopRunner::fail(const std::string& message) {
    ++failures_;
    std::cerr << "[expect failed] " << message << "\n";
    return false;
}

// Runs one line; false tells run to stop, either for quit or for a failure. An unknown command or
// a missing node is reported and the script goes on.
bool DesktopRunner::execute(const std::string& raw) {
    std::istringstream in(raw);
    std::string command;
    in >> command;
    // Blank lines and lines starting with # are skipped without being echoed.
    if (command.empty() || command[0] == '#') {
        return true;
    }
    std::string rest;
    // The rest of the line is one argument with its inner spaces kept, so paths and texts need no
    // quotes. It stays empty if nothing follows the command.
    std::getline(in >> std::ws, rest);
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* events = director->getEventDispatcher();
    engine::Application* app = engine::Application::getInstance();
    // Looked up anew for each command, since the running scene may have changed in between.
    auto node = [&](const std::string& path) -> engine::Node* {
        engine::Scene* running = director->getRunningScene();
        return running ? running->getChildByPath(path) : nullptr;
    };
    std::cerr << "> " << raw << "\n";

    if (command == "quit") {
        return false;
    } else if (command == "wait") {
        waitSeconds(std::atof(rest.c_str()));
    } else if (command == "step") {
        // Text that is no number counts as 0 and runs no frame.
        for (int i = std::atoi(rest.c_str()); i > 0; --i) {
            frame();
        }
    } else if (command == "wait-scene" || command == "wait-text") {
        std::string value = rest;
        double timeout = 30;
        // Scene names hold no spaces, so what follows the last space is the timeout: "MainScene 5"
        // waits for MainScene for up to 5 seconds.
        if (const size_t space = rest.rfind(' '); space != std::string::npos && command == "wait-scene") {
            value = rest.substr(0, space);
            timeout = std::atof(rest.substr(space + 1).c_str());
        }
        if (!waitFor(command == "wait-scene" ? "scene" : "text", value, timeout)) {
            return fail(command + " " + value + ": not within " + std::to_string(timeout) + " s (now " +
                        runningSceneName() + ")");
        }
    } else if (command == "tap" || command == "hold") {
        engine::Node* target = node(rest);
        if (!target) {
            std::cerr << "no node at " << rest << "\n";
            return true;
        }
        // Each press gets a new id, starting at 1, and the id is kept so that move and release can
        // find the touch that hold began.
        heldTouch_ = heldTouch_ ? heldTouch_ + 1 : 1;
        events->handleTouchBegan(heldTouch_, target->getWorldCenter());
        if (command == "tap") {
            events->handleTouchEnded(heldTouch_, target->getWorldCenter());
        }
    } else if (command == "move") {
        std::istringstream xy(rest);
        float dx = 0, dy = 0;
        xy >> dx >> dy;
        if (engine::Touch* touch = events->getTouch(heldTouch_)) {
            // The offset is added to the touch's present location, so successive moves add up: two
            // of "10 0" shift it by 20.
            events->handleTouchMoved(heldTouch_, touch->getLocation() + engine::Vec2(dx, dy));
        }
    } else if (command == "release") {
        // The touch ends where the last move left it. If the dispatcher has no such touch, nothing
        // happens.
        if (engine::Touch* touch = events->getTouch(heldTouch_)) {
            events->handleTouchEnded(heldTouch_, touch->getLocation());
        }
    } else if (command == "background") {
        app->enterBackground();
    } else if (command == "foreground") {
        app->enterForeground();
    } else if (command == "clock") {
        // A leading + is stepped over before parsing and makes the value relative.
        const long value = std::atol(rest.c_str() + (rest[0] == '+' ? 1 : 0));
        const std::time_t now = std::time(nullptr);
        if (rest[0] == '+') {
            // A clock that is already fixed is moved on from its own time. From the real clock,
            // "+3600" instead sets it to an hour after the present moment.
            if (engine::DeviceClock::isFixed()) {
                engine::DeviceClock::advance(value);
            } else {
                engine::DeviceClock::set(now + value);
            }
        } else {
            engine::DeviceClock::set(value);
        }
    } else if (command == "ad") {
        // The callback is queued on the host thread, so the game may get it only after this
        // command has returned. The same holds for review, share and permission.
        AppActivity::getInstance()->fireAd(std::atoi(rest.c_str()));
    } else if (command == "review") {
        AppActivity::getInstance()->fireReview(std::atoi(rest.c_str()));
    } else if (command == "share") {
        AppActivity::getInstance()->fireShare();
    } else if (command == "permission") {
        AppActivity::getInstance()->fireRequestPermission(std::atoi(rest.c_str()));
    } else if (command == "movie") {
        RewardedMovieSdk* sdk = RewardedMovieSdk::getInstance();
        if (rest == "prepare") {
            sdk->prepare();
        } else if (rest == "watched") {
            // Sets the outcome alone and starts no movie. A word that is none of the four is
            // ignored.
            sdk->setOutcome(RewardedMovieSdk::Outcome::Watched);
        } else if (rest == "skipped") {
            sdk->setOutcome(RewardedMovieSdk::Outcome::Skipped);
        } else if (rest == "fails") {
            sdk->setOutcome(RewardedMovieSdk::Outcome::Fails);
        }
    } else if (command == "scene") {
        std::cout << runningSceneName() << "\n";
    } else if (command == "tree") {
        std::cout << engine::TreeDump::dump(director->getRunningScene());
    } else if (command == "texts") {
        for (const std::string& text : visibleTexts()) {
            std::cout << text << "\n";
        }
    } else if (command == "screenshot") {
        screenshot(rest);
    } else if (command == "expect-scene") {
        // Checks the present state and runs no frame; wait-scene is the one that gives the game
        // time.
        if (runningSceneName() != rest) {
            return fail("scene " + rest + ", but it is " + runningSceneName());
        }
    } else if (command == "expect-text") {
        bool found = false;
        for (const std::string& text : visibleTexts()) {
            // Matches part of a text, as wait-text does, and only texts that are not hidden.
            found = found || text.find(rest) != std::string::npos;
        }
        if (!found) {
            return fail("no visible text \"" + rest + "\"");
        }
    } else {
        std::cerr << "unknown command: " << command << "\n" << usage();
    }
    return true;
}

// Returns 2 if the script can't be read, 1 if an expectation or wait failed, and 0 otherwise.
int DesktopRunner::run() {
    start();
    std::ifstream file;
    if (!options_.script.empty()) {
        file.open(options_.script);
        if (!file) {
            std::cerr << "lirra-desktop: can't read " << options_.script << "\n";
            return 2;
        }
    }
    // Without a script, commands come from standard input, so the program can be driven by hand or
    // through a pipe.
    std::istream& in = options_.script.empty() ? std::cin : file;
    std::string line;
    while (std::getline(in, line)) {
        if (!execute(line)) {
            break;
        }
    }
    engine::Director::getInstance()->end();
    // One more step runs after end(), so that work left for the next step is still carried out.
    frame();
    std::cerr << "[end] " << failures_ << " expectation(s) failed\n";
    return failures_ == 0 ? 0 : 1;
}

} // namespace host
