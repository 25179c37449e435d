/*
 * Runs the debug menu scene and checks its header, page view, page builders, popups, scene
 * changes, theme colours and data reset. show() creates the scene, runs it for one frame and
 * returns the menu node, from which the tests reach the page view and the base node that holds the
 * header, the popups and the touch shield. Pages added with addPage() follow the top menu, and
 * listOf() and rowTexts() turn them back into plain strings. Refused requests are judged by the
 * captured log, where assertsAt() counts the entries of one function and line.
 */
#include "Scene/DebugMenuScene.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerChatHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerChatTLHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "DataModel/DAO/Player/PlayerStoryDAO.h"
#include "DataModel/DAO/Player/PlayerTalkDAO.h"
#include "Scene/BaseNode.h"
#include "Scene/MainScene.h"
#include "Scene/SettingScene.h"
#include "Scene/TutorialMainScene.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Layout.h"
#include "engine/ListView.h"
#include "engine/PageView.h"
#include "engine/Text.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "support/SceneTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DebugMenuSceneTest : public SceneTest {
protected:
    // Two talk pairs, the first with two route groups.
    void prepareWorld() override {
        // Rows 1 and 2 share stageId 4 and charaId 2 and differ in routeGId, 11 and 12. A list
        // with one row per pair therefore shows 2 rows for these 3 records.
        world.table("talk",
                    {"talkId", "stageId", "charaId", "routeGId", "rarity", "type", "unlock_STime",
                     "unlock_DOW", "unlock_appId", "android_ver"},
                    {{"1", "4", "2", "11", "1", "0", "", "", "", ""},
                     {"2", "4", "2", "12", "1", "0", "", "", "", ""},
                     {"3", "5", "6", "13", "1", "0", "", "", "", ""}});
    }

    // Runs of the play callback; the test framework builds a new fixture for each test, so it
    // starts at 0.
    int calls = 0;
    // Names of the popup callbacks in the order they ran; the popup test empties it before each
    // case.
    std::vector<std::string> answers;

    // Returns the menu, which is the first child of the outer scene, or null when the scene was
    // not created or that child has another type. A fatal assertion can't be used in a function
    // that returns a value, so the failure is only recorded here and callers must assert on the
    // result.
    DebugMenuScene* show() {
        engine::Scene* outer = DebugMenuScene::createScene();
        EXPECT_TRUE(outer);
        if (!outer) {
            return nullptr;
        }
        runScene(outer);
        frames(1);
        return dynamic_cast<DebugMenuScene*>(outer->getChildren().front());
    }

    // A page is a layout whose first child is the list. The result is null when the view has no
    // item for the page or the first child is not a list; the layout must have at least one child,
    // as front() is taken without a check.
    static engine::ListView* listOf(engine::PageView* view, long page) {
        engine::Widget* layout = view->getItem(page);
        return layout ? dynamic_cast<engine::ListView*>(layout->getChildren().front()) : nullptr;
    }

    // Reads the rows from first to last. A row without a text node gives "?", so the number of
    // strings still equals the number of rows. The list must not be null, which is why callers
    // assert on it first.
    static std::vector<std::string> rowTexts(engine::ListView* list) {
        std::vector<std::string> texts;
        for (engine::Widget* row : list->getItems()) {
            auto* text = dynamic_cast<engine::Text*>(row->getChildByName("text"));
            texts.push_back(text ? text->getString() : "?");
        }
        return texts;
    }

    // Counts the log entries that contain a mark such as "function:addPage line:340". The line
    // number is part of the mark, so the callers' numbers must follow the ones the logged entries
    // carry.
    static int assertsAt(const LogCapture& log, const std::string& function, int line) {
        const std::string mark = "function:" + function + " line:" + std::to_string(line);
        int count = 0;
        for (const auto& entry : log.lines()) {
            count += entry.text.find(mark) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(DebugMenuSceneTest, TheScreenShowsTheHeaderWithTheBuildAndAPageViewWithAnEmptyTopMenu) {
    DebugMenuScene* screen = show();
    ASSERT_TRUE(screen);
    BaseNode* base = screen->getBaseNode();
    auto* header = dynamic_cast<engine::Layout*>(base->getChildByName("header"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(header->getContentSize().width, 610);
    EXPECT_FLOAT_EQ(header->getContentSize().height, 150);
    // Its top edge sits 10 units below the top of the design area.
    EXPECT_FLOAT_EQ(header->getPosition().y + (1 - header->getAnchorPoint().y) * 150, BaseNode::kHeight - 10);
    auto* close = dynamic_cast<engine::Text*>(header->getChildByName("close"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->getString(), "Close");
    auto* version = dynamic_cast<engine::Text*>(header->getChildByName("version"));
    ASSERT_TRUE(version);
    const std::string build = version->getString();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with "Ver.".
    EXPECT_EQ(build.rfind("Ver.", 0), 0u) << build;
    const std::string tail = "／releaseビルド／接続先：PRD";
    // Guards the subtraction in the next line: with a shorter text the unsigned difference would
    // wrap round and substr() would throw. Both sizes are in bytes, so the multi-byte characters
    // in the tail do no harm.
    ASSERT_GE(build.size(), tail.size());
    EXPECT_EQ(build.substr(build.size() - tail.size()), tail);

    engine::PageView* view = screen->getPageView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getLocalZOrder(), 3);
    // 170 less than the design area, of which the header and the gap above it take 150 + 10 = 160.
    EXPECT_FLOAT_EQ(view->getContentSize().height, BaseNode::kHeight - 170);
    ASSERT_EQ(view->getPages().size(), 1u);
    engine::ListView* top = listOf(view, 0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->getTag(), DebugMenuScene::kListTop);
    EXPECT_FLOAT_EQ(top->getContentSize().width, 610);
    EXPECT_FLOAT_EQ(top->getContentSize().height, BaseNode::kHeight - 170);
    EXPECT_TRUE(top->getItems().empty());
}

TEST_F(DebugMenuSceneTest, CloseFadesToTheHomeScreenOrTheTutorialHomeBeforeTheTutorialEnds) {
    struct Case {
        const char* tutorialPhase;
        bool home;
    };
    // Phase "1" has to lead to TutorialMainScene and "99" to MainScene. Both casts are checked in
    // each case, so that a third kind of scene would fail as well.
    for (const Case& c : {Case{"1", false}, Case{"99", true}}) {
        SCOPED_TRACE(c.tutorialPhase);
        // Loaded before the menu is built, so each case runs with its own phase from the start.
        world.load({{"tutorialPhase", c.tutorialPhase}});
        DebugMenuScene* screen = show();
        ASSERT_TRUE(screen);
        // The tap goes to the header as a whole, not to its "Close" text.
        ASSERT_TRUE(tap("//header"));
        frames(1);
        EXPECT_TRUE(screen->isMovePending());
        // One frame after the tap the running scene is the transition, which holds the new screen
        // as its incoming scene.
        auto* fade =
            dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_TRUE(fade);
        ASSERT_TRUE(fade->getInScene());
        engine::Node* next = fade->getInScene()->getChildren().front();
        EXPECT_EQ(dynamic_cast<MainScene*>(next) != nullptr, c.home);
        EXPECT_EQ(dynamic_cast<TutorialMainScene*>(next) != nullptr, !c.home);
        // Gives the fade a second to run before the next case puts up a scene of its own.
        runFor(1);
    }
}

TEST_F(DebugMenuSceneTest, MoveCodeEightFadesToTheSettingsScreen) {
    DebugMenuScene* screen = show();
    ASSERT_TRUE(screen);
    // Called directly with the code, as no button is needed to reach this branch.
    screen->onMoveScene(SceneVani::kSceneTypeSetting);
    frames(1);
    auto* fade = dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(fade);
    ASSERT_TRUE(fade->getInScene());
    EXPECT_TRUE(dynamic_cast<SettingScene*>(fade->getInScene()->getChildren().front()));
    // An unknown code leaves exactly this log entry, as a later test shows, so a count of 0 means
    // the code was recognised.
    EXPECT_EQ(assertsAt(log, "onMoveScene", 159), 0);
    runFor(1);
}

// The stored theme id is outside input: one the table lacks reads as the first theme.
TEST_F(DebugMenuSceneTest, TheBackgroundTakesTheStoredThemeAndAnUnknownIdFallsBackToTheFirst) {
    struct Case {
        // Tells an id that was not saved from a saved one; without a saved id the menu has to
        // report 0.
        bool stored;
        int id;
        int theme;
    };
    // 99 and -3 have no theme: the id is still reported as stored, while the colours come from
    // theme 0. The case without a stored id has to stay first, because the loop does not remove
    // the key again and a later case would find the value of the one before it.
    for (const Case& c : {Case{false, 0, 0}, Case{true, 1, 1}, Case{true, 99, 0}, Case{true, -3, 0}}) {
        SCOPED_TRACE(c.id);
        if (c.stored) {
            engine::UserDefault::getInstance()->setIntegerForKey(DebugMenuScene::kColorThemeKey, c.id);
        }
        DebugMenuScene* screen = show();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->getColorThemeId(), c.stored ? c.id : 0);
        for (bool first : {true, false}) {
            const engine::Color3B want = DebugMenuScene::themeColor(c.theme, DebugMenuScene::kColorBG, first);
            const engine::Color3B got = screen->getThemeColor(DebugMenuScene::kColorBG, first);
            EXPECT_EQ(got.r, want.r);
            EXPECT_EQ(got.g, want.g);
            EXPECT_EQ(got.b, want.b);
        }
    }
    // The two roles of a pair may differ, and the themes do.
    const engine::Color3B a = DebugMenuScene::themeColor(0, DebugMenuScene::kColorBG, true);
    const engine::Color3B b = DebugMenuScene::themeColor(1, DebugMenuScene::kColorBG, true);
    EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b);
}

TEST_F(DebugMenuSceneTest, PagesFillFromTheirBuilderAndTheViewScrollsToTheNewOne) {
    struct Case {
        int kind;
        size_t rows;
        const char* first;
        const char* last;
    };
    // The voice rows are numbered with three digits, from "001" to "181", which matches the count
    // of 181.
    const Case cases[] = {
        {DebugMenuScene::kListItemTestInfo, 19, "stageId:3 / charaId:1", "stageId:7 / charaId:8"},
        {DebugMenuScene::kListVoiceSample, 181, "001", "181"},
        {DebugMenuScene::kListMasterDL, 6, "setting", "banner"},
    };
    DebugMenuScene* screen = show();
    ASSERT_TRUE(screen);
    engine::PageView* view = screen->getPageView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Going back to the top menu makes the previous case's page one of those to the right, so
        // addPage() drops it and the count is 2 again. Started from page 1, the new page would be
        // the third.
        view->setCurrentPageIndex(0);
        screen->addPage(c.kind);
        // Pages right of the current one go first: the top menu and the new page remain.
        ASSERT_EQ(view->getPages().size(), 2u);
        // The new page exists as soon as addPage() returns, but the current index is read only
        // after two frames, when the view has moved on to it.
        frames(2);
        EXPECT_EQ(view->getCurrentPageIndex(), 1);
        engine::ListView* list = listOf(view, 1);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->getTag(), c.kind);
        const std::vector<std::string> texts = rowTexts(list);
        ASSERT_EQ(texts.size(), c.rows);
        EXPECT_EQ(texts.front(), c.first);
        EXPECT_EQ(texts.back(), c.last);
        // A row carries its data as its user object, and the kind stored there must agree with the
        // tag of the list.
        auto* data =
            dynamic_cast<DebugMenuScene::ListItemBaseData*>(list->getItems().front()->getUserObject());
        ASSERT_TRUE(data);
        EXPECT_EQ(data->getListType(), c.kind);
    }
}

