// The album's pages over a small world: the main page's tabs and lists, the member list, the item grid and
// the quiz log with its radar chart.
#include "Data/TalkData.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "Element/Album/AlbumItemList.h"
#include "Element/Album/AlbumItemListItem.h"
#include "Element/Album/AlbumLog.h"
#include "Element/Album/AlbumMain.h"
#include "Element/Album/AlbumMemberList.h"
#include "Element/Album/AlbumMemberListItem.h"
#include "Scene/BaseNode.h"
#include "engine/Button.h"
#include "engine/DrawNode.h"
#include "engine/ListView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"
#include "support/SceneTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using DB = MasterDatabase;

// Fixture for the album pages. Callbacks of the pages under test append to members, items and
// events, so a test taps and then compares these lists, clearing them when it starts another round
// on a new page.
class AlbumPagesTest : public SceneTest {
protected:
    std::vector<int> members;
    std::vector<int> items;
    std::vector<std::string> events;

    void prepareWorld() override {
        world.stage({});
        // Listed by albumOrder: 2, 1, 3.
        ASSERT_TRUE(world.write("chara",
                                {{"charaId", DB::kKey}, {"charaType", DB::kInt}, {"albumOrder", DB::kInt}},
                                {{"1", "0", "2"}, {"2", "0", "1"}, {"3", "1", "3"}}));
        world.table("word_chara", {"charaId", "name"}, {{"1", "One"}, {"2", "Two"}, {"3", "Three"}});
        writeItems(7);
        player["userName"] = "Hana";
    }

    // Album order equals the item id, so items appear as 1, 2, 3 and so on. None is owned until a
    // test adds it through PlayerItemDAO.
    void writeItems(int count) {
        std::vector<std::vector<std::string>> rows;
        for (int id = 1; id <= count; ++id) {
            const std::string key = std::to_string(id);
            rows.push_back({key, "0", "1", key, "img" + key, "tape" + key, "se" + key});
        }
        ASSERT_TRUE(world.write("item",
                                {{"itemId", DB::kKey},
                                 {"type", DB::kInt},
                                 {"isAlbum", DB::kInt},
                                 {"albumOrder", DB::kReal},
                                 {"image", DB::kText},
                                 {"image_tape", DB::kText},
                                 {"se_path", DB::kText}},
                                rows));
    }

    // Creates the main page on the given tab, routes each of its callbacks into the fixture's
    // records and adds it to the scene. The lambdas hold the fixture, not the page.
    AlbumMain* addMain(bool charaSelectRow, AlbumType type) {
        AlbumMain* page = AlbumMain::create(charaSelectRow, type);
        EXPECT_NE(page, nullptr);
        page->memberCallback = [this](const AlbumCharaDTO& m) { members.push_back(m.chara.charaId); };
        page->charaSelectCallback = [this] { events.push_back("charaSelect"); };
        page->itemCallback = [this](const AlbumItemDTO& i) { items.push_back(i.itemId); };
        page->logStoryCallback = [this] { events.push_back("logStory"); };
        page->logStillCallback = [this] { events.push_back("logStill"); };
        scene->addChild(page);
        return page;
    }

    // Returns the list shown, or null unless the list area has exactly one child. A tab switch
    // that left the old list behind would therefore fail the tests too.
    static engine::Node* listOf(AlbumMain* page) {
        const auto& children = page->getListArea()->getChildren();
        return children.size() == 1 ? children.at(0) : nullptr;
    }

