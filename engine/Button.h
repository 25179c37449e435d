#pragma once

#include "engine/Widget.h"

#include <memory>
#include <string>

namespace engine {

class Label;

// A widget showing one of three pictures: normal, pressed while highlighted, disabled while dark (the
// normal picture shaded when there is no disabled one). With nine-slice scaling off, its size is the
// normal picture's size; on, it keeps the size it is given. The title is a child text node in its centre.
class Button : public Widget {
public:
    enum class State { NORMAL, PRESSED, DISABLED };

    ENGINE_CREATE_FUNC(Button)
    ~Button() override;
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return normalName_; }
    const std::string& getPressedFile() const { return pressedName_; }
    const std::string& getDisabledFile() const { return disabledName_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setContentSize(const Size& size) override;

    // Makes the title node on first use.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& font);
    std::string getTitleFontName() const;
    // Null until a title is set.
    Label* getTitleRenderer() const { return title_; }

    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    bool isPressedActionEnabled() const { return pressedAction_; }

    // Which picture shows now.
    State getState() const;

    void draw(Canvas& canvas, float opacity) const override;
    const char* getTypeName() const override { return "Button"; }
    std::string getDumpText() const override { return getTitleText(); }

protected:
    Button() = default;
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* model) override;
    bool isProtectedChild(const Node* child) const override;

private:
    Label* ensureTitle();
    void fitSize();

    std::shared_ptr<SpriteFrame> normal_, pressed_, disabled_;
    std::string normalName_, pressedName_, disabledName_;
    bool scale9_ = false;
    bool pressedAction_ = false;
    Size customSize_;
    Label* title_ = nullptr; // a child, also held here so removing children can't leave it dangling
};

} // namespace engine
