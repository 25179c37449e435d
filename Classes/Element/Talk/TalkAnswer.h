#pragma once

#include "DataModel/DAO/TalkDetailDTO.h"
#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"
#include "engine/Widget.h"

#include <functional>
#include <string>

namespace engine {
class ProgressTimer;
}

// The two-option panel of a talk row with choices. The quiz form counts down under a ring, marks the
// chosen option right or wrong and answers time up by itself; the story form shows texts without a
// countdown, can carry a back button and highlights or limits the options chosen before. Either form
// reports one tag through its answer callable after its closing animation.
class TalkAnswer : public engine::Node, public ButtonVaniAdapter<int> {
public:
    enum kBtnTag {
        kBtnTagA = 0,      // "btn_01"
        kBtnTagB = 1,      // "btn_02"
        kBtnTagTimeUp = 2, // no button
        kBtnTagBack = 3,   // "btn_back" under "popup"
    };

    static constexpr const char* kQuizFile = "csb/lirra/UI/res/popup_quiz.csb";
    static constexpr const char* kQuizPicFile = "csb/lirra/UI/res/popup_quiz_pic.csb";
    static constexpr const char* kStoryFile = "csb/lirra/UI/res/popup_story.csb";
    static constexpr const char* kTimeUpFile = "csb/lirra/UI/res/quiz_timeup.csb";
    static constexpr const char* kSuccessFile = "csb/lirra/UI/res/quiz_succes.csb";
    static constexpr const char* kMissFile = "csb/lirra/UI/res/quiz_miss.csb";
    static constexpr const char* kTimerPicture = "csb/lirra/UI/res/images/timer_circle.png";
    static constexpr const char* kQuizImageFolder = "material/quizImage/";
    static constexpr const char* kScheduleDelayAnimation = "SCHEDULE_ONCE_DELAY_ANIMATION";
    static constexpr const char* kScheduleUpdateTimer = "updateTimer";
    static constexpr float kTimerInterval = 0.1f;
    static constexpr int kButtonCount = 2;

    // The panel for a row, hidden until show; autoreleased.
    static TalkAnswer* create(const TalkDetailDTO& row);
    ~TalkAnswer() override;

    void show(std::function<void()> onShown);
    void addPrevBtn(std::function<void()> onBack);

    virtual void pushTop(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void pushBottm(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void pushPrev(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual engine::ProgressTimer* getProgress() const { return progress; }
    virtual void setProgress(engine::ProgressTimer* ring) { progress = ring; }

    void pushCommon(kBtnTag tag);
    void setButtonAnswerResult(kBtnTag tag, std::function<void()> onDone);
    void setTimeUp(std::function<void()> onDone);
    void startTimer();
    void updateTimer(float dt);
    void initProgressTimer();
    void hide(std::function<void()> onDone);

    // Assigned by the talk engine.
    std::function<void(kBtnTag)> answerCallback;

    bool isQuiz() const { return quiz; }
    bool isAccepting() const { return accepting; }
    bool isHiding() const { return hiding; }
    int getTimeLimit() const { return timeLimit; }
    float getTimeLeft() const { return timeLeft; }
    engine::Node* getLayout() const { return layout; }
    const std::string& getLayoutPath() const { return layoutPath; }

protected:
    explicit TalkAnswer(const TalkDetailDTO& row);

private:
    void initUI();
    void initOption(int index, const std::string& option);
    // The node's timeline of the file held at the start of "in" and the node shown.
    static void holdAtIn(engine::Node* node, const char* file);

    TalkDetailDTO row;
    bool quiz = false;
    std::function<void()> backCallback;
    std::function<void()> shownCallback;
    bool enabled[kButtonCount] = {true, true};
    bool accepting = true;
    bool hiding = false;
    engine::Node* layout = nullptr;
    std::string layoutPath;
    engine::ProgressTimer* progress = nullptr;
    int timeLimit = 0;
    float timeLeft = 0;
    int ticks = 0; // countdown steps taken, so the time left carries no rounding drift
    int tickCounter = 0;
};
