/*
 * Keeps the registered listeners and delivers custom events and touches to them. Each dispatch
 * takes an ordered snapshot, then rechecks every listener just before calling it, since earlier
 * callbacks may have changed things. A touch is offered to listeners when it begins; those that
 * take it become its claims, and its later phases go to them alone. Listeners removed during a
 * dispatch are only marked, and are released when the outermost dispatch ends, so beginDispatch
 * and endDispatch must stay paired.
 */
#include "engine/EventDispatcher.h"

#include "engine/Director.h"
#include "engine/EventCustom.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TaskQueue.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Draw order of the stage: a node's index grows with the order it is drawn in, so the highest is on top.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
    if (!node) {
        return;
    }
    const auto& children = node->getChildrenInDrawOrder();
    size_t i = 0;
    // Children with a negative z-order are drawn behind their parent and so are numbered before
    // it: children at z -1 and 0 give the order child, node, child. The split relies on the
    // negative ones coming first in the list.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children[i], order);
    }
    order[node] = order.size();
    for (; i < children.size(); ++i) {
        collectDrawOrder(children[i], order);
    }
}

void collectStage(std::unordered_map<const Node*, size_t>& order) {
    Scene* running = Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        // The outgoing scene is collected first, so nodes of the incoming one rank above it.
        collectDrawOrder(transition->getOutScene(), order);
        collectDrawOrder(transition->getInScene(), order);
    }
    collectDrawOrder(running, order);
}

} // namespace

EventDispatcher::EventDispatcher() : engineThread_(std::this_thread::get_id()) {}

EventDispatcher::~EventDispatcher() {
    // Runs while the listeners are still registered, so claimants hear the cancel and the
    // references held by their claims are dropped.
    cancelAllTouches();
    for (EventListener* listener : listeners_) {
        listener->registered_ = false;
        listener->release();
    }
    listeners_.clear();
}

void EventDispatcher::add(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    // The growing number breaks ties between listeners of equal rank: the one added earlier is
    // called earlier.
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener can hold one registration at a time; it must be removed before it is added again.
    if (!listener || !node || listener->registered_) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // No reference to the node is taken here, so its listeners have to be removed before the node
    // goes away.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) {
        ENGINE_LOG_FAILURE();
        return;
    }
    listener->node_ = nullptr;
    // Zero is stored as 1, so listeners given 0 and 1 share a priority and are called in the order
    // added.
    listener->fixedPriority_ = priority == 0 ? 1 : priority;
    add(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->registered_) {
        return;
    }
    // Clearing the flag silences the listener at once. During a dispatch the erase and release
    // wait for endDispatch, because running loops still hold raw pointers to it.
    listener->registered_ = false;
    if (dispatching_ == 0) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
        listener->release();
    }
}

void EventDispatcher::endDispatch() {
    // A callback may dispatch again, so only the outermost call cleans up.
    if (--dispatching_ > 0) {
        return;
    }
    std::vector<EventListener*> gone;
    // A partition rather than std::remove_if, because the tail must still hold the removed
    // pointers so that they can be released.
    auto it = std::stable_partition(listeners_.begin(), listeners_.end(),
                                    [](EventListener* l) { return l->registered_; });
    gone.assign(it, listeners_.end());
    listeners_.erase(it, listeners_.end());
    // The list is already tidy by now, so a release that destroys a listener cannot disturb it
    // halfway through.
    for (EventListener* listener : gone) {
        listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) {
        unregister(listener);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Matches are gathered first because unregister may erase from listeners_, which would
    // invalidate the loop above.
    std::vector<EventListener*> matching;
    for (EventListener* listener : listeners_) {
        if (listener->registered_ && listener->node_ == node) {
            matching.push_back(listener);
        }
    }
    for (EventListener* listener : matching) {
        unregister(listener);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::vector<EventListener*> matching;
    for (EventListener* listener : listeners_) {
        if (listener->registered_ && listener->getType() == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(listener)->getEventName() == name) {
            matching.push_back(listener);
        }
    }
    for (EventListener* listener : matching) {
        unregister(listener);
    }
}

void EventDispatcher::removeAllEventListeners() {
    // Works on a copy, as unregister may erase from the list being walked.
    std::vector<EventListener*> all = listeners_;
    for (EventListener* listener : all) {
        unregister(listener);
    }
}

size_t EventDispatcher::listenerCount() const {
    // Listeners removed during a dispatch stay in the list until it ends, so only registered ones
    // count.
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](EventListener* l) { return l->registered_; }));
}

bool EventDispatcher::hasCustomEventListener(const std::string& name) const {
    for (EventListener* listener : listeners_) {
        if (listener->registered_ && listener->getType() == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(listener)->getEventName() == name) {
            return true;
        }
    }
    return false;
}

