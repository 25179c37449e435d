#pragma once

#include "engine/Node.h"
#include "engine/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Text;
} // namespace engine
class GameData;

// The chibi figure of the chosen character on the home screen: idles in a loop, reacts to a tap, a stroke
// and the caught heart, and speaks short lines in a balloon. During a fever its animations run four times
// faster.
class CharaSD : public engine::Node {
public:
    static constexpr const char* kBodyFolder = "csb/lirra/chara_sd/res/";
    static constexpr const char* kBalloonFile = "csb/lirra/UI/res/main_chara_baloon.csb";
    static constexpr const char* kScheduleDelayAnimation = "SCHEDULE_ONCE_DELAY_ANIMATION";
    static constexpr float kSpeedNormal = 0.5f;
    static constexpr float kSpeedFever = 2.0f;
    static constexpr int kBodyTimelineTag = 1001;

    enum kParticle : int { kParticleNormal = 0, kParticleFever = 1 };

    // Null (logged) when the body or balloon layout can't be built.
    static CharaSD* create(const std::string& image_sd);

    virtual engine::Node* getCharaNode() const { return charaNode; }
    virtual void setCharaNode(engine::Node* node) { charaNode = node; }
    virtual engine::ParticleSystem* getParticleNode() const { return particleNode; }
    virtual void setParticleNode(engine::ParticleSystem* node) { particleNode = node; }
    virtual engine::ParticleSystem* getParticleFeverNode() const { return particleFeverNode; }
    virtual void setParticleFeverNode(engine::ParticleSystem* node) { particleFeverNode = node; }
    virtual engine::ParticleSystem* getParticleFever2Node() const { return particleFever2Node; }
    virtual void setParticleFever2Node(engine::ParticleSystem* node) { particleFever2Node = node; }
    virtual engine::Node* getSpeechNode() const { return speechNode; }
    virtual void setSpeechNode(engine::Node* node) { speechNode = node; }
    virtual engine::Text* getSpeechTextNode() const { return speechTextNode; }
    virtual void setSpeechTextNode(engine::Text* node) { speechTextNode = node; }
    virtual const std::string& getCsbFilePath() const { return csbFilePath; }
    virtual void setCsbFilePath(const std::string& path) { csbFilePath = path; }

    bool initUI();
    void resetAnimation();
    void playFeverAnimation();
    void stopFeverAnimation();
    void showTapAnimation();
    void showRecieveAnimation();
    // One line drawn at random; an empty list keeps the text the balloon had, and it still shows.
    void showBaloon(std::vector<std::string> lines, float seconds, std::function<void()> done);
    // Nothing for an empty list; no tap line may start until the balloon has closed. done is not called.
    void showWord(std::vector<std::string> lines, bool withTap, std::function<void()> done);
    void showCareWord();
    void showFeverEndWord();
    void onTouchChara(engine::Ref* sender, engine::Widget::TouchEventType type);
    void setParticle(kParticle) {}

    engine::Node* getBodyNode() const { return bodyNode; }
    bool isWordAllowed() const { return wordAllowed; }
    bool isStrokeAllowed() const { return strokeAllowed; }
    int getStrokeCount() const { return strokeCount; }
    float getAnimationSpeed() const { return animationSpeed; }

protected:
    explicit CharaSD(const std::string& image_sd);

    // Stops what the body plays and plays the animation at the current speed.
    void playBody(const std::string& animation, bool loop, std::function<void()> atEnd);

    GameData* gameData = nullptr;
    engine::Node* bodyNode = nullptr;
    engine::Node* charaNode = nullptr;
    engine::ParticleSystem* particleNode = nullptr;
    engine::ParticleSystem* particleFeverNode = nullptr;
    engine::ParticleSystem* particleFever2Node = nullptr;
    engine::Node* speechNode = nullptr;
    engine::Text* speechTextNode = nullptr;
    std::string csbFilePath;
    bool wordAllowed = true;
    bool strokeAllowed = true;
    int strokeCount = 1;
    float animationSpeed = kSpeedNormal;
};
