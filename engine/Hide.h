#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Hides the node at once.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    void update(float progress) override;

protected:
    Hide() = default;
};

} // namespace engine
