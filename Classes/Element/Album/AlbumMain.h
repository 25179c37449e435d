/*
 * Declares the tabbed page and the callbacks through which its owner hears about taps in whichever
 * inner page is showing.
 */
#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Framework/SlideViewVaniItem.h"
#include "Service/AlbumCharaDTO.h"
#include "Service/AlbumItemDTO.h"
#include "Service/AlbumType.h"
#include "engine/Widget.h"

#include <functional>
#include <string>

class AlbumService;

// The album's first page: three tabs over one list area that shows the members, the items or the log.
class AlbumMain : public SlideViewVaniItem, public ButtonVaniAdapter<std::string> {
public:
    static AlbumMain* create(bool showCharaSelectRow, AlbumType type);

    // Gates the tab buttons; the page inside the list area has its own flag.
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    virtual void pushButton(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual engine::Node* getListArea() const { return listArea; }
    virtual void setListArea(engine::Node* node) { listArea = node; }

    // The full switch: setTab changes the tab graphics alone and setList the content alone.
    void setType(AlbumType type);
    void setTab(AlbumType type);
    void setList(AlbumType type);

    AlbumType getType() const { return type_; }
    bool isEnabled() const { return enabled_; }
    engine::Node* getCsbNode() const { return csbNode; }

    // These may be set or replaced after create, since they are read when a tap arrives; an empty
    // one is skipped.
    std::function<void(const AlbumCharaDTO&)> memberCallback;
    std::function<void()> charaSelectCallback;
    std::function<void(const AlbumItemDTO&)> itemCallback;
    std::function<void()> logStoryCallback;
    std::function<void()> logStillCallback;

protected:
    explicit AlbumMain(bool showCharaSelectRow) : showCharaSelectRow(showCharaSelectRow) {}
    bool build(AlbumType type);

    engine::Node* csbNode = nullptr;
    AlbumService* albumService = nullptr;
    engine::Node* listArea = nullptr;
    // Handed to the member list each time that tab is built.
    bool showCharaSelectRow;
    AlbumType type_ = kAlbumTypeMember;
    bool enabled_ = true;
};