    // Taps a node's centre, worked out in its own coordinates and then converted to world space,
    // so it works wherever the node has been laid out.
    void tapNode(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        driver.tapAt(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
};

// Walks through the tabs and checks that each one swaps in its own kind of list and moves the
// marker, then that tapping the current tab builds a new list, and finally that a disabled page
// ignores its tabs.
TEST_F(AlbumPagesTest, TabsChooseTheListAndTheShownTabRebuildsItsList) {
    AlbumMain* page = addMain(true, kAlbumTypeMember);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(dynamic_cast<AlbumMemberList*>(listOf(page)), nullptr);
    // Fetched once and read after each switch, so the marker must outlive the lists that come and
    // go.
    const engine::Node* marker = page->getCsbNode()->getChildByPath("//tab_select");
    EXPECT_FLOAT_EQ(marker->getPositionX(), 107);

    struct Case {
        const char* tab;
        AlbumType type;
        float marker;
    };
    // The page starts on the member tab, so this order makes each tap a real change and ends where
    // it began. The marker positions match the centres of three equal parts of 640: about 107, 320
    // and 533.
    const Case cases[] = {{"//tab_02", kAlbumTypeItem, 320},
                          {"//tab_03", kAlbumTypeLog, 533},
                          {"//tab_01", kAlbumTypeMember, 107}};
    for (const Case& c : cases) {
        ASSERT_TRUE(tap(c.tab));
        // Gives the switch time to finish before the page is examined.
        runFor(0.6);
        EXPECT_EQ(page->getType(), c.type) << c.tab;
        EXPECT_FLOAT_EQ(marker->getPositionX(), c.marker) << c.tab;
        engine::Node* list = listOf(page);
        ASSERT_NE(list, nullptr) << c.tab;
        EXPECT_FLOAT_EQ(list->getContentSize().width, 640);
        const bool expected = c.type == kAlbumTypeMember ? dynamic_cast<AlbumMemberList*>(list) != nullptr
                              : c.type == kAlbumTypeItem ? dynamic_cast<AlbumItemList*>(list) != nullptr
                                                         : dynamic_cast<AlbumLog*>(list) != nullptr;
        EXPECT_TRUE(expected) << c.tab;
    }

    // A member collected since: tapping the tab shown builds the list afresh.
    PlayerItemDAO::getInstance()->add(3);
    // The loop ended on the member tab, so this first tap is an ordinary switch; the second tap
    // below is the one that hits the tab already shown.
    ASSERT_TRUE(tap("//tab_02"));
    runFor(0.6);
    auto* grid = dynamic_cast<AlbumItemList*>(listOf(page));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(tap("//tab_02"));
    runFor(0.6);
    // Only the address of the earlier grid is compared, since the grid itself may be gone after
    // the rebuild.
    EXPECT_NE(listOf(page), grid) << "the same tab rebuilt its list";
    // The comparison above would also pass with no list at all, so this makes sure that a new one
    // exists.
    ASSERT_NE(listOf(page), nullptr);

    page->setEnabled(false);
    // The tap itself still succeeds, which says nothing about whether the page reacted; only the
    // unchanged type shows that it was ignored.
    ASSERT_TRUE(tap("//tab_01"));
    runFor(0.6);
    EXPECT_EQ(page->getType(), kAlbumTypeItem) << "a disabled page keeps its tab";
}

// Runs once with the character select row and once without it. The row comes first and shifts the
// members down by one.
TEST_F(AlbumPagesTest, MemberRowsInAlbumOrderAndTheCharacterSelectRow) {
    for (bool withRow : {true, false}) {
        // Takes away the page of the previous round, so that searches and taps by path find only
        // the new one.
        scene->removeAllChildren();
        members.clear();
        events.clear();
        AlbumMain* page = addMain(withRow, kAlbumTypeMember);
        auto* list = dynamic_cast<AlbumMemberList*>(listOf(page));
        ASSERT_NE(list, nullptr);
        const auto& rows = list->getListView()->getItems();
        // Three characters, plus the select row when it is asked for.
        ASSERT_EQ(rows.size(), withRow ? 4u : 3u);
        EXPECT_EQ(find("//btn_charaselect") != nullptr, withRow);
        // Matters only in the round with the select row; without it row 0 is a member and the
        // check always passes.
        EXPECT_FALSE(rows.at(0)->isTouchEnabled() && withRow) << "the select row itself takes no touch";

        const size_t first = withRow ? 1 : 0;
        for (size_t i = first; i < rows.size(); ++i) {
            tapNode(rows.at(i));
            runFor(0.6);
        }
        // Characters 1, 2 and 3 have album orders 2, 1 and 3, so tapping from top to bottom
        // reports 2, 1, 3.
        EXPECT_EQ(members, (std::vector<int>{2, 1, 3}));
        EXPECT_EQ(dynamic_cast<AlbumMemberListItem*>(rows.at(first)->getChildByName("listItem"))
                      ->getCsbNode()
                      ->getChildByPath<engine::Text>("//name")
                      ->getString(),
                  "Two");
        if (withRow) {
            ASSERT_TRUE(tap("//btn_charaselect"));
            runFor(0.6);
            EXPECT_EQ(events, (std::vector<std::string>{"charaSelect"}));
        }

        list->setEnabled(false);
        tapNode(rows.at(first));
        runFor(0.6);
        // The records aren't cleared after the first taps, so 3 is the earlier count; a tap that
        // got through would make it 4.
        EXPECT_EQ(members.size(), 3u) << "a disabled page ignores its rows";
    }
}

// Checks the grid's layout first and then which item a tap at a given x reports. Owning items 1
// and 7 covers both a full row and the short last one.
TEST_F(AlbumPagesTest, ItemGridRowsOfThreeAndOnlyOwnedItemsAnswer) {
    PlayerItemDAO::getInstance()->add(1);
    PlayerItemDAO::getInstance()->add(7);
    AlbumMain* page = addMain(false, kAlbumTypeItem);
    auto* grid = dynamic_cast<AlbumItemList*>(listOf(page));
    ASSERT_NE(grid, nullptr);
    const auto& rows = grid->getListView()->getItems();
    // Seven items in rows of three give 3, 3 and 1.
    ASSERT_EQ(rows.size(), 3u);
    // W 640, cells 180 wide: step (640 - 540) / 4 + 180 = 205.
    const float xs[] = {115, 320, 525};
    const size_t cells[] = {3, 3, 1};
    for (size_t r = 0; r < rows.size(); ++r) {
        engine::Widget* row = rows.at(r);
        EXPECT_TRUE(row->isTouchEnabled());
        EXPECT_FLOAT_EQ(row->getContentSize().width, 640);
        EXPECT_FLOAT_EQ(row->getContentSize().height, 210);
        ASSERT_EQ(row->getChildrenCount(), cells[r]) << r;
        for (size_t c = 0; c < cells[r]; ++c) {
            // Cells carry their column, 0 to 2, as their tag, and the numbering starts again in
            // each row.
            engine::Node* cell = row->getChildByTag(static_cast<int>(c));
            ASSERT_NE(cell, nullptr);
            EXPECT_FLOAT_EQ(cell->getPositionX(), xs[c]) << r << " " << c;
            EXPECT_FLOAT_EQ(cell->getPositionY(), 0);
        }
    }

    struct Case {
        size_t row;
        float x; // in the row
        std::vector<int> expected;
    };
    // Cells span 25 to 205, 230 to 410 and 435 to 615. So x = 12 falls before the first cell and x
    // = 217 between the first two, and neither may report an item.
    const Case cases[] = {
        {0, 115, {1}}, // owned
        {0, 320, {}},  // item 2, not owned
        {0, 12, {}},   // the gap at the edge
        {0, 217, {}},  // the gap between two cells
        {2, 115, {7}}, // the last row's only cell, owned
        {2, 320, {}},  // nothing there
    };
    for (const Case& c : cases) {
        items.clear();
        engine::Widget* row = rows.at(c.row);
        driver.tapAt(row->convertToWorldSpace(engine::Vec2(c.x, 100)));
        runFor(0.6);
        EXPECT_EQ(items, c.expected) << c.row << " " << c.x;
    }
}

// On a window wider than the design the design area sits off the window's left edge; a tap still finds
// the cell under the finger.
TEST_F(AlbumPagesTest, ItemGridFindsTheCellUnderTheFingerOnAWideWindow) {
    // The window must have its new size before the scene and grid are built, as their placing
    // depends on it.
    setWindowSize(1136, 1136);
    engine::Scene* wide = engine::Scene::create();
    runScene(wide);
    BaseNode* base = BaseNode::create();
    wide->addChild(base);
    std::vector<AlbumItemDTO> list(3);
    for (int i = 0; i < 3; ++i) {
        list[i].itemId = i + 1;
        // All three are owned, so a tap that picks the wrong cell reports a wrong id instead of
        // staying silent.
        list[i].owned = true;
    }
    AlbumItemList* grid = AlbumItemList::create(engine::Size(640, 896), list);
    ASSERT_NE(grid, nullptr);
    grid->callback = [this](const AlbumItemDTO& item) { items.push_back(item.itemId); };
    base->addChild(grid);
    frames(1);
    engine::Widget* row = grid->getListView()->getItems().at(0);
    // At scale 1 the offset is (1136 - 640) / 2 = 248. Taking a world x for a row x would then
    // turn the first cell's 115 into 363, which lies in the second cell.
    ASSERT_GT(row->convertToWorldSpace(engine::Vec2(0, 0)).x, 200) << "the design area is centred";
    for (int tag = 0; tag < 3; ++tag) {
        tapNode(row->getChildByTag(tag));
        runFor(0.6);
    }
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3}));
}

