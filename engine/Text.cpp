/*
 * Passes text settings on to one held label. fit copies the label's laid-out size to the widget,
 * so the setters for the string, font size and area call it last.
 */
#include "engine/Text.h"

namespace engine {

Text::~Text() {
    if (label_) {
        label_->release();
    }
}

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    label_ = Label::create();
    if (!label_) {
        return false;
    }
    // Keeps the label alive until the destructor or copySpecialProperties gives this reference
    // back.
    label_->retain();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Text* Text::create(const std::string& text, const std::string& font, float fontSize) {
    Text* widget = Text::create();
    if (widget) {
        widget->setFontName(font);
        widget->setFontSize(fontSize);
        widget->setString(text);
    }
    return widget;
}

void Text::fit() {
    setContentSize(label_->getContentSize());
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    fit();
}

void Text::setFontName(const std::string& font) {
    // The length test keeps the start position from wrapping below zero. "a.ttf" is a file, a bare
    // ".ttf" a system font.
    if (font.size() > 4 && font.compare(font.size() - 4, 4, ".ttf") == 0) {
        label_->setTTFFont(font, label_->getFontSize());
    } else {
        label_->setSystemFontName(font);
    }
}

void Text::setFontSize(float size) {
    label_->setSystemFontSize(size);
    fit();
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    fit();
}

void Text::setColor(const Color3B& color) {
    Widget::setColor(color);
    // draw uses the label alone, so the colour has to reach it too.
    label_->setColor(color);
}

void Text::draw(Canvas& canvas, float opacity) const {
    label_->draw(canvas, opacity);
}

void Text::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    if (auto* text = dynamic_cast<const Text*>(model)) {
        Label* copy = text->label_->clone();
        // The widget takes its reference to the clone and drops the one to the old label, so it
        // still holds exactly one.
        copy->retain();
        label_->release();
        label_ = copy;
        label_->setColor(getColor());
        fit();
    }
}

} // namespace engine
