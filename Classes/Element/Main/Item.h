/*
 * Declares a field item that keeps a copy of its entity and passes taps to a single callback.
 * Items come from create, which runs initialize before handing them out; the constructor alone
 * leaves an item without picture or touch area.
 */
#pragma once

#include "DataModel/DAO/ItemEntity.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Rect.h"

#include <functional>
#include <string>

class CharaSD;
class IconArrow;
class SoundManager;

// One item lying on the home field: its picture at 0.4 scale with a touch area that reports a tap.
class Item : public engine::Node {
public:
    static constexpr const char* kPictureFolder = "csb/lirra/material/item/";
    static constexpr float kScale = 0.4f;

    static Item* create(const ItemEntity& entity, const engine::Vec2& position, const engine::Rect& dropArea,
                        engine::Node* baseNode, CharaSD* chara, int rId);

    virtual IconArrow* getIconArrow() const { return iconArrow; }
    virtual void setIconArrow(IconArrow* arrow) { iconArrow = arrow; }
    virtual engine::Layout* getTouchArea() const { return touchArea; }
    // Replaces the pointer only: the old area stays in the scene with its listener, and
    // setItemTouchEnabled then acts on the new one.
    virtual void setTouchArea(engine::Layout* area) { touchArea = area; }
    virtual CharaSD* getChara() const { return chara; }
    virtual void setChara(CharaSD* node) { chara = node; }

    bool initialize(const std::string& picturePath, const engine::Vec2& position);
    // Reports the tap on the touch's beginning.
    void onTouchItem(engine::Ref* sender, engine::Widget::TouchEventType type);
    // Switches the touch area only; the item stays visible, and nothing happens while touchArea is
    // null.
    void setItemTouchEnabled(bool enabled);

    // Replaces the earlier callback; an empty one makes taps do nothing.
    void setTapCallback(std::function<void(Item*)> callback) { tapCallback = std::move(callback); }
    const ItemEntity& getItemEntity() const { return entity; }
    const std::string& getPicturePath() const { return picturePath; }
    int getRId() const { return rId; }

protected:
    Item(const ItemEntity& entity, const engine::Rect& dropArea, engine::Node* baseNode, CharaSD* chara,
         int rId);

    ItemEntity entity;
    std::string picturePath;
    // The position given to initialize; moving the node later doesn't update it.
    engine::Vec2 itemPosition;
    engine::Rect dropArea;
    // Like chara, a plain pointer that the item neither retains nor deletes.
    engine::Node* baseNode = nullptr;
    CharaSD* chara = nullptr;
    int rId = 0;
    SoundManager* soundManager = nullptr;
    engine::Layout* touchArea = nullptr;
    IconArrow* iconArrow = nullptr;
    std::function<void(Item*)> tapCallback;
};
