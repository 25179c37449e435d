#pragma once

#include "engine/Event.h"

#include <string>

namespace engine {

// An event known by its name only; it carries no data.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }

private:
    std::string name_;
};

} // namespace engine
