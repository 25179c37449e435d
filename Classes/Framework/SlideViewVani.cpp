/*
 * Lays a second page over a first one and moves it in or out, by call or by finger. slideToNext
 * and slidePrevious announce the beginning, let playSlideAnimation move both pages and announce
 * the end once finishSlide has run. A drag shifts the pages directly in onTouchEvent, and letting
 * go starts a slide from wherever they are. The next page's x is the state all this turns on: the
 * view's width means outside, 0 means fully in. Touches are ignored while isSliding is set.
 */
#include "Framework/SlideViewVani.h"

#include "engine/CallFunc.h"
#include "engine/EaseOut.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"

#include <cmath>
#include <new>

using engine::Vec2;
using TouchType = engine::Widget::TouchEventType;

SlideViewVani* SlideViewVani::create(SlideViewVaniItem* first) {
    auto* view = new (std::nothrow) SlideViewVani();
    if (view && view->initWithItem(first)) {
        view->autorelease();
        return view;
    }
    // Not autoreleased yet, so a failed view is freed by hand.
    delete view;
    return nullptr;
}

bool SlideViewVani::initWithItem(SlideViewVaniItem* first) {
    if (!first || !Node::init()) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    size = first->getContentSize();
    setContentSize(size);

    baseNode = first;
    // With the anchor in the corner, a page's position is its left edge, which the slide
    // arithmetic relies on.
    baseNode->setAnchorPoint(Vec2(0, 0));
    baseNode->setPosition(0, 0);
    addChild(baseNode, 0);

    touchLayer = engine::Widget::create();
    if (!touchLayer) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    touchLayer->setContentSize(size);
    touchLayer->setAnchorPoint(Vec2(0, 0));
    touchLayer->setPosition(0, 0);
    touchLayer->setTouchEnabled(true);
    // The layer only watches for swipes: the pages below still get every touch.
    touchLayer->setSwallowTouches(false);
    touchLayer->addTouchEventListener(
        [this](engine::Ref* sender, TouchType type) { onTouchEvent(sender, type); });
    // Order 2 puts the layer above the first page at 0 and the next page at 1.
    addChild(touchLayer, 2);
    return true;
}

void SlideViewVani::addNextNode(SlideViewVaniItem* page) {
    if (!page || nextNode) {
        ENGINE_LOG_FAILURE();
        return;
    }
    nextNode = page;
    nextNode->setAnchorPoint(Vec2(0, 0));
    nextNode->setPosition(size.width, 0);
    addChild(nextNode, 1);
    hasNextNode = true;
}

void SlideViewVani::removeNextNode() {
    // A slide cut short by the removal would leave the view sliding, the first page dark and aside.
    baseNode->stopActionByTag(kSlideActionTag);
    baseNode->setPosition(0, 0);
    if (isSliding) {
        isSliding = false;
        baseNode->setEnabled(true);
    }
    if (nextNode) {
        SlideViewVaniItem* page = nextNode;
        // Cleared before the removal, so code that runs during it already finds no next page.
        nextNode = nullptr;
        page->removeFromParent();
    }
    hasNextNode = false;
}

void SlideViewVani::slideToNext(bool animated) {
    if (!nextNode) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // The owner may let go of the view while it hears the event; this reference keeps it alive to
    // the end of the call.
    retain();
    noticeEvent(kEventSlideToNextBegan);
    // The owner may have dropped the page while it heard the event.
    if (nextNode) {
        playSlideAnimation(true, animated, [this]() { noticeEvent(kEventSlideToNextEnded); });
    }
    release();
}

void SlideViewVani::slidePrevious(bool animated) {
    if (!nextNode) {
        ENGINE_LOG_FAILURE();
        return;
    }
    retain();
    noticeEvent(kEventSlidePreviousBegan);
    if (nextNode) {
        playSlideAnimation(false, animated, [this]() {
            // The page goes before the event is sent, so the handler can add a new one straight
            // away.
            removeNextNode();
            noticeEvent(kEventSlidePreviousEnded);
        });
    }
    release();
}

void SlideViewVani::setAllItemEnabled(bool enabled) {
    baseNode->setEnabled(enabled);
    if (nextNode) {
        nextNode->setEnabled(enabled);
    }
}

void SlideViewVani::noticeEvent(Event event) {
    if (eventCallback) {
        // The handler may assign eventCallback anew; the copy lets the running one finish.
        auto callable = eventCallback;
        callable(event);
    }
}

