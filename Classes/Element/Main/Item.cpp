/*
 * Builds an item from its entity's picture and turns the start of a touch on it into a call of
 * tapCallback. create joins the folder and the image name, and initialize loads the picture and
 * lays a touch area of the same size over it.
 */
#include "Element/Main/Item.h"

#include "Framework/SoundManager.h"
#include "engine/Sprite.h"

#include <new>

Item* Item::create(const ItemEntity& entity, const engine::Vec2& position, const engine::Rect& dropArea,
                   engine::Node* baseNode, CharaSD* chara, int rId) {
    Item* item = new (std::nothrow) Item(entity, dropArea, baseNode, chara, rId);
    if (item && item->init() && item->initialize(kPictureFolder + entity.image, position)) {
        item->autorelease();
        return item;
    }
    // Reached when the allocation, init or the picture fails; deleting null does nothing.
    delete item;
    return nullptr;
}

Item::Item(const ItemEntity& entity, const engine::Rect& dropArea, engine::Node* baseNode, CharaSD* chara,
           int rId)
    : entity(entity), dropArea(dropArea), baseNode(baseNode), chara(chara), rId(rId),
      soundManager(SoundManager::getInstance()) {}

bool Item::initialize(const std::string& path, const engine::Vec2& position) {
    picturePath = path;
    itemPosition = position;
    engine::Sprite* sprite = engine::Sprite::create(picturePath);
    if (!sprite) {
        return false;
    }
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(0, 0);
    addChild(sprite);

    // Centred, so position marks the item's middle and scaling keeps it there.
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(sprite->getContentSize());
    setPosition(position);
    setScale(kScale);

    touchArea = engine::Layout::create();
    if (!touchArea) {
        return false;
    }
    // The unscaled size: as a descendant of this node the area shrinks with it, so a 200-wide
    // picture shows, and is touched, at 80.
    touchArea->setContentSize(getContentSize());
    touchArea->setTouchEnabled(true);
    touchArea->setAnchorPoint(engine::Vec2(0, 0));
    touchArea->setPosition(0, 0);
    touchArea->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onTouchItem(sender, type); });
    sprite->addChild(touchArea);
    return true;
}

void Item::onTouchItem(engine::Ref*, engine::Widget::TouchEventType type) {
    // Acting on BEGAN leaves the rest of the same touch free for a drag.
    if (type == engine::Widget::TouchEventType::BEGAN && tapCallback) {
        tapCallback(this);
    }
}

void Item::setItemTouchEnabled(bool enabled) {
    if (touchArea) {
        touchArea->setTouchEnabled(enabled);
    }
}
