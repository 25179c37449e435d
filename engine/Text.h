/*
 * Declares a widget that hands text calls to a single label, mostly inline. init creates that
 * label, so the accessors, which use label_ without a check, are only for widgets whose init
 * succeeded. The setters for string, font size and text area also refit the content size, while
 * the inline ones touch the label alone.
 */
#pragma once

#include "engine/Label.h"
#include "engine/Widget.h"

#include <string>

namespace engine {

// A text widget: a label it draws itself (not a child), so its content size is always the laid-out
// text's. The text area follows the label's rules.
class Text : public Widget {
public:
    ENGINE_CREATE_FUNC(Text)
    ~Text() override;
    bool init() override;
    static Text* create(const std::string& text, const std::string& font, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    int getStringLength() const { return label_->getStringLength(); }
    // A ".ttf" name is a TTF file, anything else a system font.
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return label_->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    // Reaches only the label; setColor below sets the widget's own colour as well.
    void setTextColor(const Color3B& color) { label_->setTextColor(color); }
    const Color3B& getTextColor() const { return label_->getTextColor(); }
    void setTextHorizontalAlignment(Label::HAlign h) { label_->setHorizontalAlignment(h); }
    void setTextVerticalAlignment(Label::VAlign v) { label_->setVerticalAlignment(v); }
    Label::HAlign getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    Label::VAlign getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }
    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const { return label_->getDimensions(); }
    void enableOutline(const Color3B& color, int size) { label_->enableOutline(color, size); }
    void disableEffect() { label_->disableOutline(); }

    // The widget keeps its reference, so callers must not release this one. Copying from another
    // Text swaps in a new label, so a stored pointer can go stale.
    Label* getVirtualRenderer() const { return label_; }
    Size getVirtualRendererSize() const { return label_->getContentSize(); }

    void setColor(const Color3B& color) override;
    void draw(Canvas& canvas, float opacity) const override;
    const char* getTypeName() const override { return "Text"; }
    std::string getDumpText() const override { return getString(); }

protected:
    Text() = default;
    // Gives a Text without content; the text and its style come from copySpecialProperties.
    Widget* createCloneInstance() const override { return Text::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void fit();
    // Null until init, then one retained reference that the destructor releases.
    Label* label_ = nullptr;
};

} // namespace engine
