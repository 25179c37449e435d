#pragma once

#include "DataModel/DAO/TalkDetailDTO.h"
#include "Element/TalkWindowCommon.h"
#include "Framework/ButtonVaniAdapter.h"
#include "engine/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Layout;
}

// The message window of the talk screen: the paged text window with a skip and a back button, a touch
// layer above the window that turns a tap into the next page or the next line, the window's in and out
// animations, and the tap-to-start hint.
class TalkWindow : public TalkWindowCommon, public ButtonVaniAdapter<std::string> {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/talk_window.csb";
    static constexpr const char* kTapStartFile = "csb/lirra/UI/res/talk_tapstart.csb";
    static constexpr const char* kScheduleDelayAnimation = "SCHEDULE_ONCE_DELAY_ANIMATION";
    static constexpr const char* kBtnSkip = "btn_skip";
    static constexpr const char* kBtnBack = "btn_back";
    static constexpr float kTouchLayerCut = 300;
    static constexpr int kQuizWindowType = 5;

    ENGINE_CREATE_FUNC(TalkWindow)
    ~TalkWindow() override;

    // Always true; a missing layout leaves an empty window (logged).
    bool init() override;

    virtual bool getTouchEnable() const { return touchEnable; }
    virtual void setTouchEnable(bool enable) { touchEnable = enable; }
    virtual void pushSkip(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void pushPrev(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual engine::Layout* getWindowTouch() const { return windowTouch; }
    virtual void setWindowTouch(engine::Layout* layer) { windowTouch = layer; }
    virtual engine::Node* getTapStart() const { return tapStart; }
    virtual void setTapStart(engine::Node* node) { tapStart = node; }

    void setWords(const TalkDetailDTO& row, const std::string& name, std::function<void()> onShown);
    void playInAnimation(bool quiz, std::function<void()> onDone);
    void playOutAnimation(std::function<void()> onDone);
    void playWindowAnimation(const std::string& animation, std::function<void()> onDone);
    void playNoWindow();
    void playTapStart();

    void setButtonEnable(bool enable);
    void setSkipButtonEnable(bool enable);
    void setPrevButtonEnable(bool enable);
    void setVisibleBtnSkip(bool visible);
    void setVisibleBtnPrev(bool visible);
    void registerBtn();

    void onTouchWindow(engine::Ref* sender, engine::Widget::TouchEventType type);

    engine::Node* getLayout() const { return layout; }

    // Assigned by the talk engine: a tap with no page left, the skip button, the back button.
    std::function<void()> tapCallback;
    std::function<void()> skipCallback;
    std::function<void()> backCallback;

protected:
    TalkWindow() = default;

private:
    void showWords(const TalkDetailDTO& row, const std::string& speaker);

    bool touchEnable = true;
    engine::Node* layout = nullptr;
    engine::Layout* windowTouch = nullptr;
    engine::Node* tapStart = nullptr;
    // What the delayed start plays, read when it fires, so a second request in the same frame wins.
    std::string pendingAnimation;
    std::function<void()> pendingDone;
};
