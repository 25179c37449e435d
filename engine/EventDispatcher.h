#pragma once

#include "engine/EventTouch.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers touches and custom events to listeners (see EventListener for the order). Listeners may add
// and remove listeners, and remove their own node, while they are called: a removed listener is not
// called again, an added one hears from the next event on.
//
// Touches: a touch begins at the topmost listener first; listeners whose node is hidden (or under a
// hidden node) or off the stage hear no began. The listeners that took a touch hear its moves and its
// end or cancel, in the order they took it. While a transition runs, new touches are dropped.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is kept for scene-graph listeners and refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A fixed-priority (1) listener for one event name.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    // Every listener of the name, whoever added it.
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    size_t getListenerCount() const { return listeners_.size(); }
    bool hasCustomEventListener(const std::string& eventName) const;

    // On the engine thread, now.
    void dispatchCustomEvent(const std::string& eventName, void* data = nullptr);
    // From any thread: the event is dispatched on the engine thread when the next frame starts.
    static void postCustomEventFromAnyThread(const std::string& eventName);

    // A touch in design points, as the window reports it (or a test).
    void dispatchTouch(EventTouch::Code code, int touchId, const Vec2& location);
    // Every listener but `owner` that took the touch hears it cancelled and lets it go: a scroll view
    // taking over a drag from the button under the finger.
    void cancelTouchForOthers(int touchId, EventListener* owner);
    // Cancels every touch in progress.
    void cancelAllTouches();
    // A touch in progress, or null.
    Touch* getTouch(int touchId) const;

    // Counted: each block needs its own unblock.
    void setTouchBlocked(bool blocked);
    bool isTouchBlocked() const { return touchBlocks_ > 0; }

private:
    struct TouchState {
        Touch* touch = nullptr;
        std::vector<EventListenerTouchOneByOne*> claimants;
    };

    bool add(EventListener* listener);
    // Registered listeners of a type (and name, for custom events) in delivery order.
    std::vector<EventListener*> ordered(bool touches, const std::string* eventName) const;
    bool canHear(const EventListener* listener) const;
    void finishTouch(int touchId, EventTouch::Code code);
    bool isClaimedBy(int touchId, const Touch* touch, const EventListener* listener) const;

    std::vector<EventListener*> listeners_;
    std::map<int, TouchState> touches_;
    uint64_t nextOrder_ = 0;
    int touchBlocks_ = 0;
};

} // namespace engine
