/*
 * Builds a debug screen in code: a gradient background, a header that returns to the main screen,
 * and a page view of lists. init() reads the stored colour theme first, because every panel takes
 * its colours as it is built. addPage() then makes one list page for a kList value, has the
 * matching initListView method fill it, drops the pages to the right of the current one and
 * scrolls to the new page. Rows carry a ListItemData object with the page kind and the row's
 * values. Popups and the restart shield are laid over the same baseNode by z order.
 */
#include "Scene/DebugMenuScene.h"

#include "Data/GameData.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerChatHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerChatTLHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "DataModel/DAO/Player/PlayerStoryDAO.h"
#include "DataModel/DAO/Player/PlayerTalkDAO.h"
#include "DataModel/DAO/TalkDAO.h"
#include "Framework/CommonNativeBridge.h"
#include "Scene/BaseNode.h"
#include "Scene/MainScene.h"
#include "Scene/SettingScene.h"
#include "Scene/TutorialMainScene.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FadeTo.h"
#include "engine/Layout.h"
#include "engine/ListView.h"
#include "engine/Log.h"
#include "engine/PageView.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/TransitionFade.h"
#include "engine/UserDefault.h"

#include <cstdio>
#include <new>

namespace {

// Shared by every Text made here. The popup buttons don't set it and keep the button's own title
// font.
const char* const kFont = "Arial";

// Per theme, per colour role: the first and the second colour of its gradient.
const engine::Color3B kThemes[][8][2] = {
    {
        {{250, 240, 245}, {235, 215, 225}},
        {{240, 120, 160}, {200, 80, 120}},
        {{120, 30, 60}, {120, 30, 60}},
        {{255, 255, 255}, {240, 230, 235}},
        {{60, 40, 50}, {60, 40, 50}},
        {{255, 250, 252}, {240, 225, 232}},
        {{200, 80, 120}, {200, 80, 120}},
        {{240, 120, 160}, {200, 80, 120}},
    },
    {
        {{40, 44, 52}, {20, 22, 28}},
        {{70, 90, 140}, {40, 55, 95}},
        {{10, 15, 30}, {10, 15, 30}},
        {{60, 66, 78}, {48, 52, 62}},
        {{230, 230, 235}, {230, 230, 235}},
        {{50, 54, 64}, {35, 38, 46}},
        {{150, 190, 255}, {150, 190, 255}},
        {{70, 90, 140}, {40, 55, 95}},
    },
};
// Derived from the table, so another theme block widens the accepted range in themeColor() by
// itself. With the two blocks above it is 2, and the valid ids are 0 and 1. Inside a block the
// rows follow the order of kColor, so the enum and the table have to change together.
const int kThemeCount = sizeof(kThemes) / sizeof(kThemes[0]);

} // namespace

// Hands back null when either the scene or the screen can't be made, so the caller has to check
// before it starts a transition.
engine::Scene* DebugMenuScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    DebugMenuScene* screen = create();
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

