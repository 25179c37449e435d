#pragma once

#include "engine/Color3B.h"
#include "engine/Node.h"
#include "engine/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Button;
}
class SoundManager;

// One tappable button of a layout, found by name under a root node: the press feedback, the tap sound
// and the app-wide rule that one button is pressed at a time and, after a release, none reacts for
// releaseInterval seconds. Lives as long as the adapter that holds it; never added to the tree.
class ButtonVani : public engine::Node {
public:
    using TouchEventType = engine::Widget::TouchEventType;
    using Callback = std::function<void(engine::Ref* sender, TouchEventType type)>;

    enum kPushType { kPushTypePress = 0, kPushTypeRelease = 1 };

    ENGINE_CREATE_FUNC(ButtonVani)
    ~ButtonVani() override;

    // The global lock back to free, wherever it was.
    static void initBtn();
    static unsigned int getPushID() { return _pushID; }
    static bool isEnded() { return _ended; }

    // False, and nothing changes, when root holds no button of that name (a plain name or a path).
    bool setBaseProc(engine::Node* root, const char* name, const char* actionFile, const char* pressAction,
                     const char* releaseAction, bool useEffect, bool checkPushId);
    void setPushSE(const char* name);
    const std::string& getPushSE() const { return pushSE; }
    void setReleaseInterval(float seconds) { releaseInterval = seconds; }
    float getReleaseInterval() const { return releaseInterval; }
    void attachCallafunc(TouchEventType type, Callback callback);
    void setCallFunc(Callback began, Callback moved, Callback ended, Callback canceled);
    // Found again by name each time, so a button removed from the layout reads as null.
    engine::Button* getButton() const;
    void lock(bool dim);
    void unlock();

    // The widget's touch callable.
    void pushBtn(engine::Ref* sender, TouchEventType type);
    void action(kPushType type);
    void releaseBtn();
    // The adapter that owns the root is going away: nothing may run on the root after this.
    void clearRootNode() { rootNode = nullptr; }

private:
    void playFileAction(const std::string& name);

    static unsigned int _pushID;
    static bool _ended;

    engine::Node* rootNode = nullptr;
    std::string buttonName;
    bool useEffect = false;
    std::string pushSE;
    std::string actionFile;
    std::string pressActionName;
    std::string releaseActionName;
    engine::Color3B savedColor;
    float savedPositionY = 0;
    bool checkPushId = false;
    float releaseInterval = 0;
    SoundManager* soundManager = nullptr;
    Callback onBegan;
    Callback onMoved;
    Callback onEnded;
    Callback onCanceled;
};
