#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The engine's message box. There is no screen: each box is recorded, and a listener (the runner) may
// show it.
class MessageBox {
public:
    struct Shown {
        std::string title;
        std::string text;
    };

    static void show(const std::string& title, const std::string& text);
    static std::vector<Shown> shown();
    static void clear();
    static void setListener(std::function<void(const Shown&)> listener);
};

} // namespace engine