// Adds quiz talks to the album world for the log page. Tests record results by talk id before they
// create the log, whose figures are then compared with those results.
class AlbumLogTest : public AlbumPagesTest {
protected:
    void prepareWorld() override {
        AlbumPagesTest::prepareWorld();
        // D: 4 talks, F: 1, C: 2, M: 1, S: 1, B: none.
        const char* types[] = {"D", "D", "D", "D", "F", "C", "C", "M", "S"};
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < 9; ++i) {
            rows.push_back(
                {std::to_string(i + 1), "4", "1", std::to_string(10 + i), "1", types[i], "", "", "", ""});
        }
        world.table("talk",
                    {"talkId", "stageId", "charaId", "routeGId", "rarity", "type", "unlock_STime",
                     "unlock_DOW", "unlock_appId", "android_ver"},
                    rows);
    }

    // Creates a log page directly, without the main page, and records which of its buttons was
    // reported. The flag decides whether the still button can be used.
    AlbumLog* addLog(bool hasCommonStills) {
        AlbumLog* log = AlbumLog::create(hasCommonStills);
        EXPECT_NE(log, nullptr);
        log->callback = [this](AlbumLog::Btn btn) {
            events.push_back(btn == AlbumLog::kBtnStory ? "story" : "still");
        };
        scene->addChild(log);
        return log;
    }
};

