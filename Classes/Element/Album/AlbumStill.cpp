/*
 * Shows album stills one at a time from a queue whose front is the picture on screen. init stacks
 * the still, the button layout and a full-size touch panel on a base node. The panel and the
 * buttons take turns: a tap on the panel disables it and plays the buttons in, and changing the
 * still plays them out and enables it again. Saving works on the front name, and going back is
 * left to the owner's callback. init has to succeed before the other methods run, since they use
 * its nodes without checking.
 */
#include "Element/Album/AlbumStill.h"

#include "Element/Talk/StoryStill.h"
#include "Framework/ShareNativeBridge.h"
#include "Scene/BaseNode.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/TimelineAction.h"

namespace {
constexpr const char* kFile = "csb/lirra/UI/res/diary_still.csb";
constexpr const char* kTag = "AlbumStill";
} // namespace

bool AlbumStill::init() {
    if (!Node::init()) {
        return false;
    }
    BaseNode* base = BaseNode::create();
    StoryStill* layer = StoryStill::create();
    csbNode = engine::LayoutLoader::createNode(kFile);
    engine::Layout* touchPanel = engine::Layout::create();
    // Checked before anything is attached, so a failure leaves no half-built tree under this node.
    if (!base || !layer || !csbNode || !touchPanel) {
        return false;
    }
    const engine::Rect rect = base->getRect();
    base->setAnchorPoint(engine::Vec2(0, 0));
    base->setPosition(rect.getMinX(), rect.getMinY());
    addChild(base);
    setBaseNode(base);
    setContentSize(base->getContentSize());

    // The still and the button layout both use their top left corner as anchor and are pinned to
    // the same point, so they line up whatever their heights are.
    const engine::Vec2 topLeft = base->getPosTopLeft();
    layer->setAnchorPoint(engine::Vec2(0, 1));
    layer->setPosition(topLeft);
    base->addChild(layer, 1);
    setStill(layer);

    csbNode->setAnchorPoint(engine::Vec2(0, 1));
    csbNode->setPosition(topLeft);
    base->addChild(csbNode, 2);

    touchPanel->setContentSize(base->getContentSize());
    touchPanel->setTouchEnabled(true);
    touchPanel->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onTouchPanel(sender, type); });
    // The order is still 1, buttons 2, panel 3. Being on top, the enabled panel gets the tap
    // before the buttons do, which is why onTouchPanel has to disable it.
    base->addChild(touchPanel, 3);
    setPanel(touchPanel);

    // The editor's sample still is only a placeholder.
    if (engine::Node* sample = csbNode->getChildByName("FileNode_1")) {
        sample->removeFromParentAndCleanup(true);
    }

    // The buttons are looked up from the base node, so the layout must already be its child at
    // this point.
    initBtn();
    addBtnDefaultInfo(kBtnReturn, base, "//btn_return", true);
    registerBtnFuncEnded(kBtnReturn,
                         [this](engine::Ref* s, engine::Widget::TouchEventType t) { pushBack(s, t); });
    addBtnDefaultInfo(kBtnSave, base, "//btn_dl", true);
    registerBtnFuncEnded(kBtnSave,
                         [this](engine::Ref* s, engine::Widget::TouchEventType t) { pushSave(s, t); });
    addBtnDefaultInfo(kBtnChange, base, "//btn_change", true);
    registerBtnFuncEnded(kBtnChange,
                         [this](engine::Ref* s, engine::Widget::TouchEventType t) { pushChange(s, t); });

    // Parks the layout on the first frame of "in", the state from which a tap on the panel brings
    // in the buttons.
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile)) {
        csbNode->runAction(timeline);
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    }
    return true;
}

void AlbumStill::show(const std::deque<std::string>& names) {
    stills = names;
    // With one name or none, a change would only bring back the same picture, so the button goes
    // away.
    if (stills.size() < 2) {
        if (engine::Button* change = getButton(kBtnChange)) {
            change->setTouchEnabled(false);
            change->setVisible(false);
        }
    }
    // Nothing unlocked: the viewer stays empty rather than reading past its queue.
    if (stills.empty()) {
        engine::Log::print(engine::LogPriority::Warn, kTag, "no still to show");
        return;
    }
    still->show("", stills.front(), false);
}

