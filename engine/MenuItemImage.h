#pragma once

#include "engine/MenuItem.h"

#include <string>

namespace engine {

class Sprite;

// A menu item of pictures: normal, selected while pressed, disabled. Each is a child sprite; the item is
// as large as the normal one. Sprites may also be given directly (a picture decoded from memory).
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    // Null when normal is null.
    static MenuItemImage* createWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                                            Callback callback);

    void setNormalImage(Sprite* sprite);
    void setSelectedImage(Sprite* sprite);
    void setDisabledImage(Sprite* sprite);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }
    Sprite* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    const char* getTypeName() const override { return "MenuItemImage"; }

private:
    MenuItemImage() = default;
    void replace(Sprite*& slot, Sprite* sprite);
    void showState();

    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;
};

} // namespace engine
