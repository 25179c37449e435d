/*
 * Lets a touch press, slide across and activate menu items. init registers a listener whose
 * handlers share selected_, the item now shown as pressed: a beginning touch sets it, a moving one
 * passes it on, and the end or a cancel clears it. itemAt finds the item under the touch.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

namespace engine {

Menu* Menu::createWithItem(MenuItem* item) {
    Menu* menu = Menu::create();
    if (menu && item) {
        menu->addChild(item);
    }
    return menu;
}

Menu::~Menu() {
    // The handlers capture this menu, so the listener has to leave the dispatcher before the menu
    // is gone. It is null when init failed early.
    if (listener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

bool Menu::init() {
    if (!Node::init()) {
        return false;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        // While an item is pressed, another touch is turned away, so it can't take over selected_.
        if (!enabled_ || selected_) {
            return false;
        }
        selected_ = itemAt(touch->getLocation());
        if (!selected_) {
            return false;
        }
        selected_->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        MenuItem* now = itemAt(touch->getLocation());
        if (now != selected_) {
            if (selected_) {
                selected_->unselected();
            }
            // Sliding off the items leaves this null, so lifting the finger there activates
            // nothing.
            selected_ = now;
            if (selected_) {
                selected_->selected();
            }
        }
    };
    listener_->onTouchEnded = [this](Touch*, Event*) {
        MenuItem* item = selected_;
        // Cleared before activate runs, so the menu can already take a new touch by then.
        selected_ = nullptr;
        if (item) {
            item->unselected();
            item->activate();
        }
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        if (selected_) {
            selected_->unselected();
        }
        selected_ = nullptr;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const auto& order = getChildrenInDrawOrder();
    // Goes from the last drawn to the first, so the topmost of overlapping items wins. Hidden and
    // disabled items are passed over and don't block one beneath.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

} // namespace engine
