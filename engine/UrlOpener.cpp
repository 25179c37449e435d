/*
 * Keeps a process-wide list of requested URLs and one optional listener, both guarded by a single
 * mutex; open() records first and then notifies, so the listener already finds its URL in
 * opened().
 */
#include "engine/UrlOpener.h"

#include "engine/Log.h"

#include <mutex>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> opened;
    std::function<void(const std::string&)> listener;
};

State& state() {
    static State* s = new State();
    return *s;
}

} // namespace

bool UrlOpener::open(const std::string& url) {
    if (url.empty()) {
        Log::write(LogPriority::Warn, "UrlOpener", "no URL to open");
        return false;
    }
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().opened.push_back(url);
        // The listener is copied under the lock and called after it is released: the mutex isn't
        // recursive, so a listener that calls opened() or clear() would otherwise deadlock.
        listener = state().listener;
    }
    if (listener) {
        listener(url);
    }
    return true;
}

std::vector<std::string> UrlOpener::opened() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().opened;
}

void UrlOpener::clear() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().opened.clear();
}

void UrlOpener::setListener(std::function<void(const std::string&)> listener) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().listener = std::move(listener);
}

} // namespace engine
