#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Framework/SlideViewVaniItem.h"
#include "engine/Widget.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class ScrollView;
}

// The log tab: how much of each quiz category the player has answered and got right, the radar chart of
// those results, and the way to the common stories and stills.
class AlbumLog : public SlideViewVaniItem, public ButtonVaniAdapter<std::string> {
public:
    enum Btn : int { kBtnStory = 0, kBtnStill = 1 };

    static AlbumLog* create(bool hasCommonStills);

    void setEnabled(bool enabled) override { enabled_ = enabled; }
    virtual void pushButton(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual engine::ScrollView* getScrollView() const { return scrollView; }
    virtual void setScrollView(engine::ScrollView* view) { scrollView = view; }
    virtual engine::Node* getLogNode() const { return logNode; }
    virtual void setLogNode(engine::Node* node) { logNode = node; }
    virtual engine::Node* getCobwebChart() const { return cobwebChart; }
    virtual void setCobwebChart(engine::Node* node) { cobwebChart = node; }

    void initUI(bool hasCommonStills);
    void setLogView(engine::Node* log);
    void setCobwebChartView(engine::Node* chart);

    bool isEnabled() const { return enabled_; }

    std::function<void(AlbumLog::Btn)> callback;

protected:
    AlbumLog() = default;

    bool enabled_ = true;
    engine::ScrollView* scrollView = nullptr;
    engine::Node* logNode = nullptr;
    engine::Node* cobwebChart = nullptr;
    // Per category letter, shares in [0, 1].
    std::map<std::string, float> answerRate;
    std::map<std::string, float> correctRate;
};