// A listener without a node hears whenever it is enabled. One with a node needs that node to be
// running and, for touches, visible as well.
bool EventDispatcher::hears(const EventListener* listener, bool touch) const {
    if (!listener->registered_ || !listener->enabled_) {
        return false;
    }
    Node* node = listener->node_;
    if (!node) {
        return true;
    }
    return node->isRunning() && (!touch || node->isVisibleInTree());
}

// Builds the call order: negative priorities, then node listeners from the top of the stage down,
// then positive priorities. Priorities 5 and -1 plus one node listener give -1, node, 5. The
// result is a snapshot, so a listener added by a callback waits for the next event.
std::vector<EventListener*> EventDispatcher::ordered(bool touch, const std::string* name) const {
    std::vector<EventListener*> before, graph, after;
    for (EventListener* listener : listeners_) {
        if (!listener->registered_) {
            continue;
        }
        bool isTouch = listener->getType() == EventListener::Type::TouchOneByOne;
        if (touch != isTouch) {
            continue;
        }
        // The name is read only for custom events, which lets touch callers pass null.
        if (!touch && static_cast<EventListenerCustom*>(listener)->getEventName() != *name) {
            continue;
        }
        if (listener->node_) {
            graph.push_back(listener);
        } else {
            (listener->fixedPriority_ < 0 ? before : after).push_back(listener);
        }
    }
    auto byPriority = [](EventListener* a, EventListener* b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->order_ < b->order_;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        // The draw order is rebuilt for each event that has node listeners, so it follows changes
        // to the stage without any cached state.
        std::unordered_map<const Node*, size_t> drawOrder;
        collectStage(drawOrder);
        // Nodes on top first; nodes outside the stage tree (none that hear) go last in the order added.
        auto rank = [&](EventListener* l) {
            auto it = drawOrder.find(l->node_);
            return it == drawOrder.end() ? -1L : static_cast<long>(it->second);
        };
        std::stable_sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
            long ra = rank(a), rb = rank(b);
            return ra != rb ? ra > rb : a->order_ < b->order_;
        });
    }
    std::vector<EventListener*> result;
    result.reserve(before.size() + graph.size() + after.size());
    result.insert(result.end(), before.begin(), before.end());
    result.insert(result.end(), graph.begin(), graph.end());
    result.insert(result.end(), after.begin(), after.end());
    return result;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name) {
    // Listeners run only on the thread that created the dispatcher; calls from other threads go
    // through the task queue.
    if (std::this_thread::get_id() != engineThread_) {
        postCustomEvent(name);
        return;
    }
    beginDispatch();
    EventCustom event(name);
    for (EventListener* listener : ordered(false, &name)) {
        // Asked again for each listener, as an earlier callback may have removed or disabled it,
        // or stopped its node.
        if (!hears(listener, false)) {
            continue;
        }
        auto* custom = static_cast<EventListenerCustom*>(listener);
        Node* node = listener->node_;
        if (node) {
            // Keeps the node alive through its callback even if the callback removes it from the
            // stage. The matching autorelease leaves the final drop to the pool.
            node->retain();
        }
        event.setCurrentTarget(node);
        if (custom->onEvent) {
            // Called through a copy, so the callback may replace or clear onEvent while it runs.
            auto callback = custom->onEvent;
            callback(&event);
        }
        if (node) {
            node->autorelease();
        }
        if (event.isStopped()) {
            break;
        }
    }
    endDispatch();
}

void EventDispatcher::postCustomEvent(const std::string& name) {
    // The name is captured by value, and the dispatcher is looked up when the task runs rather
    // than held by the queue.
    TaskQueue::getInstance()->post(
        [name]() { Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name); });
}

