/*
 * Checks the chat page as a whole: its footer tabs, the scrolling list, the header title, the
 * unread badges and the callbacks that rows trigger. ChatMainTest fills the world with three
 * characters and twelve notices, and makePage joins a header and a page and records each opened
 * row as text in opened. Tests switch tabs by button or setType, tap rows through the page's touch
 * handler, and compare list, title and badges. ChatMainRoomsTest uses the model's own world
 * instead, where messages arrive as time is moved on.
 */
#include "Element/Chat/ChatMain.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "Element/Chat/ChatFooter.h"
#include "Element/Chat/ChatFriendsItem.h"
#include "Element/Chat/ChatHeader.h"
#include "Element/Chat/ChatOtherItem.h"
#include "Element/Chat/ChatTalkTopItem.h"
#include "Element/Chat/ChatTimeLineItem.h"
#include "Element/IconNoti.h"
#include "Service/ChatService.h"
#include "engine/Button.h"
#include "engine/ListView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "support/ChatWorld.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

class ChatMainTest : public SceneTest {
protected:
    ChatHeader* header = nullptr;
    ChatMain* page = nullptr;
    // One entry per callback, with the kind of row first and its data after it, so a comparison
    // shows both which callback ran and which record it got.
    std::vector<std::string> opened;

    void prepareWorld() override {
        player["isChatTutorialFinished"] = "1";
        world.charas({{1, 0}, {2, 0}, {3, 0}});
        std::vector<std::vector<std::string>> notices;
        // The id serves as the order too, so "notice 1" is the top row, on which the tapping tests
        // rely.
        for (int id = 1; id <= kNotices; ++id) {
            notices.push_back({std::to_string(id), std::to_string(id), "notice " + std::to_string(id),
                               "2017.12.01", "text", ""});
        }
        world.table("information", {"id", "infoOrder", "title", "listDate", "information", "unlock_DOW"},
                    notices);
    }

    // Called by each test rather than in SetUp. The header comes first because the page is created
    // with it and writes the tab's title into it.
    void makePage() {
        header = ChatHeader::create();
        ASSERT_NE(header, nullptr);
        scene->addChild(header);
        page = ChatMain::create(header);
        ASSERT_NE(page, nullptr);
        scene->addChild(page);
        page->friendsItemCallback = [this](const ChatTalkTopItemDTO& e) {
            opened.push_back("friends " + e.name);
        };
        page->talkItemCallback = [this](const ChatTalkTopItemDTO& e) {
            opened.push_back("talk " + std::to_string(e.charaId) + "/" + std::to_string(e.chatTalkType));
        };
        page->timeLineItemCallback = [this](ChatTimeLineItemDTO p) { opened.push_back("post " + p.msg); };
        page->otherItemCallback = [this](const ChatOtherItemDTO& n) {
            opened.push_back("notice " + n.title);
        };
        page->timeLineIconCallback = [this](ChatTimeLineItemDTO p) { opened.push_back("icon " + p.msg); };
        // Gives the new page a moment to run before a test touches it.
        runFor(0.1);
    }

    engine::Widget* wrapper(long index) const { return page->getListView()->getItem(index); }
    // The list holds wrapper widgets, and the actual row is the wrapper's child named kItemName.
    // Touches go to the wrapper, while records and badges are on the row. Null when there is no
    // such wrapper.
    engine::Node* row(long index) const {
        engine::Widget* item = wrapper(index);
        return item ? item->getChildByName(ChatMain::kItemName) : nullptr;
    }
    // Calls the touch handler directly, without any hit test, so it also works for a row that is
    // scrolled out of view.
    void tapRow(long index) { page->onTouchesItem(wrapper(index), engine::Widget::TouchEventType::ENDED); }
    // The number of posts depends on the data, so the expected row count is asked from the service
    // instead of being written down.
    static size_t timeLineCount() {
        std::vector<ChatTimeLineItemDTO> posts;
        ChatService::getInstance()->getTimeLineHistoryForDisplay(posts);
        return posts.size();
    }
    std::string title() const { return header->getTitleText()->getString(); }
    bool badgeShown(IconNoti* badge) const { return badge->getCsbNode()->isVisible(); }

    // Enough rows to make the notice list taller than the scroll view, which the scrolling test
    // needs.
    static constexpr int kNotices = 12;
};

