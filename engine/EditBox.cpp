/*
 * Holds editable text and draws it, or the placeholder while the text is empty. Typing, deleting
 * and setting text all pass through changeText, which applies the limits and reports real changes
 * to the delegate. Typing and deleting open the box first, so the delegate hears that editing
 * began before it hears of a change.
 */
#include "engine/EditBox.h"

#include "engine/Canvas.h"
#include "engine/EditBoxDelegate.h"
#include "engine/NodeStyle.h"
#include "engine/TextMetrics.h"
#include "engine/TextPainter.h"

namespace engine {

EditBox* EditBox::create(const Size& size, const std::string& background) {
    EditBox* box = EditBox::create();
    if (box) {
        box->setContentSize(size);
        box->background_ = background;
    }
    return box;
}

bool EditBox::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    return true;
}

void EditBox::changeText(const std::string& text) {
    std::u32string points = TextMetrics::decode(text);
    if (inputMode_ == InputMode::SINGLE_LINE) {
        std::u32string kept;
        for (char32_t c : points) {
            if (c != U'\n' && c != U'\r') {
                kept.push_back(c);
            }
        }
        // Breaks go before the length cut, so they use up none of the limit: with a maximum of 3,
        // "a\nbcd" becomes "abc".
        points.swap(kept);
    }
    if (maxLength_ > 0 && points.size() > static_cast<size_t>(maxLength_)) {
        points.resize(static_cast<size_t>(maxLength_));
    }
    const std::string next = TextMetrics::encode(points);
    // Compared after the limits, so typing into a full box changes nothing and makes no delegate
    // call.
    if (next == text_) {
        return;
    }
    text_ = next;
    if (delegate_) {
        delegate_->editBoxTextChanged(this, text_);
    }
}

void EditBox::setText(const std::string& text) {
    // Set by the game: no delegate call, but the same limits.
    EditBoxDelegate* delegate = delegate_;
    // changeText reports only to a non-null delegate, so clearing it for the call keeps the change
    // silent.
    delegate_ = nullptr;
    changeText(text);
    delegate_ = delegate;
}

void EditBox::beginEditing() {
    if (editing_) {
        return;
    }
    editing_ = true;
    if (delegate_) {
        delegate_->editBoxEditingDidBegin(this);
    }
}

void EditBox::typeText(const std::string& text) {
    beginEditing();
    changeText(text_ + text);
}

void EditBox::deleteBackward() {
    beginEditing();
    // Decoding first removes a whole code point rather than one byte of it.
    std::u32string points = TextMetrics::decode(text_);
    if (!points.empty()) {
        points.pop_back();
        changeText(TextMetrics::encode(points));
    }
}

void EditBox::pressReturn() {
    if (!editing_) {
        return;
    }
    // Cleared before the callbacks, so a delegate that asks sees the box closed and may open it
    // again.
    editing_ = false;
    if (delegate_) {
        delegate_->editBoxEditingDidEnd(this);
    }
    // Checked again because the first callback may have cleared the delegate.
    if (delegate_) {
        delegate_->editBoxReturn(this);
    }
}

void EditBox::onTouchPhase(TouchEventType type, Touch*) {
    if (type == TouchEventType::ENDED && isHighlighted()) {
        beginEditing();
    }
}

void EditBox::draw(Canvas& canvas, float opacity) const {
    const bool empty = text_.empty();
    const std::string& shown = empty ? placeholder_ : text_;
    const float size = static_cast<float>(empty ? placeholderFontSize_ : fontSize_);
    const Size& box = getContentSize();
    const TextMetrics::Layout layout = TextMetrics::layout(shown, size, box.width, box.height);
    TextPainter::paint(canvas, layout, TextMetrics::decode(shown), size, box.width, box.height,
                       TextPainter::HAlign::Left, TextPainter::VAlign::Center,
                       NodeStyle::modulate(empty ? placeholderColor_ : fontColor_, getColor(), opacity));
}

} // namespace engine
