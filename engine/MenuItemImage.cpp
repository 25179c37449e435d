/*
 * Builds a menu item out of up to three child sprites and keeps the one that fits its state
 * visible. The picture setters go through replace, which swaps the child and then calls showState.
 * The state hooks let MenuItem change its flags first and call showState after that, because
 * showState reads those flags back.
 */
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return createWithSprites(Sprite::create(normal), selected.empty() ? nullptr : Sprite::create(selected),
                             disabled.empty() ? nullptr : Sprite::create(disabled), std::move(callback));
}

MenuItemImage* MenuItemImage::createWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                                                Callback callback) {
    if (!normal) {
        return nullptr;
    }
    auto* item = new (std::nothrow) MenuItemImage();
    if (!item || !item->init()) {
        // Not yet autoreleased here, so a failed item has to be deleted directly.
        delete item;
        return nullptr;
    }
    item->autorelease();
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return item;
}

// The slot is one of the three sprite members, taken by reference. It must hold the new sprite
// before showState runs, which compares the slots; null just empties it.
void MenuItemImage::replace(Sprite*& slot, Sprite* sprite) {
    if (slot == sprite) {
        return;
    }
    if (slot) {
        removeChild(slot, true);
    }
    slot = sprite;
    if (sprite) {
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(0, 0);
        addChild(sprite);
    }
    showState();
}

void MenuItemImage::setNormalImage(Sprite* sprite) {
    replace(normal_, sprite);
    // Clearing the normal picture keeps the last size.
    if (normal_) {
        setContentSize(normal_->getContentSize());
    }
}

void MenuItemImage::setSelectedImage(Sprite* sprite) {
    replace(selected_, sprite);
}

void MenuItemImage::setDisabledImage(Sprite* sprite) {
    replace(disabled_, sprite);
}

// A disabled item without a disabled picture falls back to the normal one, even while it is
// selected.
void MenuItemImage::showState() {
    Sprite* shown = normal_;
    if (!isEnabled() && disabled_) {
        shown = disabled_;
    } else if (isEnabled() && isSelected() && selected_) {
        shown = selected_;
    }
    for (Sprite* sprite : {normal_, selected_, disabled_}) {
        if (sprite) {
            sprite->setVisible(sprite == shown);
        }
    }
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showState();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showState();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showState();
}

} // namespace engine
