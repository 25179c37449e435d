/*
 * Lays out text, paints it and hands out one sprite per visible character as a handle for hiding
 * or colouring it. Changes of text, size or area go through relayout, which rebuilds the layout,
 * sets the content size and drops the letters. getLetter then builds the whole set again on
 * demand, and draw reads those sprites as overrides for the painter instead of drawing them. Font
 * kind and name are only stored; layout and painting use the size alone.
 */
#include "engine/Label.h"

#include "engine/Canvas.h"
#include "engine/NodeStyle.h"
#include "engine/Sprite.h"

namespace engine {

Label::~Label() {
    // Gives back the references that getLetter took with retain.
    dropLetters();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, HAlign h, VAlign v) {
    Label* label = Label::create();
    if (!label) {
        return nullptr;
    }
    label->kind_ = FontKind::System;
    label->font_ = font;
    label->fontSize_ = fontSize;
    label->areaWidth_ = dimensions.width;
    label->areaHeight_ = dimensions.height;
    label->hAlign_ = h;
    label->vAlign_ = v;
    // Comes last, so that the one layout it triggers already sees the size and area.
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, HAlign h, VAlign v) {
    Label* label = createWithSystemFont(text, fontFile, fontSize, dimensions, h, v);
    if (label) {
        // Changing the kind afterwards needs no new layout, since relayout doesn't read it.
        label->kind_ = FontKind::TrueType;
    }
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, HAlign h,
                               float maxLineWidth) {
    Label* label = createWithSystemFont(text, fntFile, kBitmapFontSize, Size(maxLineWidth, 0), h);
    if (label) {
        label->kind_ = FontKind::Bitmap;
    }
    return label;
}

void Label::setString(const std::string& text) {
    text_ = text;
    // Decoded along with the text: letter indices and the line ranges of the layout count code
    // points, not bytes.
    codePoints_ = TextMetrics::decode(text);
    relayout();
}

void Label::setSystemFontName(const std::string& font) {
    kind_ = FontKind::System;
    font_ = font;
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void Label::setTTFFont(const std::string& fontFile, float size) {
    kind_ = FontKind::TrueType;
    font_ = fontFile;
    fontSize_ = size;
    relayout();
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    kind_ = FontKind::Bitmap;
    font_ = fntFile;
}

void Label::setBMFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    areaWidth_ = width;
    areaHeight_ = height;
    relayout();
}

void Label::relayout() {
    layout_ = TextMetrics::layout(text_, fontSize_, areaWidth_, areaHeight_);
    setContentSize(Size(layout_.width, layout_.height));
    // Letters sit in the cells of one layout; a new layout makes new ones.
    dropLetters();
}

void Label::dropLetters() {
    for (Sprite* letter : letters_) {
        if (letter) {
            letter->release();
        }
    }
    letters_.clear();
}

Sprite* Label::getLetter(int index) {
    if (index < 0 || index >= getStringLength()) {
        return nullptr;
    }
    // The range check above proves there is at least one code point, so the vector is non-empty
    // after assign even for all-blank text, and the build runs once per layout.
    if (letters_.empty()) {
        letters_.assign(codePoints_.size(), nullptr);
        const float lh = TextMetrics::lineHeight(fontSize_);
        for (size_t row = 0; row < layout_.lines.size(); ++row) {
            const auto& line = layout_.lines[row];
            float x = 0;
            for (size_t k = 0; k < line.count && line.first + k < codePoints_.size(); ++k) {
                const char32_t c = codePoints_[line.first + k];
                const float advance = TextMetrics::advance(c, fontSize_);
                if (c != U' ' && c != 0x3000 && advance > 0) {
                    Sprite* letter = Sprite::create();
                    // This reference belongs to letters_ until dropLetters releases it.
                    letter->retain();
                    letter->setAnchorPoint(Vec2(0.5f, 0.5f));
                    letter->setContentSize(Size(advance, lh));
                    // Positions are letter centres with y counted up from the bottom. With a line
                    // height of 24 and two rows (height 48), row 0 sits at 36 and row 1 at 12;
                    // advances of 20 and 10 give x centres of 10 and 25.
                    letter->setPosition(x + advance / 2,
                                        layout_.height - lh * static_cast<float>(row) - lh / 2);
                    letters_[line.first + k] = letter;
                }
                // Blanks move the pen too, though they get no sprite.
                x += advance;
            }
        }
    }
    return letters_[static_cast<size_t>(index)];
}

Label* Label::clone() const {
    Label* copy = Label::create();
    if (!copy) {
        return nullptr;
    }
    NodeStyle::copy(*this, *copy);
    copy->kind_ = kind_;
    copy->font_ = font_;
    copy->fontSize_ = fontSize_;
    copy->areaWidth_ = areaWidth_;
    copy->areaHeight_ = areaHeight_;
    copy->hAlign_ = hAlign_;
    copy->vAlign_ = vAlign_;
    copy->textColor_ = textColor_;
    copy->outlineColor_ = outlineColor_;
    copy->outlineSize_ = outlineSize_;
    // Runs after the size and area are copied because it lays out with them. Changes made to
    // single letters stay with the original.
    copy->setString(text_);
    return copy;
}

void Label::draw(Canvas& canvas, float opacity) const {
    const Canvas::Color color = NodeStyle::modulate(textColor_, getColor(), opacity);
    std::vector<TextPainter::Letter> overrides;
    if (!letters_.empty()) {
        overrides.resize(letters_.size());
        for (size_t i = 0; i < letters_.size(); ++i) {
            if (const Sprite* letter = letters_[i]) {
                overrides[i].visible = letter->isVisible();
                overrides[i].hasColor = true;
                Canvas::Color c = NodeStyle::modulate(letter->getColor(), Color3B(255, 255, 255),
                                                      opacity * letter->getOpacity() / 255.0f);
                // The letter's colour is tinted by the label's. Opacity already went into the
                // modulate call, so multiplying alpha here would apply it twice.
                c.r *= color.r;
                c.g *= color.g;
                c.b *= color.b;
                overrides[i].color = c;
            }
        }
    }
    const Size& size = getContentSize();
    TextPainter::paint(canvas, layout_, codePoints_, fontSize_, size.width, size.height, hAlign_, vAlign_,
                       color, overrides.empty() ? nullptr : &overrides);
}

} // namespace engine