TEST_F(DebugMenuSceneTest, UnknownPageKindsAndMoveCodesAreLoggedAndChangeNothing) {
    DebugMenuScene* screen = show();
    ASSERT_TRUE(screen);
    for (int kind : {-1, 9, 42}) {
        screen->addPage(kind);
    }
    // One entry for each of the three refused kinds; the page view still holds just the top menu.
    EXPECT_EQ(assertsAt(log, "addPage", 340), 3);
    EXPECT_EQ(screen->getPageView()->getPages().size(), 1u);
    // Each of these four codes must be logged once and must not start a transition.
    for (long code : {0L, 1L, 5L, 10L}) {
        screen->onMoveScene(code);
    }
    EXPECT_EQ(assertsAt(log, "onMoveScene", 159), 4);
    EXPECT_FALSE(dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene()));
}

TEST_F(DebugMenuSceneTest, PlayerInfoShowsEveryColumnOfThePlayerRow) {
    world.load({{"tutorialPhase", "3"}});
    DebugMenuScene* screen = show();
    ASSERT_TRUE(screen);
    screen->addPage(DebugMenuScene::kListPlayerInfo);
    engine::ListView* list = listOf(screen->getPageView(), 1);
    ASSERT_TRUE(list);
    const std::vector<std::string> texts = rowTexts(list);
    // Compared with the table's own column list, so a new column needs no change here.
    EXPECT_EQ(texts.size(), PlayerDAO::getInstance()->getColumnNames().size());
    // A row reads "column : value". It is searched for instead of being read at a fixed index, so
    // the column order is free.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "tutorialPhase : 3"), texts.end());
}

