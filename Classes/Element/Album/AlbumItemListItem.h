#pragma once

#include "Service/AlbumItemDTO.h"
#include "engine/Node.h"

// One cell of the item grid: the item's picture under its tape, tilted a little when owned.
class AlbumItemListItem : public engine::Node {
public:
    static AlbumItemListItem* create(const AlbumItemDTO& item);

    // "in" for an owned item, "off" for one still missing.
    void playAnimation(bool owned);

    const AlbumItemDTO& getItem() const { return item; }
    engine::Node* getCsbNode() const { return csbNode; }

protected:
    explicit AlbumItemListItem(const AlbumItemDTO& dto) : item(dto) {}
    bool build();

    engine::Node* csbNode = nullptr;
    AlbumItemDTO item;
};
