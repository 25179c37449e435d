#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Removes the node from its parent (with clean-up by default, which also stops this action's sequence).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override { return create(cleanup_); }
    void update(float progress) override;

protected:
    RemoveSelf() = default;

private:
    bool cleanup_ = true;
};

} // namespace engine
