#pragma once

#include "engine/Canvas.h"
#include "engine/TextMetrics.h"

#include <vector>

namespace engine {

// Draws laid-out text on a canvas the way the fixed metrics measure it: each visible letter is a solid
// block inside its advance cell, in the text colour. Captures thus show where text is, in which colour,
// without depending on any font installed on the machine.
class TextPainter {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    // Per-letter overrides, indexed like the text's code points (bitmap-font labels hide and colour
    // single letters).
    struct Letter {
        bool visible = true;
        bool hasColor = false;
        Canvas::Color color;
    };

    static HAlign hAlignFromName(const std::string& name);
    static VAlign vAlignFromName(const std::string& name);

    // The box is (0, 0)-(boxWidth, boxHeight) in the canvas' local space, y up; the first line at the top.
    static void paint(Canvas& canvas, const TextMetrics::Layout& layout, const std::u32string& text,
                      float fontSize, float boxWidth, float boxHeight, HAlign h, VAlign v,
                      const Canvas::Color& color, const std::vector<Letter>* letters = nullptr);
};

} // namespace engine