class ChatMainTutorialTest : public ChatMainTest {
protected:
    void prepareWorld() override {
        // The base version marks the tutorial as finished, so it has to run first; the other order
        // would undo the "0" below.
        ChatMainTest::prepareWorld();
        player["isChatTutorialFinished"] = "0";
        player["charaId"] = "1";
    }
};

// A bare record for one room. The item type is not set here and keeps the default of the DTO.
ChatTalkTopItemDTO room(int charaId, int chatTalkType) {
    ChatTalkTopItemDTO e;
    e.charaId = charaId;
    e.chatTalkType = chatTalkType;
    e.name = "chara" + std::to_string(charaId);
    e.msg = "hi";
    return e;
}

TEST_F(ChatMainTest, FooterMarksOnlyTheSelectedTab) {
    // Listed in the order of the ChatType values, because the index is used both as the tab to
    // select and as the tag expected on the button.
    const char* const names[] = {"btn_friends", "btn_talk", "btn_timeline", "btn_other"};
    for (int selected = 0; selected < 4; ++selected) {
        ChatFooter* footer = ChatFooter::create(static_cast<ChatType>(selected));
        ASSERT_NE(footer, nullptr);
        for (int key = 0; key < 4; ++key) {
            auto* button = footer->getCsbNode()->getChildByName<engine::Button>(names[key]);
            ASSERT_NE(button, nullptr) << names[key];
            EXPECT_EQ(button->getTag(), key) << names[key];
            EXPECT_EQ(button->isEnabled(), key != selected) << selected << " " << names[key];
            // The selected tab is fully opaque and the others stand at 153, which is 60 percent of
            // 255. getButtonOpacity has to give the same answer without looking at a button.
            EXPECT_EQ(button->getOpacity(), key == selected ? 255 : 153) << selected << " " << names[key];
            EXPECT_EQ(footer->getButtonOpacity(static_cast<ChatType>(key)), key == selected ? 255 : 153);
        }
    }
}

TEST_F(ChatMainTest, OpensOnTalkWithTheCharactersAndBadges) {
    makePage();
    EXPECT_EQ(page->getType(), kChatTypeTalk);
    EXPECT_EQ(title(), "Talk");
    EXPECT_EQ(page->getListView()->getItems().size(), 3u);
    EXPECT_NE(dynamic_cast<ChatTalkTopItem*>(row(0)), nullptr);
    ChatFooter* footer = page->getFooter();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->getPosition().y, 100);
    // Nothing unread in any room: the Talk badge is hidden; every notice is still unread.
    EXPECT_FALSE(badgeShown(footer->getIconNotiTalk()));
    EXPECT_TRUE(badgeShown(footer->getIconNotiOther()));
    // No notice has been read yet in this world, so the badge starts at the full count of 12.
    EXPECT_EQ(footer->getIconNotiOther()->getTextDegital()->getString(), std::to_string(kNotices));
    // The placeholder gave its place to the scroll view.
    EXPECT_EQ(page->getCsbNode()->getChildByName("ListView"), nullptr);
    EXPECT_EQ(page->getScrollView()->getContentSize().height, 816);
    EXPECT_EQ(page->getScrollView()->getPosition().y, 200);
}

TEST_F(ChatMainTest, TabButtonsSwitchListTitleAndSelection) {
    makePage();
    struct Case {
        const char* button;
        ChatType type;
        const char* title;
        size_t rows;
    };
    // The page opens on Talk, and the button of the shown tab is disabled, so Talk comes last.
    // Each case starts from the tab that the case before it selected.
    const Case cases[] = {
        {"//btn_other", kChatTypeOther, "Other", kNotices},
        {"//btn_friends", kChatTypeFriends, "Friends", 3},
        {"//btn_timeline", kChatTypeTimeLine, "TimeLine", timeLineCount()},
        {"//btn_talk", kChatTypeTalk, "Talk", 3},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that exactly one tap sound has to follow from this tap.
        engine::AudioEngine::getInstance()->clearCalls();
        ASSERT_TRUE(tap(c.button)) << c.button;
        runFor(0.6);
        EXPECT_EQ(page->getType(), c.type) << c.button;
        EXPECT_EQ(page->getFooter()->getType(), c.type) << c.button;
        EXPECT_EQ(title(), c.title) << c.button;
        EXPECT_EQ(page->getListView()->getItems().size(), c.rows) << c.button;
        EXPECT_EQ(effectsPlayed("se_01_tap"), 1) << c.button;
        auto* selected = find<engine::Button>(c.button);
        EXPECT_FALSE(selected->isEnabled()) << c.button;
    }
    // The shown tab's button is disabled: tapping it changes nothing.
    tap("//btn_talk");
    runFor(0.6);
    EXPECT_EQ(page->getType(), kChatTypeTalk);
}

