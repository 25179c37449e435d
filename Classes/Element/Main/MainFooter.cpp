/*
 * Builds the footer from its layout file, routes button presses into one callback and switches the
 * movie area between an offer, hidden and a countdown. initUI() has to succeed before anything
 * else is called, because later methods use csbNode, tv and the badge icons without null checks.
 * setLeftQuizCount() takes in new state and picks the movie animation that fits it. The animated
 * transitions work in two steps: a timeline is held at its start frame at once, and a fresh one is
 * played later from a scheduled callback.
 */
#include "Element/Main/MainFooter.h"

#include "Element/IconArrow.h"
#include "Element/IconNoti.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

// Runs a new timeline of the file on the node, held at the animation's start frame.
engine::TimelineAction* holdAtStart(engine::Node* node, const char* file, const std::string& animation) {
    // A missing timeline is not fatal: the node keeps its pose and null is returned.
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(file);
    if (timeline) {
        node->runAction(timeline);
        timeline->gotoFrameAndPause(timeline->getAnimationInfo(animation).start);
    }
    return timeline;
}

} // namespace

// The nothrow new yields null instead of throwing, which the first test below catches. A footer
// that fails later is deleted directly because it has not been autoreleased yet. On success the
// autorelease pool holds it, so the caller must add it to a parent or retain it.
MainFooter* MainFooter::create() {
    MainFooter* footer = new (std::nothrow) MainFooter();
    if (footer && footer->init() && footer->initUI()) {
        footer->autorelease();
        return footer;
    }
    delete footer;
    return nullptr;
}

// Finds every required node and creates both badges before touching the node tree, so a failure
// leaves the footer without children. Each lookup depends on its parent having been found, so one
// missing node turns everything below it null.
bool MainFooter::initUI() {
    csbNode = engine::LayoutLoader::createNode(kLayoutFile);
    engine::Node* group = csbNode ? csbNode->getChildByName("group") : nullptr;
    engine::Node* noti01 = group ? group->getChildByName("noti_01") : nullptr;
    engine::Node* noti02 = group ? group->getChildByName("noti_02") : nullptr;
    tv = group ? group->getChildByName("movie") : nullptr;
    engine::Node* balloon = tv ? tv->getChildByName("movie_baloon") : nullptr;
    textRemainTime = tv ? tv->getChildByPath<engine::Text>("movie_window/time") : nullptr;
    iconNotiQuiz = IconNoti::create(IconNoti::kTypeNoti);
    iconNotiChat = IconNoti::create(IconNoti::kTypeNoti);
    // group, csbNode and tv need no test of their own: noti01 can only be found through group, and
    // balloon only through tv.
    if (!noti01 || !noti02 || !balloon || !textRemainTime || !iconNotiQuiz || !iconNotiChat) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    addChild(csbNode);
    setContentSize(csbNode->getContentSize());

    // Whatever the layout put in the badge holders is dropped, so the live icon is the only child.
    noti01->removeAllChildren();
    noti01->addChild(iconNotiQuiz);
    noti02->removeAllChildren();
    noti02->addChild(iconNotiChat);
    // Hidden until setLeftQuizCount() decides what the movie area shows.
    tv->setVisible(false);

    // One row per button: its key, the node to search from, its path and its handler. The movie
    // button is searched from the balloon, the others from the group.
    const struct {
        Btn key;
        engine::Node* root;
        const char* path;
        void (MainFooter::*handler)(engine::Ref*, engine::Widget::TouchEventType);
    } buttons[] = {{kBtnQuiz, group, "//btn_quiz", &MainFooter::pushQuiz},
                   {kBtnChat, group, "//btn_chat", &MainFooter::pushChat},
                   {kBtnDiary, group, "//btn_diary", &MainFooter::pushDiary},
                   {kBtnMovie, balloon, "//btn_movie", &MainFooter::pushTv}};
    for (const auto& button : buttons) {
        addBtnDefaultInfo(button.key, button.root, button.path, true);
        // Copied so the lambda owns its value; the table is a local and is gone by the time a
        // button is pressed. The push methods are virtual, so calling through this pointer still
        // reaches an override.
        const auto handler = button.handler;
        registerBtnFuncEnded(button.key,
                             [this, handler](engine::Ref* sender, engine::Widget::TouchEventType type) {
                                 (this->*handler)(sender, type);
                             });
    }
    // These may be null, so later uses check them. The movie button is not kept because nothing
    // here changes its state afterwards.
    buttonQuiz = getButton(kBtnQuiz);
    buttonChat = getButton(kBtnChat);
    buttonDiary = getButton(kBtnDiary);

    // The layout waits at the first frame of "out" until playInOutAnimation() moves it.
    holdAtStart(csbNode, kLayoutFile, "out");
    return true;
}

// Presses are dropped while no callback is set; calling an empty std::function would throw.
void MainFooter::call(Btn button) {
    if (buttonCallback) {
        buttonCallback(button);
    }
}

void MainFooter::pushQuiz(engine::Ref*, engine::Widget::TouchEventType) {
    call(kBtnQuiz);
}

void MainFooter::pushChat(engine::Ref*, engine::Widget::TouchEventType) {
    call(kBtnChat);
}

void MainFooter::pushDiary(engine::Ref*, engine::Widget::TouchEventType) {
    call(kBtnDiary);
}

void MainFooter::pushTv(engine::Ref*, engine::Widget::TouchEventType) {
    call(kBtnMovie);
}

