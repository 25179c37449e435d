#pragma once

#include "engine/Event.h"

#include <string>

namespace engine {

// An event known by its name. The optional data pointer belongs to the poster and lives for the call.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name, void* data = nullptr)
        : Event(Type::Custom), name_(name), data_(data) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return data_; }

private:
    std::string name_;
    void* data_;
};

} // namespace engine
