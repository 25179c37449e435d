#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// The "in" and "out" of the chat popups, on the popup's layout root: "in" starts one frame late from its
// first frame and ends by calling shown; "out" calls hidden at its end.
class ChatPopupAnimation {
public:
    // owner holds the one-frame timer (under scheduleKey); root is the layout root the timeline runs on.
    static void playIn(engine::Node* owner, engine::Node* root, const std::string& file,
                       const std::string& scheduleKey, std::function<void()> shown);
    static void playOut(engine::Node* root, const std::string& file, std::function<void()> hidden);
};