// The answered share is taken over the category's talks, the correct share over the answered ones
// only.
TEST_F(AlbumLogTest, PercentagesPerCategoryWithTheFullMarkHighlighted) {
    TalkData* talks = TalkData::getInstance();
    talks->updateQuizResult(1, true);
    talks->updateQuizResult(2, true);
    talks->updateQuizResult(3, false); // D: 3 of 4 answered, 2 of 3 right
    talks->updateQuizResult(5, true);  // F: all answered and right
    talks->updateQuizResult(6, false); // C: half answered, none right
    talks->updateQuizResult(9, true);  // S: all answered and right
    AlbumLog* log = addLog(true);
    struct Case {
        const char* group;
        const char* answered;
        const char* correct;
    };
    // Groups 01 to 06 are D, F, C, M, S and B. Fractions are cut, not rounded: 2 of 3 right gives
    // 66%. With nothing answered, as in M, or no talks at all, as in B, both figures are 0%.
    const Case cases[] = {{"01_group", "75%", "66%"}, {"02_group", "100%", "100%"}, {"03_group", "50%", "0%"},
                          {"04_group", "0%", "0%"},   {"05_group", "100%", "100%"}, {"06_group", "0%", "0%"}};
    const engine::Color3B full(255, 67, 120);
    const engine::Color3B plain(123, 115, 153);
    for (const Case& c : cases) {
        engine::Node* group = log->getLogNode()->getChildByName(c.group);
        ASSERT_NE(group, nullptr);
        auto* answered = group->getChildByPath<engine::Text>("//answer_number");
        auto* correct = group->getChildByPath<engine::Text>("//correct_number");
        EXPECT_EQ(answered->getString(), c.answered) << c.group;
        EXPECT_EQ(correct->getString(), c.correct) << c.group;
        // Each figure is coloured by its own value, so a category can have one highlighted and the
        // other plain.
        EXPECT_EQ(answered->getTextColor(), std::string(c.answered) == "100%" ? full : plain) << c.group;
        EXPECT_EQ(correct->getTextColor(), std::string(c.correct) == "100%" ? full : plain) << c.group;
    }
    // The title is built from the player name set in the fixture.
    EXPECT_EQ(log->getCobwebChart()->getChildByPath<engine::Text>("//Text")->getString(), "Hanaさんの女子力");
    // Log, chart and club stacked bottom-up in a 640 x 796 window.
    EXPECT_FLOAT_EQ(log->getContentSize().width, 640);
    EXPECT_FLOAT_EQ(log->getContentSize().height, 796);
    EXPECT_FLOAT_EQ(log->getCobwebChart()->getPositionY(), log->getLogNode()->getContentSize().height);
    // The content is 1520 high in a 796 high window, so the lowest parts are reached only by
    // scrolling.
    EXPECT_FLOAT_EQ(log->getScrollView()->getInnerContainerSize().height, 720 + 640 + 160);
}

