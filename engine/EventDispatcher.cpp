#include "engine/EventDispatcher.h"

#include "engine/Director.h"
#include "engine/EventCustom.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"
#include "engine/Touch.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
// Holds a list of refs for the length of a dispatch, so callbacks may drop the listeners they reach.
template <class T> class Held {
public:
    explicit Held(std::vector<T*> items) : items_(std::move(items)) {
        for (T* item : items_) {
            item->retain();
        }
    }
    ~Held() {
        for (T* item : items_) {
            item->release();
        }
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};
} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (auto& entry : touches_) {
        entry.second.touch->release();
        for (auto* claimant : entry.second.claimants) {
            claimant->release();
        }
    }
    touches_.clear();
    removeAllEventListeners();
}

bool EventDispatcher::add(EventListener* listener) {
    if (!listener || listener->registered_) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    listener->retain();
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        ENGINE_LOG_FAILURE();
        return;
    }
    if (add(listener)) {
        listener->node_ = node;
        listener->fixedPriority_ = 0;
    }
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (priority == 0) {
        ENGINE_LOG_FAILURE();
        return;
    }
    if (add(listener)) {
        listener->node_ = nullptr;
        listener->fixedPriority_ = priority;
    }
}

EventListenerCustom*
EventDispatcher::addCustomEventListener(const std::string& eventName,
                                        const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (!listener) {
        return nullptr;
    }
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) {
        return;
    }
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) {
        return;
    }
    std::vector<EventListener*> doomed;
    for (EventListener* listener : listeners_) {
        if (listener->node_ == node) {
            doomed.push_back(listener);
        }
    }
    for (EventListener* listener : doomed) {
        removeEventListener(listener);
    }
    if (recursive) {
        for (Node* child : node->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> doomed;
    for (EventListener* listener : listeners_) {
        if (listener->getType() == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(listener)->getEventName() == eventName) {
            doomed.push_back(listener);
        }
    }
    for (EventListener* listener : doomed) {
        removeEventListener(listener);
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> doomed = listeners_;
    for (EventListener* listener : doomed) {
        removeEventListener(listener);
    }
}

bool EventDispatcher::hasCustomEventListener(const std::string& eventName) const {
    for (EventListener* listener : listeners_) {
        if (listener->getType() == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(listener)->getEventName() == eventName) {
            return true;
        }
    }
    return false;
}

std::vector<EventListener*> EventDispatcher::ordered(bool touches, const std::string* eventName) const {
    std::vector<EventListener*> fixed;
    std::vector<EventListener*> graph;
    for (EventListener* listener : listeners_) {
        bool wanted = touches ? listener->getType() == EventListener::Type::TouchOneByOne
                              : listener->getType() == EventListener::Type::Custom &&
                                    static_cast<EventListenerCustom*>(listener)->getEventName() == *eventName;
        if (wanted) {
            (listener->node_ ? graph : fixed).push_back(listener);
        }
    }
    std::stable_sort(fixed.begin(), fixed.end(), [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    });

    std::vector<EventListener*> result;
    auto firstAfterGraph =
        std::find_if(fixed.begin(), fixed.end(), [](auto* l) { return l->fixedPriority_ > 0; });
    result.insert(result.end(), fixed.begin(), firstAfterGraph);
    if (!graph.empty()) {
        // Draw order of the stage; hidden subtrees are left out for touches, which they must not get.
        std::unordered_map<const Node*, size_t> drawIndex;
        Scene* scene = Director::getInstance()->getRunningScene();
        if (scene) {
            size_t index = 0;
            scene->visit([&](Node* node) { drawIndex[node] = index++; }, !touches);
        }
        std::vector<std::pair<size_t, EventListener*>> placed;
        for (EventListener* listener : graph) {
            auto it = drawIndex.find(listener->node_);
            if (it != drawIndex.end()) {
                placed.emplace_back(it->second, listener);
            }
        }
        // Topmost first; listeners of one node in the order they were added.
        std::stable_sort(placed.begin(), placed.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (auto& entry : placed) {
            result.push_back(entry.second);
        }
    }
    result.insert(result.end(), firstAfterGraph, fixed.end());
    return result;
}

bool EventDispatcher::canHear(const EventListener* listener) const {
    return listener->registered_ && listener->enabled_ && (!listener->node_ || listener->node_->isRunning());
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* data) {
    Held<EventListener> held(ordered(false, &eventName));
    EventCustom event(eventName, data);
    for (EventListener* listener : held.items()) {
        if (!canHear(listener)) {
            continue;
        }
        event.setCurrentTarget(listener->node_);
        auto callback = static_cast<EventListenerCustom*>(listener)->callback_;
        callback(&event);
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::postCustomEventFromAnyThread(const std::string& eventName) {
    TaskQueue::getInstance()->post(
        [eventName]() { Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName); });
}

Touch* EventDispatcher::getTouch(int touchId) const {
    auto it = touches_.find(touchId);
    return it == touches_.end() ? nullptr : it->second.touch;
}

void EventDispatcher::dispatchTouch(EventTouch::Code code, int touchId, const Vec2& location) {
    if (code != EventTouch::Began) {
        auto it = touches_.find(touchId);
        if (it == touches_.end()) {
            return;
        }
        it->second.touch->moveTo(location);
        finishTouch(touchId, code);
        return;
    }
    if (touches_.count(touchId)) {
        // The host lost the end of the previous touch with this id.
        finishTouch(touchId, EventTouch::Cancelled);
    }
    if (isTouchBlocked()) {
        return;
    }
    Touch* touch = Touch::create(touchId, location);
    touch->retain();
    TouchState& state = touches_[touchId];
    state.touch = touch;

    Held<EventListener> held(ordered(true, nullptr));
    EventTouch event(EventTouch::Began, touch);
    for (EventListener* listener : held.items()) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!canHear(listener) || !touchListener->onTouchBegan) {
            continue;
        }
        event.setCurrentTarget(listener->node_);
        auto began = touchListener->onTouchBegan;
        bool taken = began(touch, &event);
        // The callback may have ended the touch (a cancel of all touches) or removed the listener.
        auto it = touches_.find(touchId);
        if (it == touches_.end() || it->second.touch != touch) {
            return;
        }
        if (taken && listener->registered_) {
            touchListener->retain();
            it->second.claimants.push_back(touchListener);
            if (touchListener->isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::finishTouch(int touchId, EventTouch::Code code) {
    auto it = touches_.find(touchId);
    if (it == touches_.end()) {
        return;
    }
    Touch* touch = it->second.touch;
    std::vector<EventListenerTouchOneByOne*> claimants = it->second.claimants;
    bool ends = code == EventTouch::Ended || code == EventTouch::Cancelled;
    if (ends) {
        // Gone before the calls (their references now held here), so a listener may begin a new touch
        // with the same id.
        touches_.erase(it);
    } else {
        touch->retain();
        for (auto* claimant : claimants) {
            claimant->retain();
        }
    }
    EventTouch event(code, touch);
    for (auto* listener : claimants) {
        if (event.isStopped()) {
            break;
        }
        // A move stops at listeners that lost the touch during this loop (a take-over).
        if (!ends && !isClaimedBy(touchId, touch, listener)) {
            continue;
        }
        if (!canHear(listener)) {
            continue;
        }
        auto callback = code == EventTouch::Moved   ? listener->onTouchMoved
                        : code == EventTouch::Ended ? listener->onTouchEnded
                                                    : listener->onTouchCancelled;
        if (callback) {
            event.setCurrentTarget(listener->getSceneGraphNode());
            callback(touch, &event);
        }
    }
    for (auto* claimant : claimants) {
        claimant->release();
    }
    touch->release();
}

bool EventDispatcher::isClaimedBy(int touchId, const Touch* touch, const EventListener* listener) const {
    auto it = touches_.find(touchId);
    if (it == touches_.end() || it->second.touch != touch) {
        return false;
    }
    auto& claimants = it->second.claimants;
    return std::find(claimants.begin(), claimants.end(), listener) != claimants.end();
}

void EventDispatcher::cancelTouchForOthers(int touchId, EventListener* owner) {
    auto it = touches_.find(touchId);
    if (it == touches_.end()) {
        return;
    }
    Touch* touch = it->second.touch;
    touch->retain();
    std::vector<EventListenerTouchOneByOne*> others;
    auto& claimants = it->second.claimants;
    for (auto* claimant : claimants) {
        if (claimant != owner) {
            others.push_back(claimant);
        }
    }
    claimants.erase(
        std::remove_if(claimants.begin(), claimants.end(), [owner](auto* c) { return c != owner; }),
        claimants.end());
    EventTouch event(EventTouch::Cancelled, touch);
    for (auto* listener : others) {
        if (canHear(listener) && listener->onTouchCancelled) {
            event.setCurrentTarget(listener->getSceneGraphNode());
            auto call = listener->onTouchCancelled;
            call(touch, &event);
        }
        listener->release();
    }
    touch->release();
}

void EventDispatcher::cancelAllTouches() {
    std::vector<int> ids;
    for (auto& entry : touches_) {
        ids.push_back(entry.first);
    }
    for (int id : ids) {
        finishTouch(id, EventTouch::Cancelled);
    }
}

void EventDispatcher::setTouchBlocked(bool blocked) {
    touchBlocks_ += blocked ? 1 : -1;
    if (touchBlocks_ < 0) {
        touchBlocks_ = 0;
    }
}

} // namespace engine
