#pragma once

#include "engine/Widget.h"

#include <string>

namespace engine {

class EditBoxDelegate;

// A text field. There is no keyboard here: a tap (or beginEditing) opens it, tests type with typeText
// and close it with pressReturn, and the delegate hears began, changed, ended and return in that order.
// The maximum length counts code points; typing past it is cut.
class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    ENGINE_CREATE_FUNC(EditBox)
    // A background picture name may be empty: no background.
    static EditBox* create(const Size& size, const std::string& background = "");
    bool init() override;

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& font, int size) {
        placeholderFont_ = font;
        placeholderFontSize_ = size;
    }
    void setPlaceholderFontColor(const Color3B& color) { placeholderColor_ = color; }
    void setFont(const std::string& font, int size) {
        font_ = font;
        fontSize_ = size;
    }
    void setFontColor(const Color3B& color) { fontColor_ = color; }
    const std::string& getFontName() const { return font_; }
    int getFontSize() const { return fontSize_; }
    const Color3B& getFontColor() const { return fontColor_; }
    const std::string& getPlaceholderFontName() const { return placeholderFont_; }
    int getPlaceholderFontSize() const { return placeholderFontSize_; }
    const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }
    // 0 or less: no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    const std::string& getBackground() const { return background_; }

    // --- what a person does
    void beginEditing();
    bool isEditing() const { return editing_; }
    // Appends to the text (opening the box first); a single-line box drops line breaks.
    void typeText(const std::string& text);
    void deleteBackward();
    // Ends editing: ended, then return.
    void pressReturn();

    void draw(Canvas& canvas, float opacity) const override;
    const char* getTypeName() const override { return "EditBox"; }
    std::string getDumpText() const override { return text_.empty() ? placeholder_ : text_; }

protected:
    EditBox() = default;
    void onTouchPhase(TouchEventType type, Touch* touch) override;

private:
    void changeText(const std::string& text);

    EditBoxDelegate* delegate_ = nullptr;
    std::string text_;
    std::string placeholder_;
    std::string placeholderFont_;
    int placeholderFontSize_ = 20;
    Color3B placeholderColor_{128, 128, 128};
    std::string font_;
    int fontSize_ = 20;
    Color3B fontColor_;
    int maxLength_ = 0;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    InputMode inputMode_ = InputMode::ANY;
    std::string background_;
    bool editing_ = false;
};

} // namespace engine
