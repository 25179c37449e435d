/*
 * Fills a csb layout with a message and wires its two buttons, keeping the texts as plain members
 * until "show" is played. The setters therefore work at any time between create and "show", which
 * copies the texts into the nodes or removes the popup when they are incomplete. Layout nodes that
 * are not found are skipped.
 */
#include "Framework/KVPopupCommon.h"

#include "engine/Director.h"
#include "engine/Text.h"

#include <new>

KVPopupCommon* KVPopupCommon::create(kBtnCount count, bool showTitle) {
    KVPopupCommon* popup = new (std::nothrow) KVPopupCommon();
    if (!popup || !popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    if (popup->titleText) {
        popup->titleText->setVisible(showTitle);
    }
    popup->btnCount = count;
    // The close button moves to the place of a single button, while OK is only hidden and stays in
    // the layout.
    if (count == kBtnCountOne) {
        if (popup->btnCancel) {
            popup->btnCancel->setPositionX(320);
        }
        if (popup->btnOk) {
            popup->btnOk->setVisible(false);
        }
    }
    return popup;
}

KVPopupCommon* KVPopupCommon::create(const std::string& description, kBtnCount count, bool showTitle) {
    KVPopupCommon* popup = create(count, showTitle);
    if (popup) {
        popup->descText = description;
    }
    return popup;
}

bool KVPopupCommon::init() {
    if (!PopupCsb::init()) {
        return false;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setPosition(window.width / 2, window.height / 2);
    popupNode = csb->getChildByName("popup");
    if (popupNode) {
        titleText = popupNode->getChildByName<engine::Text>("text_title");
        btnOk = popupNode->getChildByName("btn_ok");
        btnCancel = popupNode->getChildByName("btn_cancel");
    }
    return true;
}

void KVPopupCommon::initPreparedBtnName() {
    mainActionBtnName = "btn_ok";
    closeBtnName = "btn_cancel";
}

void KVPopupCommon::addBtnEventListener() {
    mainActionCB = [this] {
        if (onTapOkCB) {
            // The copy keeps the callable alive while it runs, even if it sets another one or
            // removes the popup. Nothing here closes the popup afterwards; that is left to the
            // callable.
            const std::function<void()> callback = onTapOkCB;
            callback();
        }
    };
    closeCB = [this] { close(); };
}

bool KVPopupCommon::updatePopupInfo() {
    if (descText.empty() || (btnCount == kBtnCountTwo && !onTapOkCB)) {
        return false;
    }
    if (titleText) {
        titleText->setString(title);
    }
    if (popupNode) {
        if (auto* description = popupNode->getChildByName<engine::Text>("text_description")) {
            description->setString(descText);
        }
    }
    if (btnCancel) {
        if (auto* text = btnCancel->getChildByName<engine::Text>("text_cancel")) {
            text->setString(btnCloseText);
        }
    }
    if (btnOk) {
        if (auto* text = btnOk->getChildByName<engine::Text>("text_ok")) {
            text->setString(btnOkText);
        }
    }
    return true;
}

void KVPopupCommon::playAnimation(const std::string& name, bool loop, std::function<void()> onEnd) {
    // Returns at once, since the removal may destroy the popup; onEnd is dropped without being
    // called.
    if (name == "show" && !updatePopupInfo()) {
        removeFromParent();
        return;
    }
    PopupCsb::playAnimation(name, loop, std::move(onEnd));
}

void KVPopupCommon::close() {
    // The removal waits for the end of the animation, so the popup stays in the scene while it
    // hides.
    playAnimation("hide", false, [this] { removeFromParent(); });
}
