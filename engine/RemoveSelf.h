#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Removes the node from its parent, with clean-up unless told otherwise.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    RemoveSelf() = default;
    bool cleanup_ = true;
};

} // namespace engine
