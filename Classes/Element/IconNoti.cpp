/*
 * Loads one of two badge layouts by type and writes a count or a mark into its text node. create
 * returns an icon only after build has found that text, so the setters use csbNode and textDegital
 * without null checks. The setters share the one text, so the last call decides what is displayed.
 */
#include "Element/IconNoti.h"

#include "engine/LayoutLoader.h"
#include "engine/Text.h"

#include <new>

IconNoti::IconNoti(Type t) : type(t) {}

IconNoti* IconNoti::create(Type type) {
    auto* icon = new (std::nothrow) IconNoti(type);
    if (!icon) {
        return nullptr;
    }
    if (!icon->build()) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

bool IconNoti::build() {
    if (!Node::init()) {
        return false;
    }
    csbFile = type == kTypeNoti02 ? "csb/lirra/UI/res/noti_02.csb" : "csb/lirra/UI/res/noti.csb";
    csbNode = engine::LayoutLoader::createNode(csbFile);
    if (!csbNode) {
        return false;
    }
    addChild(csbNode);
    textDegital = csbNode->getChildByPath<engine::Text>(type == kTypeNoti02 ? "text" : "icon_noti/text");
    if (!textDegital) {
        return false;
    }
    // Keeps the layout's own x as the base, so repeated shifts in setNumber don't add up.
    textPositionX = textDegital->getPositionX();
    return true;
}

void IconNoti::setText(const std::string& text) {
    textDegital->setString(text);
}

void IconNoti::setNumber(int n) {
    // 0 and negative counts hide the badge, though their text is still written.
    csbNode->setVisible(n >= 1);
    const std::string text = std::to_string(n);
    setText(text);
    // These digits are narrow in the badge font and look off centre.
    const bool narrow = text.find('1') != std::string::npos || text.find('4') != std::string::npos;
    // 14 contains a 1 and moves 2 units left; 23 goes back to the base x.
    textDegital->setPositionX(narrow ? textPositionX - 2 : textPositionX);
}

void IconNoti::setPR(bool show) {
    csbNode->setVisible(show);
    setText("PR");
}

void IconNoti::setNew(bool show) {
    csbNode->setVisible(show);
    setText(type == kTypeNoti02 ? "NEW" : "N");
}

void IconNoti::setExclamation(bool show) {
    setText("!");
    csbNode->setVisible(show);
}

void IconNoti::setWaitForAnswer(bool wait) {
    if (!wait) {
        return;
    }
    setNumber(1);
    // 76 of 255 is about 30 % opacity. Passing false returns earlier and leaves the badge as it
    // was.
    csbNode->setOpacity(76);
    csbNode->setVisible(true);
}

void IconNoti::playAnimation(int n) {
    setNumber(n);
    csbNode->stopAllActions();
}
