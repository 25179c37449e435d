#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Slow start: progress to the fourth power.
class EaseQuarticIn : public ActionEase {
public:
    static EaseQuarticIn* create(ActionInterval* action);
    EaseQuarticIn* clone() const override { return create(inner_->clone()); }

protected:
    EaseQuarticIn() = default;
    float ease(float progress) const override;
};

} // namespace engine
