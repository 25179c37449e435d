#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Hides the node at once.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;

private:
    Hide() = default;
};

} // namespace engine
