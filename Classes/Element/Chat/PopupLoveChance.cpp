/*
 * Offers two buttons and reports a single choice. init() adds both and tags each with its own enum
 * value, show() registers one shared handler for them, and that handler reads the tag back to tell
 * the callable which was pressed. After that btnCallback is empty, so more presses are ignored
 * until show() sets a new one.
 */
#include "Element/Chat/PopupLoveChance.h"

#include "Element/Chat/ChatPopupAnimation.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"

bool PopupLoveChance::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    addChild(csbNode);
    addBtnDefaultInfo(kBtnTagClose, csbNode, "//btn_01", true);
    addBtnDefaultInfo(kBtnTagLoveChance, csbNode, "//btn_02", true);
    for (BtnTag tag : {kBtnTagClose, kBtnTagLoveChance}) {
        if (engine::Button* button = getButton(tag)) {
            button->setTag(tag);
        }
    }
    return true;
}

void PopupLoveChance::show(bool tutorial, std::function<void(BtnTag)> callback) {
    btnCallback = std::move(callback);
    if (tutorial) {
        if (engine::Button* close = getButton(kBtnTagClose)) {
            close->setEnabled(false);
            close->setOpacity(76);
        }
    }
    ChatPopupAnimation::playIn(this, csbNode, kFile, kScheduleStartAnimation, [this] {
        initBtn();
        for (BtnTag tag : {kBtnTagLoveChance, kBtnTagClose}) {
            registerBtnFuncEnded(tag,
                                 [this](engine::Ref* s, ButtonVani::TouchEventType t) { pushButton(s, t); });
        }
    });
}

void PopupLoveChance::hide(std::function<void()> done) {
    ChatPopupAnimation::playOut(csbNode, kFile, [this, done] {
        if (done) {
            initBtn();
            done();
        }
    });
}

// One choice only: the callable is dropped once it has heard one.
void PopupLoveChance::pushButton(engine::Ref* sender, ButtonVani::TouchEventType) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || !btnCallback) {
        return;
    }
    // Moved to a local first, so the callable may itself call show() with a new one without that
    // being wiped afterwards. The member is cleared by hand, since a moved-from std::function
    // isn't guaranteed to be empty.
    const std::function<void(BtnTag)> callback = std::move(btnCallback);
    btnCallback = nullptr;
    callback(static_cast<BtnTag>(node->getTag()));
}
