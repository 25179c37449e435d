/*
 * Checks how widgets hear touches, hold references and copy themselves. The touch tests put
 * widgets on a WidgetStage, send touches in world coordinates and compare the recorded phases or
 * click counts. Phases are compared as integers, which the expected sequences show to be 0 for
 * began, 1 for moved, 2 for ended on the widget and 3 for cancelled or released off it. The
 * remaining tests cover enabled and bright flags, reference counts, deep cloning and the touchable
 * wrapper.
 */
#include "engine/Widget.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/WidgetStage.h"

#include <gtest/gtest.h>
#include <vector>

using engine::Layout;
using engine::Ref;
using engine::Size;
using engine::Vec2;
using engine::Widget;
using Phase = engine::Widget::TouchEventType;

namespace {

// A 100 x 100 touch-enabled panel at (100, 100) that records what it hears.
struct Recorder {
    Layout* widget;
    std::vector<int> phases;
    int clicks = 0;
    Ref* sender = nullptr;

    // Both listeners capture this, so a Recorder must stay at its address for as long as its
    // widget can hear touches. Widgets added to the same stage later lie above earlier ones.
    explicit Recorder(WidgetStage& stage, Vec2 at = Vec2(100, 100)) {
        widget = Layout::create();
        widget->setContentSize(Size(100, 100));
        widget->setPosition(at);
        widget->setTouchEnabled(true);
        widget->addTouchEventListener([this](Ref* s, Phase p) {
            sender = s;
            phases.push_back(static_cast<int>(p));
        });
        widget->addClickEventListener([this](Ref*) { ++clicks; });
        stage.add(widget);
    }
};

} // namespace

TEST(Widget, TouchPhasesAndClicksByWhereTheTouchEnds) {
    WidgetStage stage;
    Recorder r(stage);

    struct Case {
        const char* what;
        // The first point is the press and the last the release; those between are moves. A path
        // of two points therefore has no move.
        std::vector<Vec2> path; // down, moves..., up
        std::vector<int> phases;
        int clicks;
    };
    // A click needs both the press and the release on the widget, whatever happens between. Bounds
    // are inclusive: the widget covers 100 to 200 on both axes, so (100, 200) is a hit. A touch
    // that begins outside is never heard, even if it is released inside.
    const Case cases[] = {
        {"tap", {{150, 150}, {150, 150}}, {0, 2}, 1},
        {"moved on it", {{150, 150}, {160, 160}, {170, 170}}, {0, 1, 2}, 1},
        {"released off it", {{150, 150}, {400, 400}, {400, 400}}, {0, 1, 3}, 0},
        {"came back before release", {{150, 150}, {400, 400}, {150, 150}, {150, 150}}, {0, 1, 1, 2}, 1},
        {"began off it", {{50, 50}, {150, 150}}, {}, 0},
        {"on the edge", {{100, 200}, {100, 200}}, {0, 2}, 1},
    };
    for (const Case& c : cases) {
        // One recorder serves all cases, so its records are emptied before each path.
        r.phases.clear();
        r.clicks = 0;
        stage.down(c.path.front());
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            stage.move(c.path[i]);
        }
        stage.up(c.path.back());
        EXPECT_EQ(r.phases, c.phases) << c.what;
        EXPECT_EQ(r.clicks, c.clicks) << c.what;
    }
    EXPECT_EQ(r.sender, r.widget);
}

TEST(Widget, CancelledTouchAndStateSwitches) {
    WidgetStage stage;
    Recorder r(stage);
    stage.down(Vec2(150, 150));
    EXPECT_TRUE(r.widget->isHighlighted());
    engine::Director::getInstance()->getEventDispatcher()->handleTouchCancelled(1);
    // A cancel from the dispatcher ends the touch with phase 3 and also drops the highlight set by
    // the press.
    EXPECT_EQ(r.phases, (std::vector<int>{0, 3}));
    EXPECT_FALSE(r.widget->isHighlighted());

    struct Case {
        const char* what;
        bool touch, enabled, visible, parentEnabled;
        bool hears;
    };
    // Each row after the first turns off one condition, so a failure names the switch that was
    // ignored. The last one disables only the parent: a child must respect its ancestors' state as
    // well as its own.
    const Case cases[] = {
        {"all on", true, true, true, true, true},
        {"touch off", false, true, true, true, false},
        {"disabled", true, false, true, true, false},
        {"hidden", true, true, false, true, false},
        {"parent disabled", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        WidgetStage fresh;
        Widget* parent = Widget::create();
        fresh.add(parent);
        Layout* w = Layout::create();
        w->setContentSize(Size(100, 100));
        w->setTouchEnabled(c.touch);
        w->setEnabled(c.enabled);
        w->setVisible(c.visible);
        parent->setEnabled(c.parentEnabled);
        int heard = 0;
        w->addTouchEventListener([&](Ref*, Phase) { ++heard; });
        parent->addChild(w);
        // The widget keeps its default position and covers 0 to 100, so the tap lands inside it. A
        // tap that is heard reports more than one phase, hence the check for above zero rather
        // than for one.
        fresh.tap(Vec2(50, 50));
        EXPECT_EQ(heard > 0, c.hears) << c.what;
    }
}

TEST(Widget, EnabledMakesBrightAndBrightAlone) {
    Widget* w = Widget::create();
    EXPECT_TRUE(w->isBright());
    w->setEnabled(false);
    EXPECT_FALSE(w->isBright());
    w->setEnabled(true);
    EXPECT_TRUE(w->isBright());
    // The link runs one way: setEnabled changes brightness too, but setBright leaves the enabled
    // flag alone.
    w->setBright(false);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->isBright());
}

