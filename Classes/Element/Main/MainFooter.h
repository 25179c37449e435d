/*
 * Declares a footer node that is driven from outside: the owner creates it, sets a callback for
 * button presses and then feeds in talk counts, chat counts and remaining seconds. The node tree
 * keeps the loaded parts alive, and the members are plain pointers into it. The virtual accessors
 * let other code read or swap those pointers.
 */
#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine
class IconArrow;
class IconNoti;

// The home screen's footer: the quiz, chat and diary buttons with their badges, and the movie area that
// offers a movie or counts down to the next talk.
class MainFooter : public engine::Node, public ButtonVaniAdapter<int> {
public:
    // The values serve both as keys for the button adapter and as the callback's argument, so they
    // must stay distinct.
    enum Btn : int { kBtnQuiz = 0, kBtnChat = 1, kBtnDiary = 2, kBtnMovie = 3 };

    static constexpr const char* kLayoutFile = "csb/lirra/UI/res/main_footer.csb";
    static constexpr const char* kMovieFile = "csb/lirra/UI/res/main_movie.csb";
    // Used by both showTvAnimation() and playInOutAnimation().
    static constexpr const char* kScheduleDelayTvAnimation = "SCHEDULE_ONCE_DELAY_TV_ANIMATION";
    // Out of 255, so the quiz button is drawn at about 30 percent when no talk is left.
    static constexpr uint8_t kOpacityNoTalk = 76;

    // Null (logged) when the layout can't be built.
    static MainFooter* create();

    virtual void pushQuiz(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void pushChat(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void pushDiary(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void pushTv(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual engine::Button* getButtonQuiz() const { return buttonQuiz; }
    // This setter and those below only swap the pointer. They don't change the node tree or move
    // the handlers registered in initUI().
    virtual void setButtonQuiz(engine::Button* button) { buttonQuiz = button; }
    virtual engine::Button* getButtonChat() const { return buttonChat; }
    virtual void setButtonChat(engine::Button* button) { buttonChat = button; }
    virtual engine::Button* getButtonDiary() const { return buttonDiary; }
    virtual void setButtonDiary(engine::Button* button) { buttonDiary = button; }
    virtual IconNoti* getIconNotiQuiz() const { return iconNotiQuiz; }
    virtual void setIconNotiQuiz(IconNoti* icon) { iconNotiQuiz = icon; }
    virtual IconNoti* getIconNotiChat() const { return iconNotiChat; }
    virtual void setIconNotiChat(IconNoti* icon) { iconNotiChat = icon; }
    virtual engine::Node* getTv() const { return tv; }
    virtual void setTv(engine::Node* node) { tv = node; }
    virtual engine::Text* getTextRemainTime() const { return textRemainTime; }
    virtual void setTextRemainTime(engine::Text* text) { textRemainTime = text; }
    virtual IconArrow* getIconArrow() const { return iconArrow; }
    virtual void setIconArrow(IconArrow* arrow) { iconArrow = arrow; }

    // Already called by create(); a second call would load and add another layout.
    bool initUI();
    // Redraws only when the count or the movie availability changed, unless forced.
    void setLeftQuizCount(int count, bool canWatchMovie, bool force);
    // Takes the whole remaining time, not a step; the caller has to call it again for each update.
    void setCountDown(long seconds);
    void setChatNewCount(int count);
    // True plays "in" after one second; false plays "out" and then hides the area.
    void showTvAnimation(bool show);
    void showCountDownOnlyAnimation();
    // True plays "out", false plays "in".
    void playInOutAnimation(bool out);
    void setTutorialMode();
    void setTutorialQuizMode();

    // Replaces any earlier callback; an empty one makes presses do nothing.
    void setButtonCallback(std::function<void(Btn)> callback) { buttonCallback = std::move(callback); }
    engine::Node* getCsbNode() const { return csbNode; }

protected:
    // Protected so that outside code goes through create(), which also runs the setup.
    MainFooter() = default;

    void call(Btn button);

    engine::Node* csbNode = nullptr;
    std::function<void(Btn)> buttonCallback;
    // -1 stands for "nothing drawn yet", as real counts start at zero.
    int lastQuizCount = -1;
    bool lastCanWatchMovie = false;
    // The three button pointers can be null, so check them before use. The badges, tv and the time
    // text are set once create() has succeeded.
    engine::Button* buttonQuiz = nullptr;
    engine::Button* buttonChat = nullptr;
    engine::Button* buttonDiary = nullptr;
    IconNoti* iconNotiQuiz = nullptr;
    IconNoti* iconNotiChat = nullptr;
    engine::Node* tv = nullptr;
    engine::Text* textRemainTime = nullptr;
    // Null until setTutorialQuizMode() first runs.
    IconArrow* iconArrow = nullptr;
};