// Two-phase creation: the constructor only sets the scene type, and init() does the work that can
// fail. A failed screen is deleted here because it hasn't been given to the autorelease pool yet;
// after autorelease() the caller has to attach or retain it to keep it.
DebugMenuScene* DebugMenuScene::create() {
    DebugMenuScene* screen = new (std::nothrow) DebugMenuScene();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool DebugMenuScene::init() {
    if (!SceneVani::init()) {
        return false;
    }
    // Has to come before initUI(): the panels copy their colours while they are built, so a theme
    // id set later wouldn't recolour them. A missing key gives theme 0.
    colorThemeId = engine::UserDefault::getInstance()->getIntegerForKey(kColorThemeKey, 0);
    initUI();
    return true;
}

// Both indexes are checked before the table is read, and each falls back to 0 by itself. For
// example theme 1 with kColorPopupButton and first false reads kThemes[1][7][1], which is {40, 55,
// 95}; theme 2 is past the last block and reads from kThemes[0]. The 8 is the number of roles in a
// block.
engine::Color3B DebugMenuScene::themeColor(int themeId, kColor role, bool first) {
    const int theme = themeId >= 0 && themeId < kThemeCount ? themeId : 0;
    const int index = role >= 0 && role < 8 ? role : 0;
    return kThemes[theme][index][first ? 0 : 1];
}

engine::Color3B DebugMenuScene::getThemeColor(kColor role, bool first) const {
    return themeColor(colorThemeId, role, first);
}

// initPageView() has to run before addPage(), which gives up when there is no page view. The
// stacking doesn't depend on this order, since each part is added with its own z value: background
// 1, page view 3, header 4.
void DebugMenuScene::initUI() {
    initBG();
    initHeader();
    initPageView();
    addPage(kListTop);
}

// The common base of the background, the header, the rows, the popups and the shield. The result
// is autoreleased and has no parent, so each caller sets anchor and position and adds it to a
// node.
engine::Layout* DebugMenuScene::createGradientPanel(const engine::Size& size, const engine::Color3B& start,
                                                    const engine::Color3B& end) {
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize(size);
    panel->setBackGroundColorType(engine::Layout::BackGroundColorType::GRADIENT);
    panel->setBackGroundColor(start, end);
    return panel;
}

void DebugMenuScene::initBG() {
    engine::Layout* bg = createGradientPanel(engine::Size(BaseNode::kWidth, BaseNode::kHeight),
                                             getThemeColor(kColorBG, true), getThemeColor(kColorBG, false));
    // The vector points down, so the first colour is at the top and the second at the bottom.
    bg->setBackGroundColorVector(engine::Vec2(0, -0.5f));
    // Anchored by its top left corner to match getPosTopLeft(); with the design size it then
    // covers the whole design area.
    bg->setAnchorPoint(engine::Vec2(0, 1));
    bg->setPosition(baseNode->getPosTopLeft());
    baseNode->addChild(bg, 1);
}

// The whole header is the close button; its two texts are only labels on it. It is placed from its
// top edge at 1136 - 10 = 1126 and is 150 high, so it reaches down to 976. The page view ends at
// 966, which leaves a gap of 10.
void DebugMenuScene::initHeader() {
    engine::Layout* header = createGradientPanel(
        engine::Size(kRowWidth, 150), getThemeColor(kColorHeader, true), getThemeColor(kColorHeader, false));
    header->setName("header");
    header->setAnchorPoint(engine::Vec2(0.5f, 1));
    header->setPosition(engine::Vec2(BaseNode::kWidth / 2, BaseNode::kHeight - 10));
    header->setTouchEnabled(true);
    // The event type is passed on as an int because onTouchClose() has the plain (Ref*, int)
    // signature used by the other handlers of this class.
    header->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        onTouchClose(sender, static_cast<int>(type));
    });

    engine::Text* close = engine::Text::create("Close", kFont, 30);
    close->setName("close");
    close->setTextColor(engine::Color3B{255, 255, 255});
    close->enableOutline(getThemeColor(kColorHeaderOutline, true), 2);
    // Child positions are in the header's own space, so the middle is half of kRowWidth, 305, and
    // half of the height 150, not the middle of the design area.
    close->setPosition(engine::Vec2(kRowWidth / 2, 75));
    header->addChild(close);

    const std::string build =
        "Ver." + NativeExt::CommonNativeBridge::getAppVersion() + "／releaseビルド" + "／接続先：PRD";
    engine::Text* version = engine::Text::create(build, kFont, 20);
    version->setName("version");
    version->setTextColor(engine::Color3B{255, 0, 0});
    version->setAnchorPoint(engine::Vec2(0.5f, 0));
    version->setPosition(engine::Vec2(kRowWidth / 2, 10));
    header->addChild(version);

    baseNode->addChild(header, 4);
}

// Reacts only when the finger is lifted on the header; the began, moved and cancelled events of
// the same touch are ignored, so one tap asks for one move. The target is the kSceneTypeMain case
// of onMoveScene().
void DebugMenuScene::onTouchClose(engine::Ref*, int type) {
    if (type == static_cast<int>(engine::Widget::TouchEventType::ENDED)) {
        moveScene(kSceneTypeMain);
    }
}

void DebugMenuScene::initPageView() {
    engine::PageView* view = engine::PageView::create();
    view->setName("pageView");
    // The 170 is the header's 150 plus 10 above and 10 below it. addPage() gives its lists the
    // same height, 1136 - 160 - 10 = 966, so a list fills its page exactly.
    view->setContentSize(engine::Size(BaseNode::kWidth, BaseNode::kHeight - 170));
    view->setAnchorPoint(engine::Vec2(0.5f, 0));
    view->setPosition(baseNode->getPosBottomMid());
    view->setTouchEnabled(true);
    view->addEventListener([this](engine::Ref* sender, engine::PageView::EventType type) {
        pageViewCB(sender, static_cast<int>(type));
    });
    // Stored before any page is added, because addPage() and removeAllRightPage() reach the view
    // through this member. The pointer takes no reference; baseNode keeps the view alive as its
    // child.
    setPageView(view);
    baseNode->addChild(view, 3);
}

