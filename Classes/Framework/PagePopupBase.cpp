/*
 * Loads a popup layout, wires its close button and plays its entry and exit timelines. initUI has
 * to succeed first, as it fills the layout pointer that the other methods work on. show poses the
 * layout at the start of its entry and leaves the playback to the scheduler, while hide plays the
 * exit at once. A close tap only reports to closeCallback, so hiding or removing the popup is up
 * to whoever set it.
 */
#include "Framework/PagePopupBase.h"

#include "engine/LayoutLoader.h"
#include "engine/TimelineAction.h"
#include "engine/Widget.h"

namespace {
// Marks the running timeline, so that a new one can find and replace it.
constexpr int kTimelineTag = 1000;
}

PagePopupBase::~PagePopupBase() {
    if (csb) {
        csb->release();
    }
}

bool PagePopupBase::initUI(const std::string& file, const std::string& closeName) {
    csbFile = file;
    csb = engine::LayoutLoader::createNode(csbFile);
    if (!csb) {
        return false;
    }
    // A reference of the popup's own, which the destructor gives back.
    csb->retain();
    setContentSize(csb->getContentSize());
    csb->setVisible(false);
    addChild(csb);
    popupBase = csb->getChildByName("popup_base");
    setMaskEnable(false);
    initBtn();
    const std::string name = closeName.empty() ? "btn_close" : closeName;
    if (auto* close = csb->getChildByPath<engine::Widget>("//" + name)) {
        close->setSwallowTouches(false);
    }
    // Key 0 ties the button named here to the handler registered next.
    addBtnDefaultInfo(0, csb, "//" + name, true);
    registerBtnFuncEnded(
        0, [this](engine::Ref* sender, ButtonVani::TouchEventType type) { pushClose(sender, type); });
    return true;
}

void PagePopupBase::setMaskEnable(bool enable) {
    // A missing "popup_base" is null and fails the cast too, so such a layout is simply passed
    // over.
    if (auto* base = dynamic_cast<engine::Widget*>(popupBase)) {
        base->setTouchEnabled(enable);
    }
    if (auto* mask = csb ? csb->getChildByName<engine::Widget>("mask") : nullptr) {
        mask->setTouchEnabled(enable);
    }
}

// Callers make sure that csb is set. onEnd runs only if a timeline could be created.
void PagePopupBase::playOnce(const std::string& name, std::function<void()> onEnd) {
    csb->stopActionByTag(kTimelineTag);
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(csbFile);
    if (!timeline) {
        return;
    }
    timeline->setTag(kTimelineTag);
    csb->runAction(timeline);
    timeline->play(name, false);
    timeline->setLastFrameCallFunc(std::move(onEnd));
}

void PagePopupBase::show(std::function<void()> onEnd) {
    if (!csb) {
        return;
    }
    csb->stopActionByTag(kTimelineTag);
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(csbFile)) {
        timeline->setTag(kTimelineTag);
        csb->runAction(timeline);
        // Holds the first frame of the entry, so that the layout doesn't appear in another pose
        // before the playback starts.
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("popup_in").start);
    }
    csb->setVisible(true);
    scheduleOnce([this, onEnd](float) { playOnce("popup_in", onEnd); }, 0, kScheduleStartAnimation);
}

void PagePopupBase::hide(std::function<void()> onEnd) {
    if (csb) {
        playOnce("popup_out", std::move(onEnd));
    }
}

void PagePopupBase::pushClose(engine::Ref*, ButtonVani::TouchEventType) {
    if (closeCallback) {
        // The callable may replace closeCallback or remove the popup; the copy stays valid while
        // it runs.
        const std::function<void(int)> callback = closeCallback;
        callback(0);
    }
}
