#pragma once

#include "engine/Node.h"

#include <cstdint>
#include <functional>

namespace engine {
class Label;
}

// The rising "+points" effect.
class PtGet : public engine::Node {
public:
    static constexpr const char* kScheduleDelayAnimation = "SCHEDULE_ONCE_DELAY_ANIMATION";
    static constexpr int kTimelineTag = 1000;

    ENGINE_CREATE_FUNC(PtGet)
    bool init() override;

    virtual engine::Label* getTextNumbr() const { return textNumbr; }
    virtual void setTextNumbr(engine::Label* label) { textNumbr = label; }

    // Plays once from the next frame; done runs at its end.
    void show(int64_t points, std::function<void()> done);

    engine::Node* getCsbNode() const { return csbNode; }

protected:
    PtGet() = default;

    engine::Node* csbNode = nullptr;
    engine::Label* textNumbr = nullptr;
};