// Makes a page of the given kList kind and shows it as the one after the current page. The list is
// filled before the page view is touched, so a kind without a case leaves the existing pages as
// they are. kListItemTestResult is such a kind and ends in the default branch.
void DebugMenuScene::addPage(int kind) {
    if (!pageView) {
        ENGINE_LOG_FAILURE();
        return;
    }
    engine::Layout* page = engine::Layout::create();
    page->setContentSize(pageView->getContentSize());
    page->setTouchEnabled(true);
    engine::ListView* list = engine::ListView::create();
    // The tag keeps the page kind on the list itself, apart from the kind stored in each row.
    list->setTag(kind);
    list->setContentSize(engine::Size(kRowWidth, BaseNode::kHeight - 160 - 10));
    list->setAnchorPoint(engine::Vec2(0.5f, 0));
    list->setPosition(engine::Vec2(page->getContentSize().width / 2, 0));
    // Touches on the list also reach the page view beneath it, so a sideways drag that starts on a
    // row can still turn the page.
    list->setSwallowTouches(false);
    list->setItemsMargin(10);
    list->addEventListener([this](engine::Ref* sender, engine::ListView::EventType type) {
        onTouchListItem(sender, static_cast<int>(type));
    });
    page->addChild(list);

    switch (kind) {
    case kListTop:
        initListViewTop(list);
        break;
    case kListChatDebug:
        initListViewChatDebug(list);
        break;
    case kListPlayerInfo:
        initListViewPlayerInfo(list);
        break;
    case kListTalk:
        initListViewTalk(list);
        break;
    case kListTalkDetail:
        initListViewTalkDetail(list);
        break;
    case kListItemTestInfo:
        initListViewItemTestInfo(list);
        break;
    case kListVoiceSample: {
        initListViewVoiceSample(list);
        engine::Text* note = engine::Text::create("", kFont, 30);
        note->setAnchorPoint(engine::Vec2(1, 0));
        note->setPosition(engine::Vec2(page->getContentSize().width, 0));
        page->addChild(note);
        break;
    }
    case kListMasterDL:
        initListViewMaterDL(list);
        break;
    // The page and its list were never attached, so returning here is enough: both are
    // autoreleased and go away on their own.
    default:
        engine::Log::assertLine(__FILE__, "addPage", 340);
        return;
    }

    // Runs before the new page is added; after it, the new page would be removed as well. With
    // four pages and the second one showing (index 1), indexes 3 and 2 go and the new page becomes
    // index 2.
    removeAllRightPage();
    pageView->addPage(page);
    // The scroll is put off to the scheduler instead of being done in the same call as addPage().
    // The target is worked out when the callback runs, so it is the last page at that moment, and
    // the empty check covers pages removed in between.
    scheduleOnce(
        [this](float) {
            if (pageView && !pageView->getPages().empty()) {
                pageView->scrollToPage(static_cast<long>(pageView->getPages().size()) - 1);
            }
        },
        0, kPageScrollKey);
}

void DebugMenuScene::removeAllRightPage() {
    if (!pageView) {
        return;
    }
    const long current = pageView->getCurrentPageIndex();
    // Removes from the end, so the indexes of the remaining pages don't shift. The cast makes the
    // count signed: with no pages the left side is -1, where an unsigned 0 - 1 would wrap to a
    // huge index.
    while (static_cast<long>(pageView->getPages().size()) - 1 > current) {
        pageView->removePageAtIndex(static_cast<long>(pageView->getPages().size()) - 1);
    }
}

void DebugMenuScene::initListViewTop(engine::ListView*) {}

void DebugMenuScene::initListViewChatDebug(engine::ListView*) {}

