#pragma once

#include "engine/TransitionScene.h"

#include <functional>
#include <string>

namespace engine {
class TimelineAction;
}

// The curtain between two screens: it closes over the old screen, the screens swap behind it, and after
// the open delay it opens on the new one. Its own duration is zero; the curtain's timeline ends it.
class TransitionSceneLirra : public engine::TransitionScene {
public:
    enum Type {
        kTypeNext = 0,
        kTypeHeart = 1,
        kTypeStory = 2,
        kTypeChatMain = 3,
        kTypeChatRoom = 4,
        kTypeBlack = 5,
    };

    static constexpr const char* kAnimationKey = "SCHEDULE_ONCE_DELAY_ANIMATION";
    static constexpr const char* kLayoutFolder = "csb/lirra/UI/res/";

    static TransitionSceneLirra* create(engine::Scene* next, Type type, float openDelay);

    virtual std::string getCsbName() const { return csbName; }
    virtual void setCsbName(std::string name) { csbName = std::move(name); }
    virtual std::string getInAnimation() const { return inAnimation; }
    virtual void setInAnimation(std::string name) { inAnimation = std::move(name); }
    virtual std::string getOutAnimation() const { return outAnimation; }
    virtual void setOutAnimation(std::string name) { outAnimation = std::move(name); }
    virtual std::string getSE() const { return se; }
    virtual void setSE(std::string name) { se = std::move(name); }
    virtual engine::Node* getAnimationNode() const { return animationNode; }
    virtual void setAnimationNode(engine::Node* node) { animationNode = node; }
    virtual Type getType() const { return type; }
    // Takes the curtain's settings of the type; a type above 5 has none.
    virtual void setType(Type value);

    float getOpenDelay() const { return openDelay; }
    float getTimeSpeed() const { return timeSpeed; }

    void onEnter() override;
    void onExit() override;

    // Holds the curtain at the animation's first frame, plays it once after delay seconds, then done.
    void playCommonAnimation(const std::string& name, float delay, std::function<void()> done);

protected:
    TransitionSceneLirra() = default;

private:
    void swapScenes();

    std::string csbName;
    std::string inAnimation;
    std::string outAnimation;
    std::string se;
    engine::Node* animationNode = nullptr;
    Type type = kTypeNext;
    float openDelay = 0;
    float timeSpeed = 0;
    engine::TimelineAction* timeline = nullptr;
};