TEST_F(ChatMainTest, SwitchingTabsStartsAtTheTopButARefreshKeepsThePlace) {
    makePage();
    page->setType(kChatTypeOther);
    engine::ScrollView* scroll = page->getScrollView();
    // A list that fits into the view has nothing to scroll, and then the top and the halfway
    // position below would be the same.
    ASSERT_GT(page->getListHeight(), scroll->getContentSize().height);
    const engine::Vec2 top = scroll->getInnerContainerPosition();
    // The container's position is measured from the bottom, so the top of a long list is a
    // negative y. With a view of 816 and a container of 1200 it is -384, and halfway is -192.
    EXPECT_FLOAT_EQ(top.y, scroll->getContentSize().height - scroll->getInnerContainerSize().height);
    // The list view sits at the top of the inner container and is as tall as its rows.
    EXPECT_FLOAT_EQ(page->getListView()->getPosition().y, scroll->getInnerContainerSize().height);
    EXPECT_FLOAT_EQ(page->getListView()->getContentSize().height, page->getListHeight());

    const engine::Vec2 halfway(0, top.y / 2);
    scroll->setInnerContainerPosition(halfway);
    // Refilling the list and selecting the tab that is already shown must both leave the player's
    // place alone.
    page->updateList();
    EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().y, halfway.y);
    page->setType(kChatTypeOther);
    EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().y, halfway.y);

    // Going to another tab and back counts as a fresh start, even though the place on this tab was
    // halfway.
    page->setType(kChatTypeTalk);
    page->setType(kChatTypeOther);
    EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().y, top.y);
}

TEST_F(ChatMainTest, TappingANoticeClearsItsMarkLowersTheBadgeAndOpensIt) {
    makePage();
    page->setType(kChatTypeOther);
    IconNoti* badge = page->getFooter()->getIconNotiOther();
    // The same row object is looked at again after the tap: the mark is hidden on it in place,
    // without a refill of the list.
    auto* notice = dynamic_cast<ChatOtherItem*>(row(0));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->getIconNoti()->getCsbNode()->isVisible());
    const int id = notice->getDTO().id;

    tapRow(0);
    EXPECT_FALSE(notice->getIconNoti()->getCsbNode()->isVisible());
    // Opening a notice stores a record for its id, and this record is what tells a later tap that
    // the notice has been read before.
    EXPECT_TRUE(PlayerInformationDAO::getInstance()->hasRecord(id));
    EXPECT_EQ(badge->getTextDegital()->getString(), std::to_string(kNotices - 1));
    EXPECT_EQ(opened, std::vector<std::string>{"notice notice 1"});

    // A notice read before does not lower the badge again.
    tapRow(0);
    EXPECT_EQ(badge->getTextDegital()->getString(), std::to_string(kNotices - 1));
    // Reading a notice again still opens it; only the record and the badge are left as they are.
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(ChatMainTest, AFingerOnTheTopRowOpensIt) {
    makePage();
    page->setType(kChatTypeOther);
    // The first row found is the top one, on screen after the tab change.
    ASSERT_TRUE(tap("//" + std::string(ChatMain::kItemName)));
    runFor(0.1);
    EXPECT_EQ(opened, std::vector<std::string>{"notice notice 1"});
}

TEST_F(ChatMainTest, RowTapsReachTheirCallableOnlyWhenEnabledAndEnded) {
    makePage();
    struct Case {
        const char* what;
        bool enabled;
        engine::Widget::TouchEventType touch;
        size_t opened;
    };
    // Only the end of a touch opens a row, and only while the page is enabled. The fourth case
    // repeats the first with the page disabled, so the difference comes from that flag alone.
    const Case cases[] = {
        {"ended", true, engine::Widget::TouchEventType::ENDED, 1},
        {"began", true, engine::Widget::TouchEventType::BEGAN, 0},
        {"canceled", true, engine::Widget::TouchEventType::CANCELED, 0},
        {"page disabled", false, engine::Widget::TouchEventType::ENDED, 0},
    };
    for (const Case& c : cases) {
        opened.clear();
        page->setEnabled(c.enabled);
        page->onTouchesItem(wrapper(0), c.touch);
        EXPECT_EQ(opened.size(), c.opened) << c.what;
    }
    page->setEnabled(true);
    page->otherItemCallback = nullptr;
    opened.clear();
    tapRow(0);
    EXPECT_TRUE(opened.empty()) << "a callable missing";
}

