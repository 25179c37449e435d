#pragma once

#include "Service/AlbumStoryDTO.h"
#include "engine/Node.h"

#include <functional>

// One story row: its title once watched ("？？？" before), its route icon, and for a locked story a hint
// balloon that tells how to unlock it.
class AlbumStoryListItem : public engine::Node {
public:
    static AlbumStoryListItem* create(const AlbumStoryDTO& story);

    virtual engine::Node* getHint() const { return hint; }
    virtual void setHint(engine::Node* node) { hint = node; }

    // A locked story with a hint, not the first row of its list.
    bool canShowHint() const;
    bool canPlayStory() const;
    // done runs once the balloon has come in (at once when there is nothing to show).
    void showHint(std::function<void()> done);
    // done runs once the balloon is gone (at once when none shows).
    void hideHint(std::function<void()> done);
    void playHintInAnimation(std::function<void()> done);
    void playHintOutAnimation(std::function<void()> done);

    bool isShowingHint() const { return showingHint; }
    const AlbumStoryDTO& getStory() const { return story; }
    engine::Node* getCsbNode() const { return csbNode; }

protected:
    explicit AlbumStoryListItem(const AlbumStoryDTO& dto) : story(dto) {}
    bool build();

    engine::Node* csbNode = nullptr;
    AlbumStoryDTO story;
    bool showingHint = false;
    engine::Node* hint = nullptr;
};
