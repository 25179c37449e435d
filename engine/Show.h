#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Makes the node visible at once.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;

private:
    Show() = default;
};

} // namespace engine
