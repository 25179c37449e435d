#pragma once

#include "Service/AlbumCharaDTO.h"
#include "engine/Node.h"

namespace engine {
class Text;
}

// One member row: the character's picture, name and the two ending marks.
class AlbumMemberListItem : public engine::Node {
public:
    static AlbumMemberListItem* create(const AlbumCharaDTO& member);

    void setText(engine::Text* text);

    const AlbumCharaDTO& getMember() const { return member; }
    engine::Node* getCsbNode() const { return csbNode; }

protected:
    explicit AlbumMemberListItem(const AlbumCharaDTO& dto) : member(dto) {}
    bool build();

    engine::Node* csbNode = nullptr;
    AlbumCharaDTO member;
};
