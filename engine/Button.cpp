/*
 * Chooses a picture by widget state at draw time and keeps the widget's size and title position in
 * step with the normal picture. Loading stores a shared picture beside its name; whatever can
 * change the size (normal picture, scale9 flag, given size) ends in fitSize, which also centres
 * the title. Title setters go through ensureTitle, which makes the label when first needed, while
 * the getters answer with defaults and make nothing.
 */
#include "engine/Button.h"

#include "engine/Canvas.h"
#include "engine/Label.h"

namespace engine {

namespace {
constexpr float kDarkShade = 0.5f;
constexpr const char* kDefaultTitleFont = "HiraKakuProN-W3";
} // namespace

// Gives back the reference ensureTitle took, which is separate from the one held for a child.
Button::~Button() {
    if (title_) {
        title_->release();
    }
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = Button::create();
    if (button) {
        button->loadTextures(normal, pressed, disabled, type);
    }
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

// Of the three loaders only this one refits, because the size never depends on the pressed or
// disabled picture.
void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_ = loadPicture(name, type);
    normalName_ = name;
    fitSize();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_ = loadPicture(name, type);
    pressedName_ = name;
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_ = loadPicture(name, type);
    disabledName_ = name;
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    fitSize();
}

// The given size is remembered even while the normal picture decides the real one, so turning
// scale9 on later brings it into effect.
void Button::setContentSize(const Size& size) {
    customSize_ = size;
    fitSize();
}

// Calls the base setContentSize, since this class's own would overwrite customSize_ with the
// picture's size and call back here without end. With scale9 off, an 80x40 normal picture gives
// size 80x40 and a title at (40, 20); with no normal picture customSize_ is used.
void Button::fitSize() {
    const Size size = !scale9_ && normal_ ? Size(normal_->getWidth(), normal_->getHeight()) : customSize_;
    Widget::setContentSize(size);
    if (title_) {
        title_->setPosition(size.width / 2, size.height / 2);
    }
}

Label* Button::ensureTitle() {
    if (!title_) {
        title_ = Label::createWithSystemFont("", kDefaultTitleFont, 20, Size(), Label::HAlign::Center,
                                             Label::VAlign::Center);
        title_->setAnchorPoint(Vec2(0.5f, 0.5f));
        title_->retain();
        addChild(title_, 1);
        fitSize();
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    ensureTitle()->setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle()->setTextColor(color);
}

Color3B Button::getTitleColor() const {
    return title_ ? title_->getTextColor() : Color3B::white();
}

void Button::setTitleFontSize(float size) {
    ensureTitle()->setSystemFontSize(size);
}

float Button::getTitleFontSize() const {
    return title_ ? title_->getFontSize() : 20;
}

void Button::setTitleFontName(const std::string& font) {
    Label* title = ensureTitle();
    // The match is case-sensitive, and a bare four-character .ttf counts as a system font.
    if (font.size() > 4 && font.compare(font.size() - 4, 4, ".ttf") == 0) {
        title->setTTFFont(font, title->getFontSize());
    } else {
        title->setSystemFontName(font);
    }
}

std::string Button::getTitleFontName() const {
    return title_ ? title_->getFontName() : std::string(kDefaultTitleFont);
}

// Dark wins over highlighted: a widget that is both counts as disabled.
Button::State Button::getState() const {
    if (!isBright()) {
        return State::DISABLED;
    }
    return isHighlighted() ? State::PRESSED : State::NORMAL;
}

void Button::draw(Canvas& canvas, float opacity) const {
    switch (getState()) {
    case State::DISABLED:
        if (disabled_) {
            drawPicture(canvas, *disabled_, opacity);
        } else if (normal_) {
            drawPicture(canvas, *normal_, opacity, kDarkShade);
        }
        return;
    case State::PRESSED:
        if (pressed_ || normal_) {
            drawPicture(canvas, pressed_ ? *pressed_ : *normal_, opacity);
        }
        return;
    case State::NORMAL:
        if (normal_) {
            drawPicture(canvas, *normal_, opacity);
        }
        return;
    }
}

// Pictures are shared with the model, not loaded again. The title is rebuilt through the setters
// so that this button has its own label.
void Button::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    auto* button = dynamic_cast<const Button*>(model);
    if (!button) {
        return;
    }
    normal_ = button->normal_;
    pressed_ = button->pressed_;
    disabled_ = button->disabled_;
    normalName_ = button->normalName_;
    pressedName_ = button->pressedName_;
    disabledName_ = button->disabledName_;
    scale9_ = button->scale9_;
    pressedAction_ = button->pressedAction_;
    customSize_ = button->customSize_;
    if (button->title_) {
        setTitleText(button->getTitleText());
        setTitleColor(button->getTitleColor());
        // The size goes before the name because a .ttf font is applied with the label's current
        // size.
        setTitleFontSize(button->getTitleFontSize());
        setTitleFontName(button->getTitleFontName());
    }
    fitSize();
}

bool Button::isProtectedChild(const Node* child) const {
    return child == title_;
}

} // namespace engine
