/*
 * Walks a layout line by line and fills one block per visible letter. The text must be the decoded
 * string the layout was made from, because lines refer to it by code point index, and fontSize
 * must match too, or the advances no longer add up to the line widths used for alignment.
 */
#include "engine/TextPainter.h"

namespace engine {

TextPainter::HAlign TextPainter::hAlignFromName(const std::string& name) {
    // An unknown name falls back to Left, and to Top in the function below.
    return name == "center" ? HAlign::Center : name == "right" ? HAlign::Right : HAlign::Left;
}

TextPainter::VAlign TextPainter::vAlignFromName(const std::string& name) {
    return name == "center" ? VAlign::Center : name == "bottom" ? VAlign::Bottom : VAlign::Top;
}

void TextPainter::paint(Canvas& canvas, const TextMetrics::Layout& layout, const std::u32string& text,
                        float fontSize, float boxWidth, float boxHeight, HAlign h, VAlign v,
                        const Canvas::Color& color, const std::vector<Letter>* letters) {
    const float lh = TextMetrics::lineHeight(fontSize);
    const float textHeight = lh * static_cast<float>(layout.lines.size());
    // This is the top edge of the first line, with y up. For a box 100 high and 24 of text it is
    // 100, 62 or 24.
    const float top = v == VAlign::Top      ? boxHeight
                      : v == VAlign::Center ? boxHeight - (boxHeight - textHeight) / 2
                                            : textHeight;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const auto& line = layout.lines[i];
        const float lineTop = top - lh * static_cast<float>(i);
        float x = h == HAlign::Left     ? 0
                  : h == HAlign::Center ? (boxWidth - line.width) / 2
                                        : boxWidth - line.width;
        for (size_t k = 0; k < line.count; ++k) {
            const size_t index = line.first + k;
            if (index >= text.size()) {
                break;
            }
            const char32_t c = text[index];
            const float advance = TextMetrics::advance(c, fontSize);
            const bool blank = c == U' ' || c == 0x3000 || advance == 0;
            // Letters past the end of the list have no override and are drawn in the common
            // colour.
            const Letter* letter = letters && index < letters->size() ? &(*letters)[index] : nullptr;
            if (!blank && (!letter || letter->visible)) {
                // A block with a margin, so neighbouring letters stay apart on a capture.
                canvas.fillRect(x + advance * 0.1f, lineTop - lh * 0.85f, advance * 0.8f, lh * 0.7f,
                                letter && letter->hasColor ? letter->color : color);
            }
            // Blank and hidden letters advance too, so hiding one doesn't move the rest.
            x += advance;
        }
    }
}

} // namespace engine
