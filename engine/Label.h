#pragma once

#include "engine/Node.h"
#include "engine/TextMetrics.h"
#include "engine/TextPainter.h"

#include <string>
#include <vector>

namespace engine {

class Sprite;

// Text on the stage in a system font (by name, "HiraKakuProN-W3"), a TTF file or a bitmap font (".fnt").
// No font is read: the text is laid out with the fixed metrics, and the content size is the laid-out text
// at once after every change. A text area of (0, 0) grows with the text, (w, 0) wraps at w and grows in
// height, (w, h) is a fixed box that wraps or cuts.
//
// Letters are addressable by code-point index (the typewriter reveal hides them all, then shows and
// colours them one by one); spaces and line breaks have no letter. Letters are remade by each new text or
// text area.
class Label : public Node {
public:
    enum class FontKind { System, TrueType, Bitmap };
    using HAlign = TextPainter::HAlign;
    using VAlign = TextPainter::VAlign;

    ENGINE_CREATE_FUNC(Label)
    ~Label() override;

    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(), HAlign h = HAlign::Left,
                                       VAlign v = VAlign::Top);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), HAlign h = HAlign::Left,
                                VAlign v = VAlign::Top);
    // A bitmap font has its own size; kBitmapFontSize unless set. maxLineWidth 0 never wraps.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   HAlign h = HAlign::Left, float maxLineWidth = 0);
    static constexpr float kBitmapFontSize = 20.0f;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Code points of the text.
    int getStringLength() const { return static_cast<int>(codePoints_.size()); }

    void setSystemFontName(const std::string& font);
    void setSystemFontSize(float size);
    void setTTFFont(const std::string& fontFile, float size);
    void setBMFontFilePath(const std::string& fntFile);
    void setBMFontSize(float size);
    FontKind getFontKind() const { return kind_; }
    const std::string& getFontName() const { return font_; }
    float getFontSize() const { return fontSize_; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return Size(areaWidth_, areaHeight_); }
    void setWidth(float width) { setDimensions(width, areaHeight_); }
    void setHeight(float height) { setDimensions(areaWidth_, height); }
    void setMaxLineWidth(float width) { setDimensions(width, areaHeight_); }

    void setAlignment(HAlign h) { hAlign_ = h; }
    void setAlignment(HAlign h, VAlign v) {
        hAlign_ = h;
        vAlign_ = v;
    }
    void setHorizontalAlignment(HAlign h) { hAlign_ = h; }
    void setVerticalAlignment(VAlign v) { vAlign_ = v; }
    HAlign getHorizontalAlignment() const { return hAlign_; }
    VAlign getVerticalAlignment() const { return vAlign_; }

    // The text's own colour; the node colour tints it further.
    void setTextColor(const Color3B& color) { textColor_ = color; }
    const Color3B& getTextColor() const { return textColor_; }
    void enableOutline(const Color3B& color, int size) {
        outlineColor_ = color;
        outlineSize_ = size;
    }
    void disableOutline() { outlineSize_ = 0; }
    int getOutlineSize() const { return outlineSize_; }
    const Color3B& getOutlineColor() const { return outlineColor_; }

    const TextMetrics::Layout& getTextLayout() const { return layout_; }
    int getLineCount() const { return static_cast<int>(layout_.lines.size()); }
    // True when a fixed box cut some of the text.
    bool isCut() const { return layout_.cut; }

    // The letter at a code-point index: hide, show or colour it. Null for a space, a line break or an
    // index outside the text.
    Sprite* getLetter(int index);

    // A new label with the same text, font, area, colours and node properties (no children).
    Label* clone() const;

    void draw(Canvas& canvas, float opacity) const override;
    const char* getTypeName() const override { return "Label"; }
    std::string getDumpText() const override { return text_; }

protected:
    Label() = default;

private:
    void relayout();
    void dropLetters();

    FontKind kind_ = FontKind::System;
    std::string text_;
    std::u32string codePoints_;
    std::string font_;
    float fontSize_ = 20;
    float areaWidth_ = 0;
    float areaHeight_ = 0;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    Color3B textColor_;
    Color3B outlineColor_ = Color3B::black();
    int outlineSize_ = 0;
    TextMetrics::Layout layout_;
    std::vector<Sprite*> letters_; // made on first use; null for blanks
};

} // namespace engine
