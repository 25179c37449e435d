#pragma once

#include "engine/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class EventCustom;
class EventListener;
class EventListenerCustom;
class Node;
class Touch;

// Delivers touches and custom events to listeners.
//
// Touch order: fixed priorities below 0, then scene-graph listeners from the node drawn on top down (z
// order, then insertion order), then fixed priorities above 0. Scene-graph listeners hear nothing while
// their node is off the stage or it or an ancestor is hidden. Each touch id is followed on its own.
//
// Listeners removed while an event is delivered hear nothing more, and stay alive until delivery ends,
// so a callable may remove its own listener or destroy its own node.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is the scene graph's; it is taken as 1.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A listener at fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    size_t listenerCount() const;
    bool hasCustomEventListener(const std::string& name) const;

    // On the engine thread: delivered at once. From another thread it is posted instead.
    void dispatchCustomEvent(const std::string& name);
    // From any thread: delivered on the engine thread at the start of the next frame.
    void postCustomEvent(const std::string& name);

    // Touch input in design points, as the GL view or a test feeds it.
    void handleTouchBegan(int id, const Vec2& location);
    void handleTouchMoved(int id, const Vec2& location);
    void handleTouchEnded(int id, const Vec2& location);
    void handleTouchCancelled(int id);
    // A listener that takes over a touch (a scroll view starting a drag) cancels it for the others.
    void cancelTouchForOthers(Touch* touch, EventListener* keeper);
    Touch* getTouch(int id) const;
    size_t activeTouchCount() const { return touches_.size(); }
    void cancelAllTouches();

    // Off while a transition runs: touches are ignored, custom events still arrive.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    struct TouchState {
        Touch* touch = nullptr;
        std::vector<EventListener*> claims;
    };

    void add(EventListener* listener);
    void unregister(EventListener* listener);
    void beginDispatch() { ++dispatching_; }
    void endDispatch();
    std::vector<EventListener*> ordered(bool touch, const std::string* name) const;
    bool hears(const EventListener* listener, bool touch) const;
    void finishTouch(int id, bool cancelled, const Vec2* location);

    std::vector<EventListener*> listeners_;
    std::map<int, TouchState> touches_;
    uint64_t nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
    std::thread::id engineThread_;
};

} // namespace engine
