/*
 * Records message boxes in one process-wide list and passes each on to the listener, if one is
 * set. A single mutex guards both the list and the listener.
 */
#include "engine/MessageBox.h"

#include "engine/Log.h"

#include <mutex>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::vector<MessageBox::Shown> shown;
    std::function<void(const MessageBox::Shown&)> listener;
};

State& state() {
    // Never deleted, so boxes can still be recorded while static objects are destroyed at exit.
    static State* s = new State();
    return *s;
}

} // namespace

void MessageBox::show(const std::string& title, const std::string& text) {
    Shown box{title, text};
    std::function<void(const Shown&)> listener;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().shown.push_back(box);
        // Copied so that it runs after the lock ends: a listener may call back into this class
        // without a deadlock.
        listener = state().listener;
    }
    Log::print(LogPriority::Info, "MessageBox", "%s: %s", title.c_str(), text.c_str());
    if (listener) {
        listener(box);
    }
}

std::vector<MessageBox::Shown> MessageBox::shown() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().shown;
}

void MessageBox::clear() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().shown.clear();
}

void MessageBox::setListener(std::function<void(const Shown&)> listener) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().listener = std::move(listener);
}

} // namespace engine