TEST_F(DebugMenuSceneTest, TheTalkListHasOneRowPerStageAndCharacterPair) {
    DebugMenuScene* screen = show();
    ASSERT_TRUE(screen);
    screen->addPage(DebugMenuScene::kListTalk);
    engine::ListView* list = listOf(screen->getPageView(), 1);
    ASSERT_TRUE(list);
    std::vector<std::string> texts = rowTexts(list);
    // Sorted first, so the comparison does not depend on the order in which the list groups its
    // pairs.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"stageId:4 / charaId:2", "stageId:5 / charaId:6"}));
}

TEST_F(DebugMenuSceneTest, PopupButtonsRunTheirCallableAndCancelClosesWhileOkRemovesAtOnce) {
    struct Case {
        const char* button;
        const char* answer;
        bool goneAtOnce;
    };
    // Both buttons end with the popup gone; the last field says whether it has gone right after
    // the tap or only after its closing time.
    for (const Case& c : {Case{"btn_cancel", "cancel", false}, Case{"btn_ok", "ok", true}}) {
        SCOPED_TRACE(c.button);
        answers.clear();
        DebugMenuScene* screen = show();
        ASSERT_TRUE(screen);
        screen->createPopup(
            "title", "", "", [this] { answers.push_back("cancel"); }, [this] { answers.push_back("ok"); });
        engine::Node* popup = screen->getBaseNode()->getChildByName(DebugMenuScene::kPopupName);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->getLocalZOrder(), 1000);
        // The popup starts with a vertical scale of 0 and has opened to full height 0.2 s later,
        // before its buttons are tapped.
        EXPECT_FLOAT_EQ(popup->getScaleY(), 0);
        runFor(0.2);
        EXPECT_FLOAT_EQ(popup->getScaleY(), 1);
        EXPECT_EQ(find<engine::Button>("//btn_cancel")->getTitleText(), "Cancel");
        EXPECT_EQ(find<engine::Button>("//btn_ok")->getTitleText(), "OK");
        ASSERT_TRUE(tap(std::string("//") + c.button));
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        // After Cancel the popup is still a child at this point, as it closes over time; after OK
        // it has already been removed.
        EXPECT_EQ(screen->getBaseNode()->getChildByName(DebugMenuScene::kPopupName) == nullptr, c.goneAtOnce);
        runFor(0.2);
        EXPECT_FALSE(screen->getBaseNode()->getChildByName(DebugMenuScene::kPopupName));
        // Still one answer after the closing time: finishing the close must not run the callable a
        // second time.
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(DebugMenuSceneTest, TheTalkDemoPopupOffersPlay) {
    DebugMenuScene* screen = show();
    ASSERT_TRUE(screen);
    // This popup takes a single callable, and it belongs to the confirm button, which is named
    // "btn_ok" here too but reads "Play".
    screen->createTalkDemoPopup("demo", [this] { ++calls; });
    runFor(0.2);
    auto* ok = find<engine::Button>("//btn_ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->getTitleText(), "Play");
    ASSERT_TRUE(tap("//btn_ok"));
    EXPECT_EQ(calls, 1);
}

TEST_F(DebugMenuSceneTest, DataResetDropsThePlayerTablesAndShieldsTheScreen) {
    DebugMenuScene* screen = show();
    ASSERT_TRUE(screen);
    // The player table must hold its row beforehand, or the check on it below would pass without
    // any reset.
    ASSERT_EQ(PlayerDAO::getInstance()->countAlldata(), 1);
    screen->playDataReset();
    sqliteDAO* tables[] = {PlayerCharaDAO::getInstance(),         PlayerChatHistoryDAO::getInstance(),
                           PlayerChatTLHistoryDAO::getInstance(), PlayerDAO::getInstance(),
                           PlayerInformationDAO::getInstance(),   PlayerItemDAO::getInstance(),
                           PlayerSettingDAO::getInstance(),       PlayerStoryDAO::getInstance(),
                           PlayerTalkDAO::getInstance()};
    for (sqliteDAO* table : tables) {
        // At most 0 instead of exactly 0, so a negative count from a table that is gone passes as
        // well as an empty table.
        EXPECT_LE(table->countAlldata(), 0) << table->getTableName();
    }
    engine::Node* shield = screen->getBaseNode()->getChildByName(DebugMenuScene::kTouchShieldName);
    ASSERT_TRUE(shield);
    // 6 lies above the page view at 3 and the header at 4, so the shield covers both, and below a
    // popup at 1000.
    EXPECT_EQ(shield->getLocalZOrder(), 6);
    // The shield is there at once but starts fully transparent; 0.6 s later it has reached its
    // final opacity of 200.
    EXPECT_EQ(shield->getOpacity(), 0);
    runFor(0.6);
    EXPECT_EQ(shield->getOpacity(), 200);
    // Nothing under the shield answers any more.
    ASSERT_TRUE(tap("//header"));
    EXPECT_FALSE(screen->isMovePending());
}

} // namespace
