/*
 * Creates one grid cell from a layout file and fills in the item's picture and tape. The cell
 * keeps its own copy of the item, which the list reads back on a tap.
 */
#include "Element/Album/AlbumItemListItem.h"

#include "Utils/RandomSource.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"
#include "engine/Widget.h"

#include <new>
#include <random>

namespace {
constexpr const char* kFile = "csb/lirra/UI/res/diary_item.csb";
}

AlbumItemListItem* AlbumItemListItem::create(const AlbumItemDTO& item) {
    auto* cell = new (std::nothrow) AlbumItemListItem(item);
    if (!cell) {
        return nullptr;
    }
    if (!cell->build()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool AlbumItemListItem::build() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    addChild(csbNode);
    setContentSize(csbNode->getContentSize());

    // Each lookup is optional: if a node is absent its texture is left alone and the cell is still
    // created.
    if (engine::Node* base = csbNode->getChildByPath("//item_base")) {
        if (auto* mask = base->getChildByPath<engine::Widget>("//mask")) {
            // The row takes the touch, not the picture's mask.
            mask->setTouchEnabled(false);
            if (auto* picture = mask->getChildByPath<engine::Sprite>("//item_sample")) {
                picture->setTexture("csb/lirra/material/item/" + item.image);
            }
        }
    }
    if (auto* tape = csbNode->getChildByPath<engine::Sprite>("//item_base_tape")) {
        tape->setTexture("csb/lirra/material/tape/" + item.image_tape);
    }
    // An owned item gets a random tilt between -2 and 2 degrees, drawn anew for each cell, so it
    // can change when the list is rebuilt. Others stay straight.
    if (item.owned) {
        std::mt19937 engine = RandomSource::newEngine();
        std::uniform_real_distribution<float> angle(-2.0f, 2.0f);
        csbNode->setRotation(angle(engine));
    }
    return true;
}

void AlbumItemListItem::playAnimation(bool owned) {
    // A timeline is created for each call and run on the layout node; if it can't be loaded the
    // cell keeps its present look.
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile);
    if (!timeline) {
        return;
    }
    csbNode->runAction(timeline);
    timeline->play(owned ? "in" : "off", false);
}
