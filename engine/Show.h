#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Makes the node visible at once.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }
    void update(float progress) override;

protected:
    Show() = default;
};

} // namespace engine
