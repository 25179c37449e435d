#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Scene/SceneVani.h"
#include "engine/Color3B.h"
#include "engine/Ref.h"
#include "engine/Size.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Layout;
class ListView;
class PageView;
class Widget;
} // namespace engine

class TalkBase;

// The developer menu: a themed background, a header that closes it and shows the build, and a page view
// whose first page is the top menu. No screen moves here.
class DebugMenuScene : public SceneVani, public ButtonVaniAdapter<int> {
public:
    enum kList {
        kListTop = 0,
        kListChatDebug = 1,
        kListPlayerInfo = 2,
        kListTalk = 3,
        kListTalkDetail = 4,
        kListItemTestInfo = 5,
        kListItemTestResult = 6,
        kListVoiceSample = 7,
        kListMasterDL = 8,
    };

    enum kColor {
        kColorBG = 0,
        kColorHeader = 1,
        kColorHeaderOutline = 2,
        kColorListItem = 3,
        kColorListText = 4,
        kColorPopup = 5,
        kColorPopupTitle = 6,
        kColorPopupButton = 7,
    };

    enum kTopMenu { kTopMenuNone = 0 };

    // The page kind a row belongs to, kept as the row widget's user data.
    class ListItemBaseData : public engine::Ref {
    public:
        kList getListType() const { return listType; }
        void setListType(kList type) { listType = type; }

    private:
        kList listType = kListTop;
    };

    template <class T> class ListItemData : public ListItemBaseData {
    public:
        static ListItemData* create() {
            auto* data = new ListItemData();
            data->autorelease();
            return data;
        }
        T& get() { return value; }

    private:
        T value;
    };

    struct TopMenuItemData {
        kTopMenu topMenuType = kTopMenuNone;
        kTopMenu getTopMenuType() const { return topMenuType; }
        void setTopMenuType(kTopMenu type) { topMenuType = type; }
    };
    struct ItemTestData {
        int stageId = 0;
        int charaId = 0;
    };
    struct TalkMenuItemData {
        int stageId = 0;
        int charaId = 0;
    };
    struct TalkDetailMenuItemData {
        int stageId = 0;
        int charaId = 0;
        int routeId = 0;
        std::string text;
    };
    struct VoiceSampleData {
        int number = 0;
    };

    static constexpr const char* kColorThemeKey = "debugMenuColorThemeId";
    static constexpr const char* kPageScrollKey = "SCHEDULE_ONCE_PAGE_SCROLL";
    static constexpr const char* kPopupName = "popup";
    static constexpr const char* kTouchShieldName = "touchShield";
    static constexpr float kRowWidth = 610;
    static constexpr float kRowHeight = 100;

    static engine::Scene* createScene();
    static DebugMenuScene* create();

    bool init() override;
    void onMoveScene(long code) override;

    // The first colour of the role's pair when first is set, else the second. An unknown theme id (the
    // stored value is outside input) reads as theme 0.
    static engine::Color3B themeColor(int themeId, kColor role, bool first);
    engine::Color3B getThemeColor(kColor role, bool first) const;
    int getColorThemeId() const { return colorThemeId; }

    void initUI();
    void initBG();
    void initHeader();
    void initPageView();
    void addPage(int kind);
    void removeAllRightPage();
    void onTouchClose(engine::Ref* sender, int type);

    void initListViewTop(engine::ListView* list);
    void initListViewChatDebug(engine::ListView* list);
    void initListViewPlayerInfo(engine::ListView* list);
    void initListViewTalk(engine::ListView* list);
    void initListViewTalkDetail(engine::ListView* list);
    void initListViewItemTestInfo(engine::ListView* list);
    void initListViewVoiceSample(engine::ListView* list);
    void initListViewMaterDL(engine::ListView* list);

    engine::Layout* createGradientPanel(const engine::Size& size, const engine::Color3B& start,
                                        const engine::Color3B& end);
    virtual engine::Widget* createListItem(float height, bool touchable);
    virtual engine::Widget* createListItem(float height, const std::string& text, bool touchable);
    virtual TalkBase* getTalkBase() const { return talkBase; }
    virtual void setTalkBase(TalkBase* base) { talkBase = base; }
    virtual engine::PageView* getPageView() const { return pageView; }
    virtual void setPageView(engine::PageView* view) { pageView = view; }

    // A centred panel named "popup" with the title and two buttons; it opens from height 0. Cancel runs
    // its callable and closes the panel; OK runs its callable and takes the panel off at once.
    void createPopup(const std::string& title, const std::string& cancelText, const std::string& okText,
                     std::function<void()> onCancel, std::function<void()> onOK);
    void createTalkDemoPopup(const std::string& title, std::function<void()> onPlay);
    // Drops every player table and asks for a restart over a shield that takes every touch.
    void playDataReset();

    void setSelectedTalk(const TalkMenuItemData& talk) { selectedTalk = talk; }

    // Left empty: the top menu lists nothing, so nothing reacts.
    void pageViewCB(engine::Ref*, int) {}
    void onTouchListItem(engine::Ref*, int) {}
    void talkDemoPlay() {}

    // The fixed (stageId, charaId) pairs of the item test page.
    static std::vector<ItemTestData> itemTestPairs();
    // The master kinds offered for download, in order.
    static std::vector<std::string> masterDownloadNames();

protected:
    DebugMenuScene() { setSceneType(kSceneTypeDebugMenu); }

private:
    engine::PageView* pageView = nullptr;
    TalkBase* talkBase = nullptr;
    int colorThemeId = 0;
    TalkMenuItemData selectedTalk;
};
