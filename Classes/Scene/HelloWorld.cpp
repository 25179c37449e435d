/*
 * Shows a greeting, a picture and a close button, placed relative to the visible area so they stay
 * on screen when part of the design is cut off. createScene() wraps the layer in a scene, init()
 * builds the nodes, and the button leads to menuCloseCallback(), which ends the director.
 */
#include "Scene/HelloWorld.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

engine::Scene* HelloWorld::createScene() {
    engine::Scene* scene = engine::Scene::create();
    HelloWorld* layer = HelloWorld::create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

bool HelloWorld::init() {
    if (!Layer::init()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visibleSize = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    auto* closeItem = engine::MenuItemImage::create(
        "CloseNormal.png", "CloseSelected.png", [this](engine::Ref* sender) { menuCloseCallback(sender); });
    closeItem->setName("closeItem");
    // The item is placed by its centre, so half its size keeps it inside the bottom right corner.
    // With origin 0, width 640 and an image 40 wide, x is 620 and its right edge is at 640.
    closeItem->setPosition(origin.x + visibleSize.width - closeItem->getContentSize().width / 2,
                           origin.y + closeItem->getContentSize().height / 2);
    engine::Menu* menu = engine::Menu::createWithItem(closeItem);
    // Keeps the item's coordinates equal to the layer's.
    menu->setPosition(0, 0);
    addChild(menu, 1);

    // The label is optional: without the font the screen still comes up.
    if (engine::Label* label = engine::Label::createWithTTF("Hello World", "fonts/Marker Felt.ttf", 24)) {
        label->setName("label");
        label->setPosition(origin.x + visibleSize.width / 2,
                           origin.y + visibleSize.height - label->getContentSize().height);
        addChild(label, 1);
    }

    engine::Sprite* sprite = engine::Sprite::create("HelloWorld.png");
    sprite->setName("sprite");
    sprite->setPosition(origin.x + visibleSize.width / 2, origin.y + visibleSize.height / 2);
    addChild(sprite, 0);
    return true;
}

void HelloWorld::menuCloseCallback(engine::Ref*) {
    engine::Director::getInstance()->end();
}
