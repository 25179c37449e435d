#pragma once

#include "engine/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// Holds menu items and follows one touch at a time: the enabled, visible item under the touch is
// selected; it is activated when the touch ends on it. A touch that begins on no item is not taken.
class Menu : public Node {
public:
    ENGINE_CREATE_FUNC(Menu)
    // A menu holding the item (none when null).
    static Menu* createWithItem(MenuItem* item);
    ~Menu() override;
    bool init() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    const char* getTypeName() const override { return "Menu"; }

protected:
    Menu() = default;

private:
    MenuItem* itemAt(const Vec2& worldPoint) const;

    EventListenerTouchOneByOne* listener_ = nullptr;
    MenuItem* selected_ = nullptr;
    bool enabled_ = true;
};

} // namespace engine
