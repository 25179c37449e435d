/*
 * Stacks three layouts in a scroll view and fills two of them from the quiz results. initUI
 * fetches answerRate and correctRate once; setLogView prints them as percentages per category and
 * setCobwebChartView multiplies them into a radar chart. The chart is made of six triangles around
 * a common centre. The two buttons share one handler, which turns the tag into a Btn for the
 * callback.
 */
#include "Element/Album/AlbumLog.h"

#include "Data/GameData.h"
#include "Data/TalkData.h"
#include "engine/Button.h"
#include "engine/DrawNode.h"
#include "engine/LayoutLoader.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

#include <cstdio>
#include <new>

namespace {

// Ties a category's key in the rate maps to its numbered group in the log layout and to its corner
// of the chart at full score.
struct Category {
    const char* letter;
    int group;
    engine::Vec2 vertex; // design units from the chart's centre
};
// Clockwise from the top, in the chart's drawing order.
const Category kCategories[] = {
    {"D", 1, engine::Vec2(0, 250)},  {"F", 2, engine::Vec2(216, 125)},   {"C", 3, engine::Vec2(216, -125)},
    {"M", 4, engine::Vec2(0, -250)}, {"S", 5, engine::Vec2(-216, -125)}, {"B", 6, engine::Vec2(-216, 125)},
};

const engine::Color3B kFullColor(255, 67, 120);
const engine::Color3B kPlainColor(123, 115, 153);
const engine::Color4F kChartFill(1.0f, 0.2627451f, 0.47058824f, 0.5f);
const engine::Vec2 kChartCentre(320, 296);
// A category without results still shows a sliver, so the chart never collapses to its centre.
constexpr float kMinFactor = 0.025f;
constexpr uint8_t kDisabledOpacity = 76;

void showPercent(engine::Text* text, float share) {
    if (!text) {
        return;
    }
    // The cast cuts the fraction off, so a share of 0.996 shows as 99% in the plain colour and the
    // highlight waits for a full 100.
    const int percent = static_cast<int>(share * 100);
    text->setString(std::to_string(percent) + "%");
    text->setTextColor(percent == 100 ? kFullColor : kPlainColor);
}

float rateOf(const std::map<std::string, float>& rates, const char* letter) {
    const auto found = rates.find(letter);
    // A category missing from the results counts as 0 rather than as an error.
    return found != rates.end() ? found->second : 0.0f;
}

} // namespace

AlbumLog* AlbumLog::create(bool hasCommonStills) {
    auto* log = new (std::nothrow) AlbumLog();
    if (!log) {
        return nullptr;
    }
    if (!log->Node::init()) {
        delete log;
        return nullptr;
    }
    log->initUI(hasCommonStills);
    log->autorelease();
    return log;
}

void AlbumLog::pushButton(engine::Ref* sender, engine::Widget::TouchEventType) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!enabled_ || !callback || !button) {
        return;
    }
    callback(static_cast<Btn>(button->getTag()));
}

void AlbumLog::initUI(bool hasCommonStills) {
    engine::ScrollView* view = engine::ScrollView::create();
    if (!view) {
        return;
    }
    setScrollView(view);
    engine::Node* log = engine::LayoutLoader::createNode("csb/lirra/UI/res/diary_log.csb");
    engine::Node* chart = engine::LayoutLoader::createNode("csb/lirra/UI/res/diary_cobwebchart.csb");
    engine::Node* club = engine::LayoutLoader::createNode("csb/lirra/UI/res/diary_maidenclub.csb");
    float height = 0;
    // Each section starts at the summed height of those before it, so the log lies at the bottom
    // and the club on top. With heights 300 and 400 for the first two, the chart sits at 300 and
    // the club at 700. A layout that failed to load takes no room.
    for (engine::Node* section : {log, chart, club}) {
        if (!section) {
            continue;
        }
        section->setAnchorPoint(engine::Vec2(0, 0));
        section->setPosition(0, height);
        view->addChild(section);
        height += section->getContentSize().height;
    }
    view->setInnerContainerSize(engine::Size(log ? log->getContentSize().width : 640, height));
    view->setContentSize(engine::Size(640, 796));
    setContentSize(view->getContentSize());
    addChild(view);

    // Must come before the two set calls below, since both read the rate maps it fills.
    TalkData::getInstance()->getQuizResultInfo(answerRate, correctRate);
    if (log) {
        setLogView(log);
    }
    if (chart) {
        setCobwebChartView(chart);
    }
    // Runs after setLogView because getButton finds the button through the registration made
    // there.
    if (!hasCommonStills) {
        if (engine::Button* still = getButton("btn_02")) {
            still->setEnabled(false);
            still->setOpacity(kDisabledOpacity);
        }
    }
}

void AlbumLog::setLogView(engine::Node* log) {
    setLogNode(log);
    initBtn();
    const char* names[] = {"btn_01", "btn_02"};
    // The Btn values double as indexes into names, so the array has to keep the enum's order.
    for (int tag = kBtnStory; tag <= kBtnStill; ++tag) {
        addBtnDefaultInfo(names[tag], log, std::string("//") + names[tag], true);
        registerBtnFuncEnded(names[tag], [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
            pushButton(sender, type);
        });
        if (engine::Button* button = getButton(names[tag])) {
            button->setTag(tag);
        }
    }
    for (const Category& category : kCategories) {
        char name[16];
        // Group 1 becomes "01_group", the child name looked up in the log layout.
        std::snprintf(name, sizeof name, "%02d_group", category.group);
        engine::Node* group = log->getChildByName(name);
        if (!group) {
            continue;
        }
        showPercent(group->getChildByPath<engine::Text>("//answer_number"),
                    rateOf(answerRate, category.letter));
        showPercent(group->getChildByPath<engine::Text>("//correct_number"),
                    rateOf(correctRate, category.letter));
    }
}

void AlbumLog::setCobwebChartView(engine::Node* chart) {
    setCobwebChart(chart);
    if (auto* name = chart->getChildByPath<engine::Text>("//Text")) {
        name->setString(GameData::getInstance()->getUserName() + "さんの女子力");
    }
    const size_t count = sizeof kCategories / sizeof kCategories[0];
    for (size_t i = 0; i < count; ++i) {
        const Category& from = kCategories[i];
        // The modulo joins the last corner back to the first, closing the outline: for i = 5 the
        // next index is 0.
        const Category& to = kCategories[(i + 1) % count];
        auto factor = [this](const Category& c) {
            // Both rates pull the corner inwards: 0.8 answered and 0.5 correct give 0.4, which
            // moves the top corner from (0, 250) to (0, 100).
            const float f = rateOf(answerRate, c.letter) * rateOf(correctRate, c.letter);
            return f <= kMinFactor ? kMinFactor : f;
        };
        engine::DrawNode* wedge = engine::DrawNode::create();
        if (!wedge) {
            continue;
        }
        // Neighbouring wedges compute the same factor for the corner they share, so their edges
        // meet without a gap.
        wedge->drawTriangle(engine::Vec2(0, 0), from.vertex * factor(from), to.vertex * factor(to),
                            kChartFill);
        wedge->setPosition(kChartCentre);
        chart->addChild(wedge);
    }
}
