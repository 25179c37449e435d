#pragma once

#include "Scene/SceneVani.h"
#include "Service/AlbumCharaDTO.h"
#include "Service/AlbumItemDTO.h"
#include "Service/AlbumStoryDTO.h"
#include "Service/AlbumStorySceneDTO.h"
#include "Service/AlbumType.h"

#include <deque>
#include <string>
#include <vector>

class AlbumHeader;
class AlbumMain;
class AlbumService;
class AlbumStoryList;
class SlideViewVani;

// The album (the diary): its header over a slide view whose first page is the main page with the member,
// item and log tabs, and whose second page is a story list. It opens the profile, item and replay popups
// and the still viewer, and leaves for a replay, the character select or home.
class AlbumScene : public SceneVani {
public:
    static constexpr const char* kPopupName = "popup";
    static constexpr const char* kStillName = "still";
    static constexpr const char* kScheduleRemovePopup = "SCHEDULE_ONCE_DELAY_REMOVE_POPUP";
    static constexpr const char* kScheduleRemoveStill = "SCHEDULE_ONCE_DELAY_REMOVE_STILL";
    static constexpr const char* kWallNodeName = "wallScene";
    // The word whose text is the web address opened instead of the wall.
    static constexpr int kWordWallUrl = 18;

    static engine::Scene* createScene(bool cameFromCharaSelect);
    static AlbumScene* create(bool cameFromCharaSelect);

    void onEnter() override;

    virtual SlideViewVani* getSlideView() const { return slideView; }
    virtual void setSlideView(SlideViewVani* view) { slideView = view; }
    virtual AlbumHeader* getHeader() const { return header; }
    virtual void setHeader(AlbumHeader* node) { header = node; }
    void onMoveScene(long code) override;

    // The main page; it is always the slide view's first page.
    AlbumMain* getAlbumMain() const;
    void showPopupChara(const AlbumCharaDTO& chara);
    void showPopupItem(const AlbumItemDTO& item);
    void showComfirmPlayStoryPopup(const AlbumStoryDTO& story);
    // The replay popup's OK: the choice is kept in the service across the scene change.
    void confirmPlayStory(const AlbumStoryDTO& story);
    void showStill(const std::deque<std::string>& stills);
    void showStoryList(const AlbumCharaDTO& chara);
    void showStoryList(const AlbumStorySceneDTO& dto);
    void showLogStoryList();
    void hideStoryList();
    AlbumMain* createAlbumMain(AlbumType type);
    AlbumStoryList* createAlbumStoryList(const AlbumCharaDTO& chara, bool isLog);
    AlbumStoryList* createAlbumStoryList(const std::vector<AlbumStoryDTO>& list, int charaId, bool isLog);
    void initHeader();
    void initSlideView(AlbumType type);
    void initUI();

    bool isCameFromCharaSelect() const { return cameFromCharaSelect; }
    const std::vector<AlbumStoryDTO>& getStoryList() const { return storyList; }

protected:
    AlbumScene() { setSceneType(kSceneTypeAlbum); }
    bool init(bool cameFromCharaSelect);

    // Hides the open popup and takes it off once it is hidden.
    void closePopup();
    void removePopupLater(std::function<void()> then);

    bool cameFromCharaSelect = false;
    AlbumService* albumService = nullptr;
    std::vector<AlbumStoryDTO> storyList;
    AlbumHeader* header = nullptr;
    SlideViewVani* slideView = nullptr;
};