// Reports the button layout's own flag, not the flag of this node.
bool AlbumStill::isVisible() const {
    return csbNode->isVisible();
}

void AlbumStill::onTouchPanel(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) {
        return;
    }
    // Disabled before the animation starts, so a second tap can't restart it through the panel.
    panel->setTouchEnabled(false);
    playBtnInAnimation(nullptr);
}

// The queue turns only after the buttons have gone out. With a, b, c queued, a is taken from the
// front and put at the back, giving b, c, a, and the still layer gets a as the old name and b as
// the new one. Three changes lead back to a.
void AlbumStill::pushChange(engine::Ref*, engine::Widget::TouchEventType) {
    playBtnOutAnimation([this] {
        panel->setTouchEnabled(true);
        if (stills.empty()) {
            return;
        }
        // A copy, because pop_front destroys the string that front refers to.
        const std::string old = stills.front();
        stills.pop_front();
        stills.push_back(old);
        still->show(old, stills.front(), false);
    });
}

void AlbumStill::pushBack(engine::Ref*, engine::Widget::TouchEventType) {
    if (callback) {
        callback(kBtnReturn);
    }
}

void AlbumStill::pushSave(engine::Ref*, engine::Widget::TouchEventType) {
    if (stills.empty()) {
        return;
    }
    const std::string& name = stills.front();
    // The writable folder is asked for at the first save and kept for later ones.
    if (writablePath.empty()) {
        writablePath = engine::FileUtils::getInstance()->getWritablePath();
    }
    const std::string target = writablePath + name;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Saved once: the photo library already has it.
    if (files->isFileExist(target)) {
        return;
    }
    const std::string source = files->fullPathForFilename(StoryStill::kPictureFolder + name);
    engine::Image picture;
    // The conditions run in order and stop at the first failure: an unresolved source is never
    // loaded, and a picture that didn't load is never written. All three failures end in the same
    // log line.
    if (source.empty() || !picture.initWithFile(source) || !picture.saveToFile(target, true)) {
        engine::Log::print(engine::LogPriority::Error, kTag, "still not saved: %s", name.c_str());
        return;
    }
    // The photo library gets the path of the copy just written, not that of the bundled resource.
    NativeExt::ShareNativeBridge::saveImageToPhotos(target.c_str());
}

void AlbumStill::playBtnInAnimation(std::function<void()> done) {
    playCommonAnimation("in", std::move(done));
}

void AlbumStill::playBtnOutAnimation(std::function<void()> done) {
    playCommonAnimation("out", std::move(done));
}

// Plays a named animation in two steps. The layout is first held on the animation's opening frame,
// then the scheduled call plays it from a new timeline. At its last frame another timeline parks
// the layout on the end frame before done runs.
void AlbumStill::playCommonAnimation(const std::string& name, std::function<void()> done) {
    csbNode->stopAllActions();
    if (engine::TimelineAction* held = engine::LayoutLoader::createTimeline(kFile)) {
        csbNode->runAction(held);
        held->gotoFrameAndPause(held->getAnimationInfo(name).start);
    }
    scheduleOnce(
        [this, name, done](float) {
            engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile);
            if (!timeline) {
                // done still runs when no timeline can be made, so pushChange can turn the queue
                // and enable the panel without an animation.
                if (done) {
                    done();
                }
                return;
            }
            csbNode->runAction(timeline);
            timeline->play(name, false);
            timeline->setLastFrameCallFunc([this, name, done] {
                if (engine::TimelineAction* rest = engine::LayoutLoader::createTimeline(kFile)) {
                    csbNode->runAction(rest);
                    rest->gotoFrameAndPause(rest->getAnimationInfo(name).end);
                }
                if (done) {
                    done();
                }
            });
        },
        0, "SCHEDULE_ONCE_DELAY_ANIMATION");
}