void EventDispatcher::handleTouchBegan(int id, const Vec2& location) {
    // Blocks new touches only; those already claimed still get their moves and their end.
    if (!enabled_) {
        return;
    }
    if (touches_.count(id)) {
        // The host lost an end; finish the old touch before a new one takes the id.
        handleTouchCancelled(id);
    }
    Touch* touch = Touch::create(id, location);
    // This reference lasts until finishTouch, or is dropped below when nobody claims the touch.
    touch->retain();
    TouchState state;
    state.touch = touch;
    beginDispatch();
    Event event(Event::Type::Touch);
    for (EventListener* listener : ordered(true, nullptr)) {
        if (!hears(listener, true)) {
            continue;
        }
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!touchListener->onTouchBegan) {
            continue;
        }
        Node* node = listener->node_;
        if (node) {
            node->retain();
        }
        event.setCurrentTarget(node);
        auto began = touchListener->onTouchBegan;
        bool taken = began(touch, &event);
        if (node) {
            node->autorelease();
        }
        // A listener that removed itself in its own callback cannot claim. The claim takes its own
        // reference because it outlives this dispatch.
        if (taken && listener->registered_) {
            listener->retain();
            state.claims.push_back(listener);
            // A swallowing listener ends the search, so those below never see the touch; without
            // swallowing, several listeners can share it.
            if (touchListener->isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
    endDispatch();
    if (state.claims.empty()) {
        touch->release();
        return;
    }
    // The touch can be looked up only from here on, so cancelTouchForOthers does nothing for it
    // when called from an onTouchBegan callback.
    touches_[id] = state;
}

void EventDispatcher::handleTouchMoved(int id, const Vec2& location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) {
        return;
    }
    Touch* touch = it->second.touch;
    touch->moveTo(location);
    // Copied because callbacks may change the claims or erase the whole entry.
    std::vector<EventListener*> claims = it->second.claims;
    beginDispatch();
    Event event(Event::Type::Touch);
    for (EventListener* listener : claims) {
        // The touch may have been cancelled for this listener by one before it.
        auto current = touches_.find(id);
        // Only the pointer is compared before the listener is used, because losing its claim may
        // have released it.
        if (current == touches_.end() ||
            std::find(current->second.claims.begin(), current->second.claims.end(), listener) ==
                current->second.claims.end()) {
            continue;
        }
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        // Visibility and the enabled flag are not asked again: a claimant hidden in mid-touch
        // still hears the rest of it.
        if (!listener->registered_ || !touchListener->onTouchMoved) {
            continue;
        }
        Node* node = listener->node_;
        if (node) {
            node->retain();
        }
        event.setCurrentTarget(node);
        auto moved = touchListener->onTouchMoved;
        moved(touch, &event);
        if (node) {
            node->autorelease();
        }
    }
    endDispatch();
}

void EventDispatcher::finishTouch(int id, bool cancelled, const Vec2* location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) {
        return;
    }
    TouchState state = it->second;
    // Erased before the callbacks, so one that cancels the same id finds nothing and the touch
    // cannot finish twice.
    touches_.erase(it);
    // A cancel passes no location and leaves the touch where it last was.
    if (location && *location != state.touch->getLocation()) {
        state.touch->moveTo(*location);
    }
    beginDispatch();
    Event event(Event::Type::Touch);
    for (EventListener* listener : state.claims) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        const auto& callback = cancelled ? touchListener->onTouchCancelled : touchListener->onTouchEnded;
        if (listener->registered_ && callback) {
            Node* node = listener->node_;
            if (node) {
                node->retain();
            }
            event.setCurrentTarget(node);
            auto call = callback;
            call(state.touch, &event);
            if (node) {
                node->autorelease();
            }
        }
        // Gives back the claim's reference even when no callback was due.
        listener->release();
    }
    endDispatch();
    state.touch->release();
}

void EventDispatcher::handleTouchEnded(int id, const Vec2& location) {
    finishTouch(id, false, &location);
}

void EventDispatcher::handleTouchCancelled(int id) {
    finishTouch(id, true, nullptr);
}

// Leaves the touch to one claimant and cancels it for the rest: with claims A, B, C and keeper B,
// A and C hear the cancel and B goes on. If the keeper holds no claim, every claimant is
// cancelled, yet the touch stays tracked until it ends.
void EventDispatcher::cancelTouchForOthers(Touch* touch, EventListener* keeper) {
    if (!touch) {
        return;
    }
    auto it = touches_.find(touch->getId());
    // Ids are reused, so the object must match too; a stale touch must not cancel the current one.
    if (it == touches_.end() || it->second.touch != touch) {
        return;
    }
    std::vector<EventListener*> others;
    std::vector<EventListener*> kept;
    for (EventListener* listener : it->second.claims) {
        (listener == keeper ? kept : others).push_back(listener);
    }
    // Trimmed before the callbacks, so a move being delivered skips the listeners that lose the
    // touch here.
    it->second.claims = kept;
    // A callback may finish this touch and drop the dispatcher's reference, so another is held
    // until the end.
    touch->retain();
    beginDispatch();
    Event event(Event::Type::Touch);
    for (EventListener* listener : others) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (listener->registered_ && touchListener->onTouchCancelled) {
            Node* node = listener->node_;
            if (node) {
                node->retain();
            }
            event.setCurrentTarget(node);
            auto call = touchListener->onTouchCancelled;
            call(touch, &event);
            if (node) {
                node->autorelease();
            }
        }
        listener->release();
    }
    endDispatch();
    touch->release();
}

Touch* EventDispatcher::getTouch(int id) const {
    auto it = touches_.find(id);
    // A touch that nobody claimed is not tracked and gives null.
    return it == touches_.end() ? nullptr : it->second.touch;
}

void EventDispatcher::cancelAllTouches() {
    // Ids are copied first because each cancel erases its entry from touches_.
    std::vector<int> ids;
    for (auto& entry : touches_) {
        ids.push_back(entry.first);
    }
    for (int id : ids) {
        handleTouchCancelled(id);
    }
}

} // namespace engine