// Needs nextNode to be set. The time shrinks with the distance left: at width 400, a page let go
// at x 100 slides in within 0.25 * 100 / 400 = 0.0625 seconds.
void SlideViewVani::playSlideAnimation(bool toNext, bool animated, std::function<void()> onEnd) {
    isSliding = true;
    setAllItemEnabled(false);

    const float width = size.width;
    // At width 400 the way in ends with the next page at 0 and the first at -100; the way out ends
    // at 400 and 0.
    const float targetX = toNext ? 0 : width;
    const Vec2 baseTarget(toNext ? -width * kTrailRate : 0, 0);
    // A page of no width has no distance to cover.
    const float duration =
        animated && width > 0 ? kSlideDuration * std::fabs(targetX - nextNode->getPositionX()) / width : 0;

    // A new slide takes over from one still running.
    baseNode->stopActionByTag(kSlideActionTag);
    nextNode->stopActionByTag(kSlideActionTag);

    if (duration <= 0) {
        // A jump lands at once, so both events of an unanimated slide come before the call returns.
        baseNode->setPosition(baseTarget);
        nextNode->setPosition(targetX, 0);
        finishSlide(onEnd);
        return;
    }

    engine::Action* baseMove =
        engine::EaseOut::create(engine::MoveTo::create(duration, baseTarget), kEaseRate);
    baseMove->setTag(kSlideActionTag);
    baseNode->runAction(baseMove);

    // The end step hangs on the next page's move alone, so it runs once for both pages.
    engine::Action* nextMove = engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(duration, Vec2(targetX, 0)), kEaseRate),
        engine::CallFunc::create([this, onEnd]() { finishSlide(onEnd); }));
    // The tag covers the whole sequence: stopping it also drops the end step, so a slide that is
    // taken over reports no end.
    nextMove->setTag(kSlideActionTag);
    nextNode->runAction(nextMove);
}

void SlideViewVani::finishSlide(const std::function<void()>& onEnd) {
    // Reset before the end step, which may then start another slide.
    isSliding = false;
    setAllItemEnabled(true);
    if (onEnd) {
        // The end step may remove the page that runs it, and the owner may drop the view.
        retain();
        auto callable = onEnd;
        callable();
        release();
    }
}

void SlideViewVani::onTouchEvent(engine::Ref*, TouchType type) {
    if (isSliding || !nextNode) {
        return;
    }
    switch (type) {
    case TouchType::BEGAN: {
        const Vec2 at = convertToNodeSpace(touchLayer->getTouchBeganPosition());
        lastTouchX = at.x;
        lastTouchY = at.y;
        // Each touch must first cross the wide threshold: more than 50 sideways, with at most 10
        // of vertical drift.
        dragThresholdX = kDragStartThresholdX;
        dragToleranceY = kDragToleranceY;
        // A drag brought back to 0 ends without a slide, so finishSlide hasn't enabled the page
        // again.
        nextNode->setEnabled(true);
        return;
    }
    case TouchType::MOVED: {
        if (!hasNextNode) {
            return;
        }
        const Vec2 at = convertToNodeSpace(touchLayer->getTouchMovePosition());
        // Positive when the finger moves left.
        const float dx = lastTouchX - at.x;
        if (std::fabs(dx) <= dragThresholdX) {
            return;
        }
        // A mostly vertical start is the page's own scroll.
        if (dragToleranceY != 0 && std::fabs(at.y - lastTouchY) > dragToleranceY) {
            return;
        }
        // A step that would pull the page past its resting place at 0 is skipped.
        if (nextNode->getPositionX() - dx < 0) {
            return;
        }
        nextNode->setEnabled(false);
        // The drag is under way: small steps now follow the finger, and a tolerance of 0 turns the
        // vertical check off.
        dragThresholdX = kDragFollowThresholdX;
        dragToleranceY = 0;
        lastTouchX = at.x;
        lastTouchY = at.y;
        // A finger moving 60 to the right gives dx -60: the next page goes from 0 to 60 and the
        // first from -100 to -85.
        baseNode->setPositionX(baseNode->getPositionX() - dx * kTrailRate);
        nextNode->setPositionX(nextNode->getPositionX() - dx);
        return;
    }
    case TouchType::ENDED:
    case TouchType::CANCELED: {
        const float x = nextNode->getPositionX();
        // The page is at rest, so there is nothing to settle.
        if (x == 0) {
            return;
        }
        nextNode->setEnabled(false);
        // At width 400, a page let go at 250 slides out with both events and is removed; at 200 or
        // less it slides back in without events.
        if (x > size.width / 2) {
            slidePrevious(true);
        } else {
            playSlideAnimation(true, true, nullptr);
        }
        return;
    }
    }
}
