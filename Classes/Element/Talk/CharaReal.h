#pragma once

#include "engine/Node.h"
#include "engine/Vec2.h"
#include "engine/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
class TimelineAction;
} // namespace engine

// The full-size character portrait: a body layout with one timeline animation per face and an eye layout
// whose animations close and open the eyes. Shows a face with open or closed eyes, a blush, a darkened
// tint, blinks when a timer asks, plays the love-chance face and reports touches on its body parts.
class CharaReal : public engine::Node {
public:
    // 1 to 11 are faces; 0 in setFace keeps the current face.
    using kFace = int;
    static constexpr kFace kFaceKeep = 0;
    static constexpr kFace kFaceDefault = 1;
    static constexpr kFace kFaceLoveChance = 8;
    static constexpr kFace kFaceLast = 11;

    static constexpr const char* kScheduleDelayAnimation = "SCHEDULE_ONCE_DELAY_TV_ANIMATION";
    static constexpr int kClosedEyeFrameOffset = 5;

    // One blink decision: the threshold after it, the blinks to play (0, 1 or 2) and their speed factor.
    struct BlinkPlan {
        int threshold = 0;
        int count = 0;
        float speed = 1.0f;
    };
    using Random = std::function<double()>; // uniform in [0, 1]

    // A portrait for the layout path without ".csb", autoreleased.
    static CharaReal* create(const std::string& path);
    ~CharaReal() override;

    // The decision of eyeClose with its draws taken from random, apart from any node.
    static BlinkPlan planBlink(int threshold, const Random& random);
    // The eye layout for a body path: the longest prefix of it (down to the empty one) with a file
    // prefix + "_eye.csb"; empty when there is none.
    static std::string findEyeCsbFilePath(const std::string& path);

    virtual const std::string& getCsbFilePath() const { return csbFilePath; }
    virtual void setCsbFilePath(const std::string& path) { csbFilePath = path; }
    virtual const std::string& getEyeCsbFilePath() const { return eyeCsbFilePath; }
    virtual void setEyeCsbFilePath(const std::string& path) { eyeCsbFilePath = path; }
    virtual engine::Sprite* getFaceRed() const { return faceRed; }
    virtual void setFaceRed(engine::Sprite* sprite) { faceRed = sprite; }
    virtual bool getTouchEnable() const { return touchEnable; }
    virtual void setTouchEnable(bool enable) { touchEnable = enable; }

    void setFace(kFace face, bool eyesClosed, int blushPercent, bool keepBlush, bool force);
    void toggleFace();
    // One blink decision; the talk engine asks every 1.5 s.
    void eyeClose();
    void playEyeCloseAnimation(int count);
    void resetEyeCloseInfo();
    void resetEyeCloseAnimation(kFace face, bool eyesOpen);
    void resetCharaAnimation(kFace face, bool eyesOpen);
    void resetLoveChanceCharaAnimation();
    void setRedFace(kFace face, int percent, bool keep);

    void setDark(bool dark);
    bool isSameCharaImage(const std::string& path) const { return path == csbFilePath; }

    void setLoveChanceMode(bool on);
    void setLoveChanceFase(std::function<void()> onStart);

    void addTouchPanel(std::function<void(const engine::Vec2&)> onTouch);
    void addTouchPanel(engine::Sprite* sprite);
    void onTouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

    // What tests and owners read back.
    engine::Node* getBodyNode() const { return bodyNode; }
    engine::Node* getEyeNode() const { return eyeNode; }
    kFace getCurrentFace() const { return currentFace; }
    bool isEyesClosed() const { return eyesClosed; }
    bool isBlinkEnabled() const { return blinkEnabled; }
    int getBlinkThreshold() const { return blinkThreshold; }
    int getBlinksPending() const { return blinksPending; }
    float getBlinkSpeed() const { return blinkSpeed; }
    const std::string& getCurrentAnimationName() const { return currentAnimationName; }
    bool isLoveChanceMode() const { return loveChanceMode; }
    bool isLoveChanceStarted() const { return loveChanceStarted; }
    engine::TimelineAction* getBodyTimeline() const;
    engine::TimelineAction* getEyeTimeline() const;

protected:
    explicit CharaReal(const std::string& path);
    void initUI();

private:
    // "%02d" of the face when the layout's timeline has it, else "01".
    static std::string animationName(const engine::TimelineAction* timeline, kFace face);
    // The node's timeline of that file, kept running on it: reused when it runs, made when it doesn't.
    static engine::TimelineAction* timelineOn(engine::Node* node, const std::string& file);
    bool bodyHasAnimation(kFace face) const;

    engine::Node* bodyNode = nullptr;
    engine::Node* eyeNode = nullptr;
    kFace currentFace = kFaceDefault;
    bool eyesClosed = false;
    bool blinkEnabled = false;
    int blinkThreshold = 5;
    int blinksPending = -1;
    float blinkSpeed = 1.0f;
    std::string currentAnimationName;
    std::function<void()> onLoveChanceStart;
    std::string csbFilePath;
    std::string eyeCsbFilePath;
    engine::Sprite* faceRed = nullptr;
    bool touchReady = true;
    std::function<void(const engine::Vec2&)> onTouch;
    bool touchEnable = true;
    bool loveChanceMode = false;
    bool loveChanceStarted = false;
};
