#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Opens URLs outside the app. There is no browser: each URL is recorded, and a listener (the runner) may
// show it.
class UrlOpener {
public:
    // False for an empty URL (nothing recorded).
    static bool open(const std::string& url);
    static std::vector<std::string> opened();
    static void clear();
    static void setListener(std::function<void(const std::string&)> listener);
};

} // namespace engine