// Both panels cover the same area and the second one added gets the touch first. With swallowing
// on it stops there; with it off both count a click.
TEST(Widget, SwallowingHidesTheTouchFromWidgetsBelow) {
    for (bool swallow : {true, false}) {
        WidgetStage stage;
        Recorder below(stage);
        Recorder above(stage);
        above.widget->setSwallowTouches(swallow);
        stage.tap(Vec2(150, 150));
        EXPECT_EQ(above.clicks, 1);
        EXPECT_EQ(below.clicks, swallow ? 0 : 1) << swallow;
    }
}

TEST(Widget, TouchOutsideAClippingAncestorMisses) {
    WidgetStage stage;
    Layout* clip = Layout::create();
    clip->setContentSize(Size(100, 100));
    clip->setClippingEnabled(true);
    stage.add(clip);
    Layout* row = Layout::create();
    // The row is 300 high inside a 100 high clip, so a hit test on the row's own bounds alone
    // would accept y = 250.
    row->setContentSize(Size(100, 300));
    row->setTouchEnabled(true);
    int clicks = 0;
    row->addClickEventListener([&](Ref*) { ++clicks; });
    clip->addChild(row);
    stage.tap(Vec2(50, 250)); // on the row, but clipped away
    EXPECT_EQ(clicks, 0);
    stage.tap(Vec2(50, 50));
    EXPECT_EQ(clicks, 1);
}

TEST(Widget, UserDataIsHeldAndReleased) {
    Widget* w = Widget::create();
    // A created object starts with one reference, which the autorelease pool owns. The extra
    // retain keeps the widget until the test gives it up.
    w->retain();
    Widget* data = Widget::create();
    data->retain();
    w->setUserObject(data);
    EXPECT_EQ(w->getUserObject(), data);
    EXPECT_EQ(data->getReferenceCount(), 3u); // ours, the pool's and the widget's
    // The pool lets go of both; the widget goes and its hold on the data with it.
    w->release();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(data->getReferenceCount(), 1u);
    // Balances the test's own retain and drops the last reference.
    data->release();
}

TEST(Widget, CloneCopiesPropertiesCallablesAndChildrenDeeply) {
    WidgetStage stage;
    Layout* row = Layout::create();
    row->setName("row");
    row->setContentSize(Size(200, 50));
    row->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    row->setBackGroundColor(engine::Color3B(1, 2, 3), engine::Color3B(4, 5, 6));
    row->setTouchEnabled(true);
    row->setTag(9);
    int clicks = 0;
    row->addClickEventListener([&](Ref*) { ++clicks; });
    // The group is a plain node, not a widget, so the copy has to pass through it to reach the
    // label and the inner widget below.
    engine::Node* group = engine::Node::create();
    group->setName("group");
    row->addChild(group, 2);
    engine::Label* label = engine::Label::createWithSystemFont("hello", "HiraKakuProN-W3", 20);
    label->setName("label");
    group->addChild(label);
    Widget* inner = Widget::create();
    inner->setName("inner");
    group->addChild(inner);

    auto* copy = dynamic_cast<Layout*>(row->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "row");
    EXPECT_EQ(copy->getTag(), 9);
    EXPECT_EQ(copy->getContentSize(), Size(200, 50));
    EXPECT_EQ(copy->getBackGroundEndColor(), engine::Color3B(4, 5, 6));
    EXPECT_TRUE(copy->isTouchEnabled());
    auto* copiedLabel = copy->getChildByPath<engine::Label>("group/label");
    ASSERT_NE(copiedLabel, nullptr);
    // A deep copy must make its own label; sharing the original's would pass the string check that
    // follows.
    EXPECT_NE(copiedLabel, label);
    EXPECT_EQ(copiedLabel->getString(), "hello");
    EXPECT_NE(copy->getChildByPath<Widget>("group/inner"), nullptr);
    EXPECT_EQ(copy->getChildByName("group")->getLocalZOrder(), 2);

    // Only the copy goes on the stage, so a counted click must come through it. At (300, 300) with
    // size 200 x 50 it contains the tap at (350, 320).
    stage.add(copy);
    copy->setPosition(300, 300);
    stage.tap(Vec2(350, 320));
    EXPECT_EQ(clicks, 1); // the clone's callable is the original's
}

TEST(Widget, TouchableWrapperTakesTheContentsSizeAndHearsTapsOnIt) {
    WidgetStage stage;
    engine::Node* content = engine::Node::create();
    content->setContentSize(Size(120, 40));
    std::vector<int> phases;
    // The wrapper becomes the content's parent and takes over its size, so it spans 100 to 220 by
    // 100 to 140 once placed and the touch at (150, 120) hits. Null content yields no wrapper.
    Widget* row = Widget::createTouchableWrapper(
        content, [&phases](Ref*, Phase p) { phases.push_back(static_cast<int>(p)); });
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(content->getParent(), row);
    EXPECT_EQ(row->getContentSize().width, 120);
    EXPECT_EQ(row->getContentSize().height, 40);
    row->setPosition(Vec2(100, 100));
    stage.add(row);
    stage.down(Vec2(150, 120));
    stage.up(Vec2(150, 120));
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
    EXPECT_EQ(Widget::createTouchableWrapper(nullptr, nullptr), nullptr);
}