// Talks take priority over the movie. With (3, true) the quiz button is enabled, the badge shows 3
// and the movie area plays "out". With (0, true) the quiz button is dimmed and the movie is
// offered. With (0, false) only the countdown is shown.
void MainFooter::setLeftQuizCount(int count, bool canWatchMovie, bool force) {
    // lastQuizCount starts at -1, so a first call with 0 and no movie still draws.
    if (!force && count == lastQuizCount && canWatchMovie == lastCanWatchMovie) {
        return;
    }
    lastQuizCount = count;
    lastCanWatchMovie = canWatchMovie;

    const bool hasTalk = count > 0;
    if (buttonQuiz) {
        buttonQuiz->setOpacity(hasTalk ? 255 : kOpacityNoTalk);
        buttonQuiz->setEnabled(hasTalk);
    }
    // The number is only set when positive; at zero the badge is hidden and keeps its old number.
    if (hasTalk) {
        iconNotiQuiz->setNumber(count);
    }
    iconNotiQuiz->setVisible(hasTalk);

    if (canWatchMovie || hasTalk) {
        showTvAnimation(canWatchMovie && !hasTalk);
    } else {
        showCountDownOnlyAnimation();
    }
}

// Splits the seconds into hours, minutes and seconds: 3725 gives 3725 / 3600 = 1, 125 / 60 = 2 and
// a rest of 5, shown as "01:02:05". Two digits are a minimum, so 360000 seconds shows as
// "100:00:00".
void MainFooter::setCountDown(long seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, (seconds % 3600) / 60,
                  (seconds % 3600) % 60);
    textRemainTime->setString(text);
}

// Passes the count on as it is, zero included, and leaves the badge's visibility alone, unlike the
// quiz badge.
void MainFooter::setChatNewCount(int count) {
    iconNotiChat->setNumber(count);
}

void MainFooter::showTvAnimation(bool show) {
    // Ends earlier timelines on the movie area so that they don't animate the same nodes as the
    // new one.
    tv->stopAllActions();
    const std::string name = show ? "in" : "out";
    // Showing needs the area visible before "in" starts. When hiding, it stays as it is until
    // "out" has finished.
    if (show) {
        tv->setVisible(true);
    }
    holdAtStart(tv, kMovieFile, name);
    // The offer waits one second at its first frame, while hiding starts without extra delay. The
    // name and flag are captured by value because this call has returned by then.
    scheduleOnce(
        [this, name, show](float) {
            engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kMovieFile);
            if (!timeline) {
                return;
            }
            tv->runAction(timeline);
            timeline->play(name, false);
            // The same timeline goes on to "loop" after either animation. After "out" the area is
            // hidden in the same callback, so that loop isn't seen.
            timeline->setLastFrameCallFunc([this, timeline, show] {
                timeline->play("loop", true);
                tv->setVisible(show);
            });
        },
        show ? 1.0f : 0.0f, kScheduleDelayTvAnimation);
}

// Shows the movie area at the first frame of "in" and schedules no playback.
void MainFooter::showCountDownOnlyAnimation() {
    tv->setVisible(true);
    holdAtStart(tv, kMovieFile, "in");
}

// Holds the first frame now and plays the animation from the scheduled callback, using the same
// schedule key as showTvAnimation().
void MainFooter::playInOutAnimation(bool out) {
    const std::string name = out ? "out" : "in";
    holdAtStart(csbNode, kLayoutFile, name);
    scheduleOnce(
        [this, name](float) {
            engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kLayoutFile);
            if (!timeline) {
                return;
            }
            csbNode->runAction(timeline);
            timeline->play(name, false);
            // When the animation ends, a new timeline parks the layout on that animation's last
            // frame, so the footer rests where the movement stopped.
            timeline->setLastFrameCallFunc([this, name] {
                if (engine::TimelineAction* rest = engine::LayoutLoader::createTimeline(kLayoutFile)) {
                    csbNode->runAction(rest);
                    rest->gotoFrameAndPause(rest->getAnimationInfo(name).end);
                }
            });
        },
        0, kScheduleDelayTvAnimation);
}

// Disables quiz, chat and diary without changing their opacity. The movie button isn't in the list
// and keeps its state.
void MainFooter::setTutorialMode() {
    for (engine::Button* button : {buttonQuiz, buttonChat, buttonDiary}) {
        if (button) {
            button->setEnabled(false);
        }
    }
}

// Leaves quiz as the one enabled button of the three, whatever the talk count is, and points an
// arrow at it.
void MainFooter::setTutorialQuizMode() {
    if (buttonQuiz) {
        buttonQuiz->setEnabled(true);
    }
    for (engine::Button* button : {buttonChat, buttonDiary}) {
        if (button) {
            button->setEnabled(false);
        }
    }
    // The arrow is created once, so repeated calls don't stack arrows.
    if (!iconArrow && buttonQuiz) {
        iconArrow = IconArrow::create();
        if (iconArrow) {
            // Top centre in the button's own coordinates: a 200 by 80 button puts the arrow at
            // (100, 80). As the button's child it moves along with it.
            iconArrow->setPosition(buttonQuiz->getContentSize().width * 0.5f,
                                   buttonQuiz->getContentSize().height);
            buttonQuiz->addChild(iconArrow);
            iconArrow->show(IconArrow::kModeLoop);
        }
    }
}