TEST_F(ChatMainTest, EachTabHandsItsRowsRecord) {
    makePage();
    page->setType(kChatTypeFriends);
    tapRow(1);
    // The tab is set before the list is filled by hand, because the page's current tab decides
    // which callback a tapped row goes to.
    page->setType(kChatTypeTalk);
    page->setListItem<ChatTalkTopItemDTO, ChatTalkTopItem>(kChatTypeTalk, {room(2, kChatTalkTypeShort)});
    tapRow(0);
    page->setType(kChatTypeTimeLine);
    ChatTimeLineItemDTO post;
    post.charaId = 2;
    post.msg = "sunny";
    // The list is replaced by one known post, so that the text to expect does not depend on the
    // posts in the world's data.
    page->setListItem<ChatTimeLineItemDTO, ChatTimeLineItem>(kChatTypeTimeLine, {post});
    tapRow(0);
    auto* item = dynamic_cast<ChatTimeLineItem*>(row(0));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->iconCallback);
    // The page gives each post row an icon callback that leads to timeLineIconCallback. It is
    // called directly here in place of a touch on the icon.
    item->iconCallback(item->getDTO());
    ASSERT_EQ(opened.size(), 4u);
    // The friend's name comes from the data, so only the start of the entry is compared: rfind
    // with position 0 finds the text at the beginning or not at all.
    EXPECT_EQ(opened[0].rfind("friends ", 0), 0u);
    EXPECT_EQ(opened[1], "talk 2/" + std::to_string(kChatTalkTypeShort));
    EXPECT_EQ(opened[2], "post sunny");
    EXPECT_EQ(opened[3], "icon sunny");
}

TEST_F(ChatMainTest, RowsAddUpToTheListHeight) {
    makePage();
    const std::vector<ChatTalkTopItemDTO> rooms = {room(1, 0), room(2, 0), room(3, 1)};
    page->setListItem<ChatTalkTopItemDTO, ChatTalkTopItem>(kChatTypeTalk, rooms);
    float sum = 0;
    for (long i = 0; i < 3; ++i) {
        // The height is taken from the wrappers, not from the rows inside them, as the wrappers
        // are what the list stacks.
        sum += wrapper(i)->getContentSize().height;
        EXPECT_TRUE(wrapper(i)->isTouchEnabled());
    }
    EXPECT_FLOAT_EQ(page->getListHeight(), sum);
    // A second fill starts from nothing.
    page->setListItem<ChatTalkTopItemDTO, ChatTalkTopItem>(kChatTypeTalk, {room(1, 0)});
    EXPECT_FLOAT_EQ(page->getListHeight(), wrapper(0)->getContentSize().height);
    // An empty list must bring the height back to 0; a height left from the fill before would
    // leave blank space to scroll through.
    page->setListItem<ChatTalkTopItemDTO, ChatTalkTopItem>(kChatTypeTalk, {});
    EXPECT_EQ(page->getListHeight(), 0);
    EXPECT_TRUE(page->getListView()->getItems().empty());
}

TEST_F(ChatMainTest, AnUnknownTabChangesNothing) {
    makePage();
    const size_t rows = page->getListView()->getItems().size();
    // A value outside the four tabs. The list and the title stay those of Talk, and a tap on row
    // 0, which would open a room on Talk, opens nothing.
    page->setType(static_cast<ChatType>(7));
    page->updateList();
    page->updateHeader();
    tapRow(0);
    EXPECT_EQ(title(), "Talk");
    EXPECT_EQ(page->getListView()->getItems().size(), rows);
    EXPECT_TRUE(opened.empty());
}

TEST_F(ChatMainTutorialTest, OnlyTheChosenCharactersLongTalkOpensAndTabsStay) {
    makePage();
    // The button takes the tap, but during the tutorial the page does not follow it and stays on
    // Talk.
    ASSERT_TRUE(tap("//btn_other"));
    runFor(0.6);
    EXPECT_EQ(page->getType(), kChatTypeTalk);
    EXPECT_EQ(title(), "Talk");

    struct Case {
        ChatTalkTopItemDTO entry;
        bool opens;
    };
    // The same rule as for the arrow on the rows: the chosen character, 1, and the long talk
    // together. The list is filled with one entry at a time, so row 0 is the entry under test.
    const Case cases[] = {
        {room(1, kChatTalkTypeLong), true},
        {room(1, kChatTalkTypeShort), false},
        {room(2, kChatTalkTypeLong), false},
        {room(1, kChatTalkTypeNone), false},
    };
    for (const Case& c : cases) {
        opened.clear();
        page->setListItem<ChatTalkTopItemDTO, ChatTalkTopItem>(kChatTypeTalk, {c.entry});
        tapRow(0);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.entry.charaId << "/" << c.entry.chatTalkType;
    }
}

} // namespace

