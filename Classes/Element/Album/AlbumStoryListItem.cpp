/*
 * Draws one story row and runs the life of its hint balloon. build fills in title, colours and
 * icon from a copy of the story, with different looks for watched and locked. showHint loads a
 * balloon onto the row and plays it in; hideHint plays it out and removes it. The flag and the
 * hint pointer together track the balloon: both are set before it comes in and cleared when it
 * goes. Callers learn through done that a step is over, including the cases where there was
 * nothing to do.
 */
#include "Element/Album/AlbumStoryListItem.h"

#include "Element/IconStory.h"
#include "Framework/SoundManager.h"
#include "Utils/KVUtil.h"
#include "engine/LayoutLoader.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

#include <new>

namespace {
constexpr const char* kHintFile = "csb/lirra/UI/res/diary_story_hint.csb";

// Background and text colours go in pairs: a dark text on a light background for watched, white on
// a duller one for locked.
const engine::Color3B kWatchedBackground(255, 246, 246);
const engine::Color3B kWatchedText(132, 124, 159);
const engine::Color3B kLockedBackground(223, 208, 208);
const engine::Color3B kLockedText(255, 255, 255);
} // namespace

AlbumStoryListItem* AlbumStoryListItem::create(const AlbumStoryDTO& story) {
    auto* row = new (std::nothrow) AlbumStoryListItem(story);
    if (!row) {
        return nullptr;
    }
    if (!row->build()) {
        // Not yet in the autorelease pool, so it has to be deleted here.
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool AlbumStoryListItem::build() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode("csb/lirra/UI/res/diary_story.csb");
    if (!csbNode) {
        return false;
    }
    addChild(csbNode);
    setContentSize(csbNode->getContentSize());

    engine::Node* background = csbNode->getChildByPath("//bg");
    if (auto* name = csbNode->getChildByPath<engine::Text>("//name")) {
        // The real title stays hidden until the story is watched, so the list gives nothing away.
        name->setString(story.watched ? story.title : "？？？");
        name->setTextColor(story.watched ? kWatchedText : kLockedText);
    }
    if (background) {
        background->setColor(story.watched ? kWatchedBackground : kLockedBackground);
    }
    if (engine::Node* icon = csbNode->getChildByPath("//icon_story")) {
        // A story with no cleared type hides the layout's icon. Otherwise a new icon set from the
        // story's stage group and cleared type takes its place; if that can't be created, the
        // layout's icon remains.
        if (story.clearedType != kStageClearedTypeNone) {
            if (IconStory* replacement = IconStory::create()) {
                replacement->setStoryStage(story.stageGroup);
                replacement->setClearedType(story.clearedType);
                KVUtil::NodeUtil::swapChild(icon, replacement);
            }
        } else {
            icon->setVisible(false);
        }
    }
    return true;
}

// All three conditions must hold. An unwatched story with a hint at index 1 qualifies; the same
// story at index 0 doesn't, and neither does one with an empty hint text.
bool AlbumStoryListItem::canShowHint() const {
    return !story.watched && !story.unlockHint.empty() && story.index > 0;
}

// Watched stories can be replayed, and since canShowHint demands an unwatched one, a row never
// qualifies for both.
bool AlbumStoryListItem::canPlayStory() const {
    return story.watched;
}

void AlbumStoryListItem::showHint(std::function<void()> done) {
    // A balloon that is already up isn't added twice; the caller just gets its answer right away.
    if (showingHint || !canShowHint()) {
        if (done) {
            done();
        }
        return;
    }
    engine::Node* balloon = engine::LayoutLoader::createNode(kHintFile);
    if (!balloon) {
        if (done) {
            done();
        }
        return;
    }
    // Set only once the balloon has loaded, so after a failed load hideHint has nothing to wait
    // for.
    showingHint = true;
    const engine::Size size = getContentSize();
    balloon->setAnchorPoint(engine::Vec2(0, 0));
    // The balloon's lower left corner sits at the middle of the row's top edge: for a row of 600
    // by 100 that is x 300, y 100.
    balloon->setPosition(size.width * 0.5f, size.height);
    csbNode->addChild(balloon);
    // The pointer must be stored before playHintInAnimation, which takes the balloon from it.
    setHint(balloon);
    if (auto* text = balloon->getChildByPath<engine::Text>("//movie_baloon//Text_3")) {
        text->setString(story.unlockHint);
    }
    playHintInAnimation(std::move(done));
}

// Whoever asks can call this without knowing the state: with no balloon up, done runs before the
// call returns.
void AlbumStoryListItem::hideHint(std::function<void()> done) {
    if (!showingHint) {
        if (done) {
            done();
        }
        return;
    }
    playHintOutAnimation(std::move(done));
}

void AlbumStoryListItem::playHintInAnimation(std::function<void()> done) {
    engine::Node* balloon = hint;
    engine::TimelineAction* timeline = balloon ? engine::LayoutLoader::createTimeline(kHintFile) : nullptr;
    // Without a timeline the balloon simply stands there, and the caller is told at once.
    if (!timeline) {
        if (done) {
            done();
        }
        return;
    }
    balloon->runAction(timeline);
    // Holds the balloon on the opening frame of "in" until the scheduled call starts the
    // animation, so it isn't seen in another pose meanwhile.
    timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    SoundManager::getInstance()->playSE("se_stroke", 1.0f);
    scheduleOnce(
        [this, done](float) {
            if (!hint) {
                return;
            }
            // Drops the timeline that was holding the first frame before a new one takes over.
            hint->stopAllActions();
            engine::TimelineAction* in = engine::LayoutLoader::createTimeline(kHintFile);
            if (!in) {
                if (done) {
                    done();
                }
                return;
            }
            hint->runAction(in);
            in->play("in", false);
            in->setLastFrameCallFunc([this, in, done] {
                in->play("loop", true);
                if (done) {
                    done();
                }
            });
        },
        0, "SCHEDULE_ONCE_DELAY_START_ANIMATION");
}

void AlbumStoryListItem::playHintOutAnimation(std::function<void()> done) {
    if (!hint) {
        showingHint = false;
        if (done) {
            done();
        }
        return;
    }
    // A balloon still waiting for its in-animation goes out instead.
    unschedule("SCHEDULE_ONCE_DELAY_START_ANIMATION");
    hint->stopAllActions();
    engine::TimelineAction* out = engine::LayoutLoader::createTimeline(kHintFile);
    // With no animation to wait for, the balloon is removed and the state cleared on the spot,
    // before done runs, so done may open another hint.
    if (!out) {
        hint->removeFromParent();
        setHint(nullptr);
        showingHint = false;
        if (done) {
            done();
        }
        return;
    }
    // The flag and the pointer stay set while "out" plays, so a showHint call during that time
    // adds no second balloon.
    hint->runAction(out);
    out->play("out", false);
    out->setLastFrameCallFunc([this, done] {
        engine::Node* balloon = hint;
        setHint(nullptr);
        showingHint = false;
        // Removing the balloon stops the action whose callable this is: nothing of it is used after.
        if (balloon) {
            balloon->removeFromParent();
        }
        if (done) {
            done();
        }
    });
}
