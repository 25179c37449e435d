/*
 * Runs the name popup: it swaps a label in the layout for an edit box, checks what the player
 * enters and reports button presses through a callback. The decide button is switched off when
 * editing begins and on again only when editBoxReturn() accepts the name. The popup doesn't close
 * itself on a press; the owner reads getChangedName() and calls hide(). init() must have succeeded
 * before show() is used.
 */
#include "Element/Setting/PopupNameChange.h"

#include "Data/WordData.h"
#include "Element/Chat/ChatPopupAnimation.h"
#include "Framework/CommonNativeBridge.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/LayoutLoader.h"
#include "engine/Text.h"
#include "engine/Widget.h"

#include <algorithm>

namespace {

// Word id of the message shown when a blocked name is entered.
constexpr int kBlockedNameWord = 23;

} // namespace

bool PopupNameChange::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    csbNode->setVisible(false);
    addChild(csbNode);
    // The mask takes touches so that they don't reach what lies behind the popup. It is optional,
    // while the group below is required.
    if (auto* mask = csbNode->getChildByPath<engine::Widget>("//mask")) {
        mask->setTouchEnabled(true);
    }
    engine::Node* group = csbNode->getChildByPath("popup/group");
    if (!group) {
        return false;
    }
    const struct {
        Btn key;
        const char* name;
    } buttons[] = {{kBtnCancel, "//btn_01"}, {kBtnDecide, "//btn_02"}, {kBtnName, "//btn_name"}};
    for (const auto& entry : buttons) {
        addBtnDefaultInfo(entry.key, group, entry.name, true);
        if (engine::Button* button = getButton(entry.key)) {
            // The key doubles as the tag, which is how pushButton() tells the buttons apart.
            button->setTag(entry.key);
        }
    }
    // Both this and initEditBox() look up buttons by key, so they must come after the loop.
    setDecideBtnActive(false);
    initEditBox();
    blockedNameMessage = WordData::getInstance()->getWord(static_cast<WordData::kWord>(kBlockedNameWord));
    return true;
}

// Puts an edit box in place of the label, borrowing its font. If the field or the box is
// unavailable, editBox stays null and the popup still opens.
void PopupNameChange::initEditBox() {
    engine::Button* field = getButton(kBtnName);
    if (!field) {
        return;
    }
    // The field itself takes the taps; the button under it is only its frame.
    field->setTouchEnabled(false);
    auto* text = field->getChildByPath<engine::Text>("//btn_text_01");
    const engine::Size size = field->getContentSize();
    // Leaves a margin of 10 on each side: a 300 by 60 field gets a 280 by 40 box.
    engine::EditBox* box = engine::EditBox::create(engine::Size(size.width - 20, size.height - 20), "");
    if (!box) {
        return;
    }
    box->setName(kEditBoxName);
    // Anchored at the middle of its left edge, so x = 10 is the left margin and half the height
    // centres it vertically.
    box->setAnchorPoint(engine::Vec2(0, 0.5f));
    box->setPosition(engine::Vec2(10, size.height * 0.5f));
    if (text) {
        const int fontSize = static_cast<int>(text->getFontSize());
        box->setPlaceholderFont(text->getFontName(), fontSize);
        box->setFont(text->getFontName(), fontSize);
    }
    box->setPlaceholderFontColor(engine::Color3B(198, 214, 219));
    box->setFontColor(engine::Color3B(83, 127, 141));
    box->setMaxLength(kMaxLength);
    box->setText("");
    box->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
    box->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    box->setDelegate(this);
    // Worked out before the label is removed, because afterwards it has no parent.
    engine::Node* parent = text && text->getParent() ? text->getParent() : field;
    parent->addChild(box);
    if (text) {
        text->removeFromParent();
    }
    setEditBox(box);
}

// The current name is shown as a placeholder and kept as the fallback result, while the entered
// name starts out empty.
void PopupNameChange::show(const std::string& currentName, const std::vector<std::string>& blocked) {
    if (editBox) {
        editBox->setPlaceHolder(currentName);
    }
    startName = currentName;
    enteredName.clear();
    blockedNames = blocked;
    // Cancel and decide get their handlers after the entrance has finished. The name button gets
    // none, as it only frames the field.
    ChatPopupAnimation::playIn(this, csbNode, kFile, kScheduleStartAnimation, [this] {
        initBtn();
        for (int key : {kBtnCancel, kBtnDecide}) {
            registerBtnFuncEnded(key,
                                 [this](engine::Ref* s, ButtonVani::TouchEventType t) { pushButton(s, t); });
        }
    });
}

// Turns the sender's tag back into a Btn. Presses are ignored while no callback is set.
void PopupNameChange::pushButton(engine::Ref* sender, ButtonVani::TouchEventType) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button && callback) {
        callback(static_cast<Btn>(button->getTag()));
    }
}

void PopupNameChange::hide(std::function<void()> onHidden) {
    // The field disappears at once, before the rest of the popup animates out.
    if (editBox) {
        editBox->setVisible(false);
    }
    ChatPopupAnimation::playOut(csbNode, kFile, std::move(onHidden));
}

// The text being typed hasn't been checked yet, so it can't be confirmed until the field returns
// it.
void PopupNameChange::editBoxEditingDidBegin(engine::EditBox*) {
    setDecideBtnActive(false);
}

void PopupNameChange::editBoxReturn(engine::EditBox* box) {
    enteredName = box->getText();
    if (enteredName.empty()) {
        setDecideBtnActive(false);
        return;
    }
    // An exact comparison: a name that differs only in case or spacing doesn't match.
    if (std::find(blockedNames.begin(), blockedNames.end(), enteredName) != blockedNames.end()) {
        // Clears both the field and the stored name. Decide stays off because it was disabled when
        // editing began.
        box->setText("");
        enteredName.clear();
        NativeExt::CommonNativeBridge::showMsgBox(blockedNameMessage.c_str(), nullptr);
        return;
    }
    setDecideBtnActive(true);
}

// Sets the opacity along with the state, 76 of 255 when inactive, so the button looks as usable as
// it is.
void PopupNameChange::setDecideBtnActive(bool active) {
    if (engine::Button* decide = getButton(kBtnDecide)) {
        decide->setEnabled(active);
        decide->setOpacity(active ? 255 : kInactiveOpacity);
    }
}

// A blocked entry also leads back to the starting name, since editBoxReturn() empties enteredName.
std::string PopupNameChange::getChangedName() const {
    return enteredName.empty() ? startName : enteredName;
}