// Gives 19 pairs: the three fixed ones, then characters 4 to 7 for stages 5 and 6 (eight pairs),
// then characters 1 to 8 for stage 7. The order here is the order of the rows.
std::vector<DebugMenuScene::ItemTestData> DebugMenuScene::itemTestPairs() {
    std::vector<ItemTestData> pairs = {{3, 1}, {4, 2}, {4, 3}};
    for (int stage : {5, 6}) {
        for (int chara = 4; chara <= 7; ++chara) {
            pairs.push_back({stage, chara});
        }
    }
    for (int chara = 1; chara <= 8; ++chara) {
        pairs.push_back({7, chara});
    }
    return pairs;
}

std::vector<std::string> DebugMenuScene::masterDownloadNames() {
    return {"setting", "word", "talk", "story", "chat", "banner"};
}

// The plain row without text. It is virtual, and the text overload below calls it, so an override
// changes both kinds of row.
engine::Widget* DebugMenuScene::createListItem(float height, bool touchable) {
    engine::Layout* row =
        createGradientPanel(engine::Size(kRowWidth, height), getThemeColor(kColorListItem, true),
                            getThemeColor(kColorListItem, false));
    row->setAnchorPoint(engine::Vec2(0.5f, 1));
    row->setTouchEnabled(touchable);
    return row;
}

engine::Widget* DebugMenuScene::createListItem(float height, const std::string& text, bool touchable) {
    engine::Widget* row = createListItem(height, touchable);
    engine::Text* label = engine::Text::create(text, kFont, 30);
    label->setName("text");
    label->setTextColor(getThemeColor(kColorListText, true));
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Anchored at the middle of its left edge, so the text starts 20 from the left and stays
    // vertically centred for any row height; a row of 100 puts it at y 50.
    label->setPosition(engine::Vec2(20, height / 2));
    row->addChild(label);
    return row;
}

void DebugMenuScene::initListViewItemTestInfo(engine::ListView* list) {
    for (const ItemTestData& pair : itemTestPairs()) {
        // Large enough for any two ints: the fixed parts take 19 characters and each number at
        // most 11, 41 in all plus the terminator.
        char text[64];
        std::snprintf(text, sizeof(text), "stageId:%d / charaId:%d", pair.stageId, pair.charaId);
        engine::Widget* row = createListItem(kRowHeight, text, true);
        auto* data = ListItemData<ItemTestData>::create();
        // The kind is what tells a reader of the row's user object which ListItemData type to cast
        // to, so it has to match the template argument used for that page.
        data->setListType(kListItemTestInfo);
        data->get() = pair;
        row->setUserObject(data);
        list->pushBackCustomItem(row);
    }
}

void DebugMenuScene::initListViewVoiceSample(engine::ListView* list) {
    // One row per number, shown with three digits: 1 becomes "001" and 181 stays "181". The stored
    // number is the plain int, without the padding.
    for (int number = 1; number <= 181; ++number) {
        char text[8];
        std::snprintf(text, sizeof(text), "%03d", number);
        engine::Widget* row = createListItem(kRowHeight, text, true);
        auto* data = ListItemData<VoiceSampleData>::create();
        data->setListType(kListVoiceSample);
        data->get().number = number;
        row->setUserObject(data);
        list->pushBackCustomItem(row);
    }
}

void DebugMenuScene::initListViewMaterDL(engine::ListView* list) {
    // Counts from 1 along the name list, so "setting" carries 1 and "banner" carries 6. The number
    // depends only on the position; reordering or inserting names changes what the later rows
    // carry.
    int kind = 1;
    for (const std::string& name : masterDownloadNames()) {
        engine::Widget* row = createListItem(kRowHeight, name, true);
        auto* data = ListItemData<int>::create();
        data->setListType(kListMasterDL);
        data->get() = kind++;
        row->setUserObject(data);
        list->pushBackCustomItem(row);
    }
}

// Only the main and the setting screens can be reached from here. Any other code is logged and the
// menu stays up, as it does when the next scene or its transition can't be made.
void DebugMenuScene::onMoveScene(long code) {
    engine::Scene* next = nullptr;
    switch (code) {
    case kSceneTypeMain:
        // Main stands for two screens: a player who hasn't finished the tutorial goes to the
        // tutorial's version.
        next = gameData->isTutorialFinished() ? MainScene::createScene() : TutorialMainScene::createScene();
        break;
    case kSceneTypeSetting:
        next = SettingScene::createScene();
        break;
    default:
        engine::Log::assertLine(__FILE__, "onMoveScene", 159);
        return;
    }
    engine::TransitionFade* fade = next ? engine::TransitionFade::create(0.5f, next) : nullptr;
    if (!fade) {
        ENGINE_LOG_FAILURE();
        return;
    }
    engine::Director::getInstance()->replaceScene(fade);
}