namespace {

// The model's own world, where Ren's first long talk starts at once and its next message is due 30 s
// later.
class ChatMainRoomsTest : public EngineTest {
protected:
    // Supplies both the player's data and the clock; messages become due through tick, not through
    // frames of the scene.
    ChatWorld world;

    void SetUp() override {
        // Lets the layouts in this folder be found by their names alone.
        engine::FileUtils::getInstance()->addSearchPath("csb/lirra/UI/res/");
        runScene(engine::Scene::create());
    }
    // Puts visibility and number into one string, so a single comparison covers both. A hidden
    // badge gives "hidden" even if it still holds a number.
    static std::string talkBadge(ChatMain* page) {
        IconNoti* badge = page->getFooter()->getIconNotiTalk();
        return badge->getCsbNode()->isVisible() ? badge->getTextDegital()->getString() : "hidden";
    }
    // Reads the count from the record the row was made with, not from the service, so it shows
    // what the list knows at this moment. -1 means no row for the character, which differs from 0
    // for a row with nothing unread.
    static int unreadOfRow(ChatMain* page, int charaId) {
        for (engine::Widget* item : page->getListView()->getItems()) {
            auto* row = dynamic_cast<ChatTalkTopItem*>(item->getChildByName(ChatMain::kItemName));
            if (row && row->getDTO().charaId == charaId) {
                return row->getDTO().unreadCount;
            }
        }
        return -1;
    }
};

TEST_F(ChatMainRoomsTest, NewMessagesReachTheTalkListAndBadgeWhileThePageIsCovered) {
    ChatService* chat = world.start();
    // The header is optional: with null the page has no title to write, and the list and badges
    // work as usual.
    ChatMain* page = ChatMain::create(nullptr);
    ASSERT_NE(page, nullptr);
    const int before = chat->getUnReadChatMsgTotalCount();
    ASSERT_GT(before, 0);
    EXPECT_EQ(talkBadge(page), std::to_string(before));
    // Character 1 accounts for the entire unread count at the start, so its row and the badge can
    // be held against the same number.
    EXPECT_EQ(unreadOfRow(page, 1), before);

    page->setEnabled(false);
    // Just long enough for the next message, which is due after 30 s. The assertion below makes
    // sure that it has come; otherwise the rest would prove nothing.
    world.tick(30);
    const int after = chat->getUnReadChatMsgTotalCount();
    ASSERT_GT(after, before);
    EXPECT_EQ(unreadOfRow(page, 1), before) << "the list waits for the scene's refresh";
    // Brings both the badge and the list up to date, even while the page is disabled.
    page->updateTalkTop();
    EXPECT_EQ(talkBadge(page), std::to_string(after));
    EXPECT_EQ(unreadOfRow(page, 1), after);
}

TEST_F(ChatMainRoomsTest, AnotherTabKeepsItsListButTheTalkBadgeFollows) {
    // Set before start, so that the service begins with the tutorial already over.
    world.setPlayer("isChatTutorialFinished", "1");
    ChatService* chat = world.start();
    ChatMain* page = ChatMain::create(nullptr);
    ASSERT_NE(page, nullptr);
    page->setType(kChatTypeFriends);
    const size_t rows = page->getListView()->getItems().size();
    world.tick(30);
    // On a tab other than Talk this call must renew the badge and leave the list alone.
    page->updateTalkTop();
    EXPECT_EQ(page->getType(), kChatTypeFriends);
    EXPECT_EQ(page->getListView()->getItems().size(), rows);
    // The row count alone could miss a wrong refill, since Talk and Friends can have equally many
    // rows, as they do with 3 and 3 in ChatMainTest. The type of the first row settles it.
    EXPECT_NE(
        dynamic_cast<ChatFriendsItem*>(page->getListView()->getItem(0)->getChildByName(ChatMain::kItemName)),
        nullptr);
    EXPECT_EQ(talkBadge(page), std::to_string(chat->getUnReadChatMsgTotalCount()));
}

} // namespace
