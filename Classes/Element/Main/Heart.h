#pragma once

#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class TimelineAction;
} // namespace engine
class AbstractThrowAction;
class CharaSD;
class IconArrow;
class SoundManager;

// The heart the player drags over the home field: it shows up on a tapped item, follows the finger a
// little above it with a trail, grows one step for each further item it sweeps, and on release flies to
// the home character.
class Heart : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "csb/lirra/UI/res/main_item_hart.csb";
    static constexpr const char* kTextureNormal = "csb/lirra/UI/res/images/item_hart.png";
    static constexpr const char* kTextureFull = "csb/lirra/UI/res/images/item_hart_02.png";
    static constexpr const char* kTrailFile = "particles/trajectory.plist";
    static constexpr const char* kScheduleDelayAnimation = "SCHEDULE_ONCE_DELAY_ANIMATION";
    static constexpr const char* kScheduleParticle = "HEART_GENERATE_PARTICLE";
    static constexpr float kWrapWidth = 224;
    static constexpr float kWrapHeight = 184;
    static constexpr float kStartScale = 0.5f;
    static constexpr float kScaleStep = 0.05f;
    static constexpr float kTrailInterval = 0.1f;
    static constexpr float kThrowDelay = 0.15f;
    static constexpr float kThrowDuration = 1.0f / 6;

    static Heart* create(const engine::Size& size, CharaSD* chara, const std::vector<engine::Rect>& rects);

    virtual bool getCanScaleUp() const { return canScaleUp; }
    virtual void setCanScaleUp(bool value) { canScaleUp = value; }
    virtual engine::Layout* getWrapNode() const { return wrapNode; }
    virtual void setWrapNode(engine::Layout* node) { wrapNode = node; }
    virtual IconArrow* getIconArrow() const { return iconArrow; }
    virtual void setIconArrow(IconArrow* arrow) { iconArrow = arrow; }
    virtual engine::Layout* getTouchArea() const { return touchArea; }
    virtual void setTouchArea(engine::Layout* area) { touchArea = area; }
    virtual CharaSD* getChara() const { return chara; }
    virtual void setChara(CharaSD* node) { chara = node; }
    virtual engine::Vec2 getPreviousPosition() const { return previousPosition; }
    virtual void setPreviousPosition(const engine::Vec2& position) { previousPosition = position; }
    virtual engine::Sprite* getHeartImage() const { return heartImage; }
    virtual void setHeartImage(engine::Sprite* image) { heartImage = image; }

    bool initialize(const engine::Size& size);
    void startAnimation(const engine::Vec2& position);
    void scaleUp();
    void removeHeart();
    void removeAction(AbstractThrowAction* throwAction);
    void onTouchHeart(engine::Ref* sender, engine::Widget::TouchEventType type);
    void generateParticle(float dt);
    void updateHeartTexture(bool full);
    void reset();

    // Called with the wrap node's bounding box on every drag step once the heart may grow.
    void setSwipeCallback(std::function<void(const engine::Rect&)> callback) {
        swipeCallback = std::move(callback);
    }
    // Called when the release animation has ended.
    void setThrowEndCallback(std::function<void(Heart*)> callback) { throwEndCallback = std::move(callback); }
    bool isActive() const { return active; }
    bool isFullTexture() const { return fullTexture; }
    engine::Node* getAnimationNode() const { return animationNode; }

protected:
    Heart(CharaSD* chara, const std::vector<engine::Rect>& rects);

    void onHeartAppeared();
    void onHeartScaleUpEnded();
    void onHeartThrown();
    // A new timeline of the heart's layout, running on the animation node.
    engine::TimelineAction* newTimeline();

    bool canScaleUp = false;
    engine::Layout* wrapNode = nullptr;
    SoundManager* soundManager = nullptr;
    std::function<void(const engine::Rect&)> swipeCallback;
    std::function<void(Heart*)> throwEndCallback;
    IconArrow* iconArrow = nullptr;
    engine::Layout* touchArea = nullptr;
    CharaSD* chara = nullptr;
    engine::Vec2 previousPosition;
    engine::Sprite* heartImage = nullptr;
    std::vector<engine::Rect> rects;
    engine::Node* animationNode = nullptr;
    std::string animationFile = kLayoutFile;
    bool fullTexture = false;
    bool active = false;
};