// Lists each column of the first player row as "name : value". The columns come from the DAO and
// not from the record, so the page keeps its full set of rows even when the table is empty; the
// values are then blank.
void DebugMenuScene::initListViewPlayerInfo(engine::ListView* list) {
    PlayerDAO* dao = PlayerDAO::getInstance();
    const sqliteDAO::RecordList rows = dao->getAllData();
    // Stands in for the player when there are no rows. It has to outlive the loop, because player
    // is a reference to either this record or the first row, not a copy.
    const sqliteDAO::Record none;
    const sqliteDAO::Record& player = rows.empty() ? none : rows.front();
    for (const std::string& column : dao->getColumnNames()) {
        const auto value = player.find(column);
        // Not touchable, unlike the rows of the other filled pages: these are only for reading.
        engine::Widget* row =
            createListItem(kRowHeight, column + " : " + (value != player.end() ? value->second : ""), false);
        auto* data = ListItemData<int>::create();
        data->setListType(kListPlayerInfo);
        row->setUserObject(data);
        list->pushBackCustomItem(row);
    }
}

// One row per pair from the DAO, where first is the stage and second the character. The row keeps
// both ids, which are what setSelectedTalk() needs before a kListTalkDetail page is added.
void DebugMenuScene::initListViewTalk(engine::ListView* list) {
    for (const auto& pair : TalkDAO::getInstance()->getTalkDebugMenuList()) {
        char text[64];
        std::snprintf(text, sizeof(text), "stageId:%d / charaId:%d", pair.first, pair.second);
        engine::Widget* row = createListItem(kRowHeight, text, true);
        auto* data = ListItemData<TalkMenuItemData>::create();
        data->setListType(kListTalk);
        data->get() = {pair.first, pair.second};
        row->setUserObject(data);
        list->pushBackCustomItem(row);
    }
}

void DebugMenuScene::initListViewTalkDetail(engine::ListView* list) {
    // The page shows whatever setSelectedTalk() stored last, so that call has to come before
    // addPage(kListTalkDetail). Without it both ids are 0.
    const TalkMenuItemData talk = selectedTalk;
    // Mind the order: this query takes the character first and the stage second, while the item
    // structs put the stage first. Both are ints, so a swap would compile.
    for (const auto& line : TalkDAO::getInstance()->getTalkDetailDebugMenuList(talk.charaId, talk.stageId)) {
        const std::string text = "routeId:" + std::to_string(line.first) + "\n" + line.second;
        // Twice the usual row height, since the text has a line break between the route and the
        // talk line.
        engine::Widget* row = createListItem(200, text, true);
        auto* data = ListItemData<TalkDetailMenuItemData>::create();
        data->setListType(kListTalkDetail);
        data->get() = {talk.stageId, talk.charaId, line.first, line.second};
        row->setUserObject(data);
        list->pushBackCustomItem(row);
    }
}

