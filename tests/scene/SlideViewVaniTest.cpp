/*
 * Drives a view of two sliding pages through a running scene and checks page positions, enabled
 * flags and the order of the events it sends. The fixture builds the view on a first page, routes
 * its event callback into a shared list and runs the scene; the tests then push a second page,
 * slide or drag it, and compare that list. Events are compared as integers: 0 and 1 are the start
 * and end of a slide in, 2 and 3 those of a slide back. Unanimated slides finish inside the call,
 * while animated ones need frames to be run before their end can be checked.
 */
#include "Framework/SlideViewVani.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using engine::Size;
using engine::Vec2;

namespace {

// A page that records what the view asks of it and has one tappable widget over its whole area.
class Page : public SlideViewVaniItem {
public:
    // The button gets the same size as the page, so a press anywhere on the page lands on it. The
    // default width of 640 is what the positions in the tests are derived from: a waiting page
    // stands at x 640 and a covered one at -160.
    static Page* create(const std::string& name, const Size& size = Size(640, 1136)) {
        auto* page = new Page();
        page->init();
        page->setName(name);
        page->setContentSize(size);
        page->button = engine::Widget::create();
        page->button->setName(name + "_btn");
        page->button->setContentSize(size);
        page->button->setTouchEnabled(true);
        // Pages test their own flag in their handlers, as the game's pages do.
        page->button->addClickEventListener([page](engine::Ref*) {
            if (page->enabled) {
                ++page->taps;
            }
        });
        page->addChild(page->button);
        page->autorelease();
        return page;
    }
    // Sets the flag that the tap handler reads together with the button's own state, so that the
    // two agree. The parameter hides the field of the same name, hence the this->.
    void setEnabled(bool enabled) override {
        this->enabled = enabled;
        button->setEnabled(enabled);
        calls.push_back(enabled);
    }

    engine::Widget* button = nullptr;
    bool enabled = true;
    int taps = 0;
    std::vector<bool> calls;
};

class SlideViewVaniTest : public EngineTest {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        base = Page::create("base");
        view = SlideViewVani::create(base);
        // A fatal check, because the lines below dereference view; when it fails here, the test
        // body is not run.
        ASSERT_NE(view, nullptr);
        view->setName("slide");
        view->eventCallback = [this](SlideViewVani::Event event) {
            // Recorded before the hook runs, so when a hook starts another slide, the nested
            // events stand after the one that caused them.
            events.push_back(event);
            if (onEvent) {
                onEvent(event);
            }
        };
        scene->addChild(view);
        runScene(scene);
    }

    // A next page pushed and slid in completely.
    Page* pushShown() {
        Page* page = Page::create("next");
        view->addNextNode(page);
        view->slideToNext(false);
        // The unanimated slide has already sent events 0 and 1 by now. Clearing them leaves a test
        // with only the events that it causes itself.
        events.clear();
        return page;
    }

    // Pressed at the centre of the view and moved by these steps, one per frame.
    int drag(const std::vector<Vec2>& steps) {
        // The finger is still down on return, so a caller can check the positions in mid-drag, and
        // then has to pass the id to release.
        int id = driver.pressAt(Vec2(320, 568));
        for (const Vec2& step : steps) {
            moveBy(id, step);
            frames(1);
        }
        return id;
    }

    engine::Scene* scene = nullptr;
    Page* base = nullptr;
    SlideViewVani* view = nullptr;
    // Kept as int so that a whole sequence can be compared with plain numbers; the enum values
    // convert on push_back.
    std::vector<int> events;
    // Empty unless a test sets it. It runs inside the view's own callback, so whatever it does to
    // the view happens while the view is still sending the event.
    std::function<void(SlideViewVani::Event)> onEvent;
};

