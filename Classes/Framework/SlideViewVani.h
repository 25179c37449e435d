#pragma once

#include "Framework/SlideViewVaniItem.h"
#include "engine/Size.h"
#include "engine/Widget.h"

#include <functional>

// A first page with a second page that slides in over it from the right and can be swiped back out.
// The owner adds the next page, starts the slides and hears four events.
class SlideViewVani : public engine::Node {
public:
    enum Event {
        kEventSlideToNextBegan = 0,
        kEventSlideToNextEnded = 1,
        kEventSlidePreviousBegan = 2,
        // The next page has been removed.
        kEventSlidePreviousEnded = 3,
    };

    // A full slide across the view's width takes this long.
    static constexpr float kSlideDuration = 0.25f;
    static constexpr float kEaseRate = 5.0f;
    // The first page trails the next one at this share of its distance.
    static constexpr float kTrailRate = 0.25f;
    static constexpr float kDragStartThresholdX = 50.0f;
    static constexpr float kDragFollowThresholdX = 5.0f;
    static constexpr float kDragToleranceY = 10.0f;
    static constexpr int kSlideActionTag = 0x51de;

    // Null (logged) without a first page.
    static SlideViewVani* create(SlideViewVaniItem* first);

    // Placed just off the right edge. Refused (logged) while another next page is present.
    void addNextNode(SlideViewVaniItem* page);
    void removeNextNode();
    void slideToNext(bool animated);
    void slidePrevious(bool animated);
    void setAllItemEnabled(bool enabled);
    void noticeEvent(Event event);

    bool getHasNextNode() const { return hasNextNode; }
    bool getIsSliding() const { return isSliding; }
    SlideViewVaniItem* getBaseNode() const { return baseNode; }
    SlideViewVaniItem* getNextNode() const { return nextNode; }
    engine::Widget* getTouchLayer() const { return touchLayer; }

    const char* getTypeName() const override { return "SlideViewVani"; }

    std::function<void(Event)> eventCallback;

protected:
    SlideViewVani() = default;
    bool initWithItem(SlideViewVaniItem* first);

private:
    void playSlideAnimation(bool toNext, bool animated, std::function<void()> onEnd);
    void onTouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // The end step of a slide.
    void finishSlide(const std::function<void()>& onEnd);

    bool hasNextNode = false;
    bool isSliding = false;
    float dragThresholdX = kDragStartThresholdX;
    float dragToleranceY = kDragToleranceY;
    float lastTouchX = 0;
    float lastTouchY = 0;
    engine::Size size;
    SlideViewVaniItem* baseNode = nullptr;
    SlideViewVaniItem* nextNode = nullptr;
    engine::Widget* touchLayer = nullptr;
};
