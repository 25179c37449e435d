/*
 * Handles the touches of one layout button under a lock that all instances share. setBaseProc()
 * finds the button and routes its touches to pushBtn(). A press records the sender's id in
 * _pushID; an accepted release or cancel runs its handler and then releaseBtn(), which frees the
 * lock at once or after releaseInterval. _ended marks a release already taken, and further ones
 * are ignored until initBtn() clears both values.
 */
#include "Framework/ButtonVani.h"

#include "Framework/SoundManager.h"
#include "engine/ActionPlayer.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Sequence.h"

// 0 means that no button holds the lock; otherwise this is the object id of the pressed one.
unsigned int ButtonVani::_pushID = 0;
bool ButtonVani::_ended = false;

ButtonVani::~ButtonVani() = default;

void ButtonVani::initBtn() {
    _pushID = 0;
    _ended = false;
}

bool ButtonVani::setBaseProc(engine::Node* root, const char* name, const char* actionFileName,
                             const char* pressAction, const char* releaseAction, bool effect, bool checkId) {
    auto* button = root && name ? root->getChildByPath<engine::Button>(name) : nullptr;
    if (!button) {
        return false;
    }
    // The listener captures this without taking a reference, so this object must outlive the
    // button's touches.
    button->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { pushBtn(sender, type); });
    // These become the normal look that unlock() and action() restore. Called on a locked or
    // pressed button, this would save the darkened colour or the shifted position instead.
    savedColor = button->getColor();
    savedPositionY = button->getPositionY();
    rootNode = root;
    buttonName = name;
    actionFile = actionFileName ? actionFileName : "";
    pressActionName = pressAction ? pressAction : "";
    releaseActionName = releaseAction ? releaseAction : "";
    useEffect = effect;
    checkPushId = checkId;
    return true;
}

void ButtonVani::setPushSE(const char* name) {
    pushSE = name ? name : "";
    // The sound manager is fetched only here, which is why pushBtn() tests it before playing.
    if (!soundManager) {
        soundManager = SoundManager::getInstance();
    }
    soundManager->preloadEffect(pushSE.c_str());
}

void ButtonVani::attachCallafunc(TouchEventType type, Callback callback) {
    switch (type) {
    case TouchEventType::BEGAN:
        onBegan = std::move(callback);
        break;
    case TouchEventType::MOVED:
        onMoved = std::move(callback);
        break;
    case TouchEventType::ENDED:
        onEnded = std::move(callback);
        break;
    case TouchEventType::CANCELED:
        onCanceled = std::move(callback);
        break;
    }
}

void ButtonVani::setCallFunc(Callback began, Callback moved, Callback ended, Callback canceled) {
    onBegan = std::move(began);
    onMoved = std::move(moved);
    onEnded = std::move(ended);
    onCanceled = std::move(canceled);
}

engine::Button* ButtonVani::getButton() const {
    if (!rootNode || buttonName.empty()) {
        return nullptr;
    }
    return rootNode->getChildByPath<engine::Button>(buttonName);
}

void ButtonVani::lock(bool dim) {
    engine::Button* button = getButton();
    if (!button) {
        return;
    }
    // Each channel is halved, so 255 becomes 127. Starting from savedColor keeps a second lock()
    // from darkening the button further.
    button->setColor(engine::Color3B(savedColor.r >> 1, savedColor.g >> 1, savedColor.b >> 1));
    button->setEnabled(false);
    if (dim) {
        button->setBright(false);
        button->setTouchEnabled(false);
    }
}

void ButtonVani::unlock() {
    engine::Button* button = getButton();
    if (!button) {
        return;
    }
    // Undoes all that lock() can change, whatever dim was, so that choice needn't be remembered.
    button->setColor(savedColor);
    button->setEnabled(true);
    button->setBright(true);
    button->setTouchEnabled(true);
}

void ButtonVani::pushBtn(engine::Ref* sender, TouchEventType type) {
    // A null sender gives 0, the value of a free lock, so its press holds nothing.
    const unsigned int id = sender ? sender->getObjectId() : 0;
    switch (type) {
    case TouchEventType::BEGAN:
        // Another button is held, or the lock after a release still runs.
        if (checkPushId && _pushID != 0) {
            return;
        }
        // Recorded even when checkPushId is off, so this press still blocks the buttons that do
        // check. With 7 held, a press on such a button 9 returns above, and its release fails the
        // test of 9 against 7.
        _pushID = id;
        action(kPushTypePress);
        if (onBegan) {
            onBegan(sender, type);
        }
        break;
    case TouchEventType::MOVED:
        if (checkPushId && id != _pushID) {
            return;
        }
        if (onMoved) {
            onMoved(sender, type);
        }
        break;
    case TouchEventType::ENDED: {
        // The release look comes before the lock test, so a button whose release is then ignored
        // still gets its normal look back.
        action(kPushTypeRelease);
        if (_ended || (checkPushId && id != _pushID)) {
            return;
        }
        // Set before the handler runs, so a second release arriving meanwhile is ignored.
        _ended = true;
        if (!pushSE.empty() && soundManager) {
            soundManager->playSE(pushSE.c_str(), 1.0f);
        }
        // The handler may drop this button (a screen re-registering its keys): keep it for the release.
        retain();
        if (onEnded) {
            // A copy is called because the handler may replace onEnded, and a std::function must
            // not be destroyed while it runs.
            Callback handler = onEnded;
            handler(sender, type);
        }
        releaseBtn();
        release();
        break;
    }
    case TouchEventType::CANCELED: {
        action(kPushTypeRelease);
        if (_ended || (checkPushId && id != _pushID)) {
            return;
        }
        // Unlike a release, a cancel plays no sound and leaves _ended as it is; _pushID alone
        // holds the lock until releaseBtn() frees it.
        retain();
        if (onCanceled) {
            Callback handler = onCanceled;
            handler(sender, type);
        }
        releaseBtn();
        release();
        break;
    }
    }
}

// useEffect takes precedence: with it on, the action file is not played even if one is set.
void ButtonVani::action(kPushType type) {
    if (useEffect) {
        engine::Button* button = getButton();
        if (!button) {
            return;
        }
        if (type == kPushTypePress) {
            button->setOpacity(127);
            // Counted from the saved position, so repeated presses don't drift: with 200 saved, a
            // press gives 190 and the release 200 again.
            button->setPositionY(savedPositionY - 10);
        } else {
            button->setOpacity(255);
            button->setPositionY(savedPositionY);
        }
        return;
    }
    if (actionFile.empty()) {
        return;
    }
    const std::string& name = type == kPushTypePress ? pressActionName : releaseActionName;
    if (!name.empty()) {
        playFileAction(name);
    }
}

// The lock is shared, so the interval holds back other buttons too. A non-zero interval needs
// rootNode to run the delay.
void ButtonVani::releaseBtn() {
    if (releaseInterval == 0) {
        initBtn();
        return;
    }
    if (!rootNode) {
        return;
    }
    // The delayed call uses only the static initBtn(), so it doesn't need this object to be alive
    // by then.
    rootNode->runAction(engine::Sequence::create(engine::DelayTime::create(releaseInterval),
                                                 engine::CallFunc::create([] { initBtn(); })));
}

void ButtonVani::playFileAction(const std::string& name) {
    engine::ActionPlayer::getInstance()->playActionByName(actionFile, name);
}