TEST_F(SlideViewVaniTest, TakesTheFirstPageSizeAndLaysOutPagesAndTouchLayer) {
    EXPECT_EQ(view->getContentSize().width, 640);
    EXPECT_EQ(view->getContentSize().height, 1136);
    EXPECT_EQ(base->getLocalZOrder(), 0);
    EXPECT_EQ(base->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(base->getPosition(), Vec2(0, 0));

    engine::Widget* layer = view->getTouchLayer();
    EXPECT_EQ(layer->getLocalZOrder(), 2);
    EXPECT_EQ(layer->getContentSize().width, 640);
    EXPECT_TRUE(layer->isTouchEnabled());
    // The touch layer has order 2 and so lies above the base page at 0 and the next page at 1. If
    // it swallowed touches, the buttons on the pages would get none.
    EXPECT_FALSE(layer->isSwallowTouches());

    Page* next = Page::create("next");
    view->addNextNode(next);
    EXPECT_TRUE(view->getHasNextNode());
    EXPECT_EQ(next->getLocalZOrder(), 1);
    // The new page waits just outside the right edge: its x equals the view width of 640.
    EXPECT_EQ(next->getPosition(), Vec2(640, 0));
    EXPECT_EQ(next->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(SlideViewVaniTest, CreateWithoutAPageIsNullAndLogged) {
    EXPECT_EQ(SlideViewVani::create(nullptr), nullptr);
    EXPECT_EQ(log.failuresIn("initWithItem"), 1);
}

TEST_F(SlideViewVaniTest, AnimatedSlideInMovesBothPagesAndDisablesThemUntilItEnds) {
    Page* next = Page::create("next");
    view->addNextNode(next);
    view->slideToNext(true);
    // No frame has run yet, so the start event and the disabling of both pages must come from the
    // slideToNext call itself.
    EXPECT_EQ(events, (std::vector<int>{0}));
    EXPECT_TRUE(view->getIsSliding());
    EXPECT_FALSE(base->enabled);
    EXPECT_FALSE(next->enabled);

    frames(3); // 0.1 s of 0.25 s: the ease-out has covered most of the way
    EXPECT_GT(next->getPositionX(), 0);
    EXPECT_LT(next->getPositionX(), 640 * 0.5f);
    EXPECT_LT(base->getPositionX(), 0);
    EXPECT_EQ(events, (std::vector<int>{0}));

    // With the 0.1 s above this makes 0.3 s, which is past the 0.25 s of the slide.
    runFor(0.2);
    EXPECT_EQ(events, (std::vector<int>{0, 1}));
    EXPECT_EQ(next->getPosition(), Vec2(0, 0));
    // The covered page travels a quarter of the width, 640 * 0.25 = 160 to the left, while the
    // page on top travels the full 640.
    EXPECT_EQ(base->getPosition(), Vec2(-160, 0));
    EXPECT_FALSE(view->getIsSliding());
    EXPECT_TRUE(base->enabled);
    EXPECT_TRUE(next->enabled);
}

TEST_F(SlideViewVaniTest, AnimatedSlideBackRemovesTheNextPageAfterItsEvents) {
    Page* next = pushShown();
    // The view drops the page when the slide back ends. This reference keeps it alive for the
    // getParent check, and the release at the end balances it.
    next->retain();
    view->slidePrevious(true);
    EXPECT_EQ(events, (std::vector<int>{2}));
    runFor(0.3);
    EXPECT_EQ(events, (std::vector<int>{2, 3}));
    EXPECT_FALSE(view->getHasNextNode());
    EXPECT_EQ(view->getNextNode(), nullptr);
    EXPECT_EQ(next->getParent(), nullptr);
    EXPECT_EQ(base->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(base->enabled);
    next->release();
}

// No frames run between the calls and the checks, so the jump, both events and the removal of the
// page have to be complete on return.
TEST_F(SlideViewVaniTest, UnanimatedSlidesJumpAndSendBothEventsBeforeReturning) {
    Page* next = Page::create("next");
    view->addNextNode(next);
    view->slideToNext(false);
    EXPECT_EQ(events, (std::vector<int>{0, 1}));
    EXPECT_EQ(next->getPosition(), Vec2(0, 0));
    EXPECT_EQ(base->getPosition(), Vec2(-160, 0));
    EXPECT_FALSE(view->getIsSliding());

    view->slidePrevious(false);
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(view->getHasNextNode());
    EXPECT_EQ(base->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(base->enabled);
}

TEST_F(SlideViewVaniTest, SwipesFollowTheFingerOnlyPastTheThresholdsAndSettleByTheHalfWidth) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        float draggedX; // next page's X before release
        float settledX; // after the settle animation; -1: page removed
        std::vector<int> events;
    };
    // A settle is decided at half the width, 320. Moves of 60 + 100 + 96 give x 256, which falls
    // short, so the page returns to 0 without events; 60 + 100 + 224 give 384, so it slides out
    // with events 2 and 3. In the vertical case the first move goes 11 points up or down, and the
    // straight move after it is ignored too. A move that would carry the page left of 0 is
    // dropped, not shortened: after 60, a step of -70 leaves x at 60, and only the release brings
    // it to 0.
    const Case cases[] = {
        {"under 50 points never moves", {{20, 0}, {20, 0}}, 0, 0, {}},
        {"exactly 50 points is not above", {{50, 0}}, 0, 0, {}},
        {"a vertical start is the page's scroll", {{60, 11}, {60, 0}}, 0, 0, {}},
        {"at 40 % snaps back silently", {{60, 0}, {100, 0}, {96, 0}}, 256, 0, {}},
        {"at 60 % slides out", {{60, 0}, {100, 0}, {224, 0}}, 384, -1, {2, 3}},
        {"after the start 6 points follow", {{60, 0}, {6, 0}}, 66, 0, {}},
        {"after the start 5 points do not", {{60, 0}, {5, 0}}, 60, 0, {}},
        {"never left of the shown place", {{-60, 0}, {-100, 0}}, 0, 0, {}},
        {"pulled back left stops at 0", {{60, 0}, {-70, 0}}, 60, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A page left over from the last case would make the view refuse the new one, since it
        // takes one next page at a time.
        view->removeNextNode();
        Page* next = pushShown();
        int id = drag(c.moves);
        EXPECT_FLOAT_EQ(next->getPositionX(), c.draggedX);
        // The base page follows at a quarter of the finger's distance: with the next page at 256
        // it stands at -160 + 64 = -96.
        EXPECT_FLOAT_EQ(base->getPositionX(), -160 + c.draggedX * 0.25f);
        release(id);
        runFor(0.5);
        EXPECT_EQ(events, c.events);
        // The page is gone in this case and the test kept no reference to it, so next must not be
        // read here.
        if (c.settledX < 0) {
            EXPECT_FALSE(view->getHasNextNode());
        } else {
            ASSERT_EQ(view->getNextNode(), next);
            EXPECT_EQ(next->getPositionX(), c.settledX);
            EXPECT_EQ(base->getPositionX(), -160);
            EXPECT_TRUE(next->enabled);
        }
        EXPECT_FALSE(view->getIsSliding());
    }
}

TEST_F(SlideViewVaniTest, ADraggedPageIsDisabledAndTheTouchLeavesItsWidgets) {
    Page* next = pushShown();
    int id = drag({{60, 0}});
    EXPECT_FALSE(next->enabled);
    // The finger is at x 380 and still over the button, so this release would count as a tap if
    // the button had kept the touch.
    release(id);
    EXPECT_EQ(next->taps, 0);
}

TEST_F(SlideViewVaniTest, PagesBelowTheTouchLayerStillGetTaps) {
    Page* next = pushShown();
    driver.tapAt(Vec2(320, 568));
    EXPECT_EQ(next->taps, 1);
    EXPECT_TRUE(next->enabled);
    EXPECT_EQ(events, std::vector<int>{});
}

TEST_F(SlideViewVaniTest, TouchesDuringASlideAreIgnored) {
    Page* next = Page::create("next");
    view->addNextNode(next);
    view->slideToNext(true);
    int id = driver.pressAt(Vec2(320, 568));
    // 200 points would be well past the 50 that start a drag if the view were listening.
    moveBy(id, Vec2(200, 0));
    release(id);
    // Checked before the slide has ended: touch handling that switched the pages back on at
    // release would show up here.
    EXPECT_FALSE(next->enabled);
    EXPECT_FALSE(base->enabled);
    EXPECT_EQ(next->taps, 0);
    runFor(0.3);
    EXPECT_EQ(events, (std::vector<int>{0, 1}));
    EXPECT_EQ(next->getPositionX(), 0);
}

TEST_F(SlideViewVaniTest, WithoutANextPageTouchesAndSlidesDoNothing) {
    int id = drag({{200, 0}});
    release(id);
    EXPECT_EQ(base->getPositionX(), 0);

    // Without a next page each call logs one failure and sends no event, not even the start event,
    // so an owner waiting for an end event would wait in vain.
    view->slideToNext(true);
    view->slidePrevious(true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.failuresIn("slideToNext"), 1);
    EXPECT_EQ(log.failuresIn("slidePrevious"), 1);
}

TEST_F(SlideViewVaniTest, ASecondNextPageOrANullOneIsRefused) {
    Page* first = Page::create("next");
    view->addNextNode(first);
    view->addNextNode(Page::create("other"));
    view->addNextNode(nullptr);
    EXPECT_EQ(view->getNextNode(), first);
    EXPECT_EQ(view->getChildByName("other"), nullptr);
    // One failure for the second page and one for the null; the first page stays in place through
    // both.
    EXPECT_EQ(log.failuresIn("addNextNode"), 2);
}

TEST_F(SlideViewVaniTest, SetAllItemEnabledReachesBothPages) {
    Page* next = Page::create("next");
    // Called while there is no next page, so the call has to work with the base page alone.
    view->setAllItemEnabled(false);
    EXPECT_FALSE(base->enabled);
    view->addNextNode(next);
    view->setAllItemEnabled(true);
    EXPECT_TRUE(base->enabled);
    EXPECT_TRUE(next->enabled);
}

// The chat screen enters the next room when the previous one has gone: from inside event 3.
TEST_F(SlideViewVaniTest, AnOwnerMayPushTheNextPageFromTheSlideBackEndedEvent) {
    pushShown();
    Page* second = nullptr;
    onEvent = [&](SlideViewVani::Event event) {
        if (event == SlideViewVani::kEventSlidePreviousEnded && !second) {
            second = Page::create("second");
            view->addNextNode(second);
            view->slideToNext(true);
        }
    };
    view->slidePrevious(true);
    runFor(0.3);
    // The 0 comes right after the 3 because the new slide starts inside that event. For this to
    // work the old page must be gone and the sliding state cleared before event 3 is sent, or the
    // new page would be refused.
    EXPECT_EQ(events, (std::vector<int>{2, 3, 0}));
    runFor(0.3);
    EXPECT_EQ(events, (std::vector<int>{2, 3, 0, 1}));
    ASSERT_EQ(view->getNextNode(), second);
    EXPECT_EQ(second->getPositionX(), 0);
    // The end of the old slide must not undo what the hook has set up: the second page still
    // arrives at 0 and both pages are enabled again.
    EXPECT_TRUE(second->enabled);
    EXPECT_TRUE(base->enabled);
}

TEST_F(SlideViewVaniTest, EventCallablesMayStartTheOppositeSlideOrDropTheView) {
    Page* next = Page::create("next");
    view->addNextNode(next);
    onEvent = [&](SlideViewVani::Event event) {
        if (event == SlideViewVani::kEventSlideToNextEnded) {
            // Runs nested inside the slideToNext call below, which therefore returns with the page
            // already removed and all four events recorded.
            view->slidePrevious(false);
        }
    };
    view->slideToNext(false);
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(view->getHasNextNode());

    view->addNextNode(Page::create("again"));
    onEvent = [&](SlideViewVani::Event event) {
        if (event == SlideViewVani::kEventSlideToNextEnded) {
            // The scene lets go of the view while the view is still inside its callback. The test
            // does not use view after this, since it may no longer exist.
            view->removeFromParent();
        }
    };
    events.clear();
    view->slideToNext(true);
    runFor(0.3);
    EXPECT_EQ(events, (std::vector<int>{0, 1}));
    EXPECT_EQ(scene->getChildByName("slide"), nullptr);
}

TEST_F(SlideViewVaniTest, RemovingTheNextPageMidSlideLeavesTheViewUsable) {
    Page* next = Page::create("next");
    view->addNextNode(next);
    view->slideToNext(true);
    frames(2);
    view->removeNextNode();
    EXPECT_FALSE(view->getIsSliding());
    EXPECT_TRUE(base->enabled);
    EXPECT_EQ(base->getPosition(), Vec2(0, 0));
    // Twice the length of a slide, so a move or an end callback left running would show as a
    // shifted base page or as an event 1.
    runFor(0.5);
    EXPECT_EQ(base->getPosition(), Vec2(0, 0));
    EXPECT_EQ(events, (std::vector<int>{0}));

    view->addNextNode(Page::create("again"));
    view->slideToNext(false);
    // The first 0 belongs to the slide that was cut short, which never gets its 1.
    EXPECT_EQ(events, (std::vector<int>{0, 0, 1}));
}

TEST_F(SlideViewVaniTest, APageOfNoWidthSlidesAtOnce) {
    auto* flat = SlideViewVani::create(Page::create("flat", Size(0, 0)));
    scene->addChild(flat);
    std::vector<int> heard;
    flat->eventCallback = [&heard](SlideViewVani::Event event) { heard.push_back(event); };
    Page* next = Page::create("next", Size(0, 0));
    flat->addNextNode(next);
    // Animation is asked for, but there is no distance to cover, so both events arrive before the
    // call returns.
    flat->slideToNext(true);
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    EXPECT_EQ(next->getPositionX(), 0);
    // The callback refers to the local list, and the view stays in the scene after this function
    // ends, so the link is cut first.
    flat->eventCallback = nullptr;
}

} // namespace