void DebugMenuScene::createPopup(const std::string& title, const std::string& cancelText,
                                 const std::string& okText, std::function<void()> onCancel,
                                 std::function<void()> onOK) {
    const engine::Size size(BaseNode::kWidth - 50, 400);
    engine::Layout* popup =
        createGradientPanel(size, getThemeColor(kColorPopup, true), getThemeColor(kColorPopup, false));
    popup->setName(kPopupName);
    popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    popup->setPosition(baseNode->getPosMid());
    popup->setOpacity(240);
    // Starts flat, so the ScaleTo at the end can open it around its centre.
    popup->setScaleY(0);

    engine::Text* heading = engine::Text::create(title, kFont, 30);
    heading->setName("title");
    heading->setTextColor(getThemeColor(kColorPopupTitle, true));
    heading->setAnchorPoint(engine::Vec2(0.5f, 1));
    heading->setPosition(engine::Vec2(size.width / 2, size.height - 20));
    popup->addChild(heading);

    // An empty label falls back to the default word. Both strings are locals because the choices
    // below hold pointers to them; the button copies aren't needed after this call.
    const std::string cancelTitle = cancelText.empty() ? "Cancel" : cancelText;
    const std::string okTitle = okText.empty() ? "OK" : okText;
    struct Choice {
        const char* name;
        const std::string* title;
        float x;
    };
    const Choice choices[] = {{"btn_cancel", &cancelTitle, 20}, {"btn_ok", &okTitle, size.width - 20}};
    for (const Choice& choice : choices) {
        engine::Button* button = engine::Button::create();
        button->setName(choice.name);
        button->setTitleText(*choice.title);
        button->setTitleFontSize(30);
        button->setContentSize(engine::Size(200, 80));
        // The side is worked out from x. The panel is 590 wide, so 20 is left of the middle 295
        // and anchors the button's left edge, while 570 anchors the right edge. The buttons cover
        // 20 to 220 and 370 to 570.
        button->setAnchorPoint(engine::Vec2(choice.x < size.width / 2 ? 0.0f : 1.0f, 0));
        button->setPosition(engine::Vec2(choice.x, 20));
        button->setTouchEnabled(true);
        popup->addChild(button);
    }
    auto* cancel = dynamic_cast<engine::Button*>(popup->getChildByName("btn_cancel"));
    auto* ok = dynamic_cast<engine::Button*>(popup->getChildByName("btn_ok"));
    cancel->addTouchEventListener([popup, onCancel](engine::Ref*, engine::Widget::TouchEventType type) {
        // A press counts only while no action runs on the panel. This ignores presses during the
        // opening and, after Cancel, during the closing, so the callable can't run a second time
        // while the panel shrinks.
        if (type != engine::Widget::TouchEventType::ENDED || popup->getNumberOfRunningActions() > 0) {
            return;
        }
        if (onCancel) {
            onCancel();
        }
        // RemoveSelf comes after the ScaleTo in the sequence, so the panel leaves the tree only
        // once it has closed.
        popup->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1, 0),
                                                  engine::RemoveSelf::create(), nullptr));
    });
    ok->addTouchEventListener([popup, onOK](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED || popup->getNumberOfRunningActions() > 0) {
            return;
        }
        if (onOK) {
            onOK();
        }
        popup->removeFromParent();
    });
    // At 1000 the panel is above the page view, the header and the restart shield.
    baseNode->addChild(popup, 1000);
    popup->runAction(engine::ScaleTo::create(0.1f, 1, 1));
}

// Passes no cancel callable, so Cancel only closes the panel; onPlay runs on the other button.
void DebugMenuScene::createTalkDemoPopup(const std::string& title, std::function<void()> onPlay) {
    createPopup(title, "", "Play", nullptr, std::move(onPlay));
}

// The tables go first and the shield comes after. A repeated call drops the tables again but
// doesn't stack a second shield, because the first one is found by its name.
void DebugMenuScene::playDataReset() {
    sqliteDAO* tables[] = {
        PlayerCharaDAO::getInstance(),         PlayerChatHistoryDAO::getInstance(),
        PlayerChatTLHistoryDAO::getInstance(), PlayerDAO::getInstance(),
        PlayerInformationDAO::getInstance(),   PlayerItemDAO::getInstance(),
        PlayerSettingDAO::getInstance(),       PlayerStoryDAO::getInstance(),
        PlayerTalkDAO::getInstance(),
    };
    for (sqliteDAO* table : tables) {
        if (table) {
            table->dropTable();
        }
    }
    if (baseNode->getChildByName(kTouchShieldName)) {
        return;
    }
    engine::Layout* shield = createGradientPanel(engine::Size(BaseNode::kWidth, BaseNode::kHeight),
                                                 engine::Color3B{36, 26, 8}, engine::Color3B{22, 22, 14});
    shield->setName(kTouchShieldName);
    // Starts invisible but touchable, so the menu is already blocked while the shield fades in to
    // 200 of 255, which leaves the menu faintly visible behind it.
    shield->setOpacity(0);
    shield->setTouchEnabled(true);
    shield->setSwallowTouches(true);
    engine::Text* restart = engine::Text::create("アプリを再起動してください!!", kFont, 40);
    restart->setName("text");
    restart->setTextColor(engine::Color3B{255, 0, 0});
    restart->setPosition(engine::Vec2(BaseNode::kWidth / 2, BaseNode::kHeight / 2));
    shield->addChild(restart);
    // 6 is above the header's 4, so the close button is covered as well and the player can't go on
    // with the dropped tables from there.
    baseNode->addChild(shield, 6);
    shield->runAction(engine::FadeTo::create(0.5f, 200));
}
