#pragma once

#include "DataModel/DAO/CharaDTO.h"
#include "Framework/SlideViewVaniItem.h"
#include "Service/AlbumStoryDTO.h"
#include "engine/Size.h"
#include "engine/Widget.h"

#include <functional>
#include <vector>

namespace engine {
class ListView;
}
class AlbumStoryListItem;

// The album's second page: one character's stories (or the common ones of the log) under a header
// picture. A locked row shows its unlock hint when tapped; a watched row asks for a replay.
class AlbumStoryList : public SlideViewVaniItem {
public:
    static AlbumStoryList* create(const std::vector<AlbumStoryDTO>& stories, const CharaDTO& chara,
                                  bool isLog);

    void setEnabled(bool enabled) override { enabled_ = enabled; }
    virtual engine::Node* getMaidenClub() const { return maidenClub; }
    virtual void setMaidenClub(engine::Node* node) { maidenClub = node; }
    virtual engine::ListView* getListView() const { return listView; }
    virtual void setListView(engine::ListView* view) { listView = view; }

    engine::Node* createListHeader();
    void onTouchesItem(engine::Ref* sender, engine::Widget::TouchEventType type);
    void showHintAndCB(AlbumStoryListItem* row);

    bool isEnabled() const { return enabled_; }
    engine::Node* getCsbNode() const { return csbNode; }

    std::function<void(const AlbumStoryDTO&)> callback;

protected:
    AlbumStoryList(const CharaDTO& chara, bool isLog) : chara(chara), isLog(isLog) {}
    bool build(const std::vector<AlbumStoryDTO>& stories);

    engine::Node* csbNode = nullptr;
    bool enabled_ = true;
    CharaDTO chara;
    bool isLog;
    engine::Size pageSize;
    // The row whose hint shows, if any.
    AlbumStoryListItem* hintedRow = nullptr;
    engine::Node* maidenClub = nullptr;
    engine::ListView* listView = nullptr;
};