// A vertex lies at the full radius times answered share times correct share. D has 2 of 4 answered
// and 1 of 2 right, so 0.5 x 0.5 = 0.25 of the radius of 250, which is 62.5.
TEST_F(AlbumLogTest, RadarChartReachesEachVertexByAnsweredTimesCorrect) {
    TalkData* talks = TalkData::getInstance();
    talks->updateQuizResult(5, true); // F: 1 x 1
    talks->updateQuizResult(6, true); // C: 0.5 x 1
    talks->updateQuizResult(1, true);
    talks->updateQuizResult(2, false); // D: 0.5 x 0.5
    AlbumLog* log = addLog(true);
    std::vector<engine::DrawNode*> wedges;
    // The chart has other children besides the wedges, so only draw nodes are collected, in child
    // order.
    for (engine::Node* child : log->getCobwebChart()->getChildren()) {
        if (auto* wedge = dynamic_cast<engine::DrawNode*>(child)) {
            wedges.push_back(wedge);
        }
    }
    // Stops here on a wrong count, because the loop below uses the index to read six tips.
    ASSERT_EQ(wedges.size(), 6u);
    // D, F, C, M, S, B; M, S and B have no result and keep the smallest radius.
    const engine::Vec2 tips[] = {{0, 62.5f},  {216, 125},       {108, -62.5f},
                                 {0, -6.25f}, {-5.4f, -3.125f}, {-5.4f, 3.125f}};
    for (size_t i = 0; i < wedges.size(); ++i) {
        EXPECT_FLOAT_EQ(wedges[i]->getPositionX(), 320);
        EXPECT_FLOAT_EQ(wedges[i]->getPositionY(), 296);
        ASSERT_EQ(wedges[i]->getTriangles().size(), 1u);
        const auto& triangle = wedges[i]->getTriangles()[0];
        // The highlight colour (255, 67, 120) as fractions of 255, at half opacity.
        EXPECT_EQ(triangle.color, engine::Color4F(1.0f, 0.2627451f, 0.47058824f, 0.5f));
        EXPECT_FLOAT_EQ(triangle.points[0].x, 0);
        EXPECT_FLOAT_EQ(triangle.points[0].y, 0);
        EXPECT_NEAR(triangle.points[1].x, tips[i].x, 1e-3) << i;
        EXPECT_NEAR(triangle.points[1].y, tips[i].y, 1e-3) << i;
        // Each wedge runs from the centre to its own tip and on to the next one; the remainder by
        // 6 joins the last wedge to the first and closes the shape.
        EXPECT_NEAR(triangle.points[2].x, tips[(i + 1) % 6].x, 1e-3) << i;
        EXPECT_NEAR(triangle.points[2].y, tips[(i + 1) % 6].y, 1e-3) << i;
    }
}

// Checks the still button on the log alone, with and without common stills, and then through the
// main page, which has to find out for itself whether there are any.
TEST_F(AlbumLogTest, StillButtonIsGreyAndDeadWithoutCommonStills) {
    for (bool stills : {true, false}) {
        scene->removeAllChildren();
        events.clear();
        AlbumLog* log = addLog(stills);
        engine::Button* still = log->getButton("btn_02");
        ASSERT_NE(still, nullptr);
        EXPECT_EQ(still->isEnabled(), stills);
        EXPECT_EQ(still->getOpacity(), stills ? 255 : 76);
        // The buttons sit at the foot of the page, below the first screenful.
        EXPECT_FALSE(tap("//btn_01") && !events.empty());
        runFor(0.6);
        // Brings the buttons into view, without which the taps below would miss them.
        log->getScrollView()->jumpToBottom();
        ASSERT_TRUE(tap("//btn_01"));
        runFor(0.6);
        ASSERT_TRUE(tap("//btn_02"));
        runFor(0.6);
        // Tapping the disabled button counts as a successful tap, so only the missing event shows
        // that it is dead.
        EXPECT_EQ(events, stills ? (std::vector<std::string>{"story", "still"})
                                 : (std::vector<std::string>{"story"}));
    }
    // Through the main page: the log tab gets no common still from an empty unlock table.
    scene->removeAllChildren();
    events.clear();
    // The table has to be empty before the page is created with the log tab already open.
    ASSERT_TRUE(world.writeUnlockMaterial({}));
    AlbumMain* page = addMain(false, kAlbumTypeLog);
    auto* log = dynamic_cast<AlbumLog*>(listOf(page));
    ASSERT_NE(log, nullptr);
    log->getScrollView()->jumpToBottom();
    ASSERT_TRUE(tap("//btn_01"));
    runFor(0.6);
    ASSERT_TRUE(tap("//btn_02"));
    runFor(0.6);
    // The story tap passes from the log through the main page to its logStoryCallback, while the
    // still tap leaves no event.
    EXPECT_EQ(events, (std::vector<std::string>{"logStory"}));
}

} // namespace
