#pragma once

#include "engine/Node.h"
#include "engine/Widget.h"

#include <functional>

namespace engine {
class Layout;
class ParticleSystem;
} // namespace engine

// The overlay after an ending talk: the love-ending or friend-ending picture with a particle effect,
// closed by a tap once its opening has played.
class StoryED : public engine::Node {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/end.csb";
    static constexpr const char* kFriendEndPicture = "csb/lirra/UI/res/images/friendend.png";
    static constexpr const char* kScheduleDelayAnimation = "SCHEDULE_ONCE_DELAY_FEVER_ANIMATION";
    static constexpr int kOpeningEndFrame = 30;
    static constexpr int kShowEndFrame = 90;

    ENGINE_CREATE_FUNC(StoryED)
    ~StoryED() override;
    bool init() override;

    virtual engine::ParticleSystem* getParticle() const { return particle; }
    virtual void setParticle(engine::ParticleSystem* system) { particle = system; }

    void show(bool loveEnd, std::function<void()> onClosed);

    engine::Node* getLayout() const { return layout; }
    // The layer that takes the closing tap; null until the opening has played.
    engine::Layout* getTouchLayer() const { return touchLayer; }

protected:
    StoryED() = default;

private:
    void onTouch(engine::Ref* sender, engine::Widget::TouchEventType type);

    engine::Node* layout = nullptr;
    std::function<void()> closedCallback;
    engine::ParticleSystem* particle = nullptr;
    engine::Layout* touchLayer = nullptr;
};
