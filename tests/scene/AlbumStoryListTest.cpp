// The album's story list: its header for a character and for the log, and what a tap on each kind of row
// does with the hint balloons and replays.
#include "Element/Album/AlbumStoryList.h"
#include "Element/Album/AlbumStoryListItem.h"
#include "Element/Album/kCharaThemeColors.h"
#include "engine/ListView.h"
#include "engine/Sprite.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

class AlbumStoryListTest : public SceneTest {
protected:
    std::vector<int> replays;

    static std::vector<AlbumStoryDTO> stories() {
        struct Row {
            bool watched;
            const char* hint;
        };
        const Row rows[] = {
            {false, "first"}, {false, ""}, {false, "hint A"}, {false, "hint B"}, {true, "old hint"}};
        std::vector<AlbumStoryDTO> list;
        for (const Row& r : rows) {
            AlbumStoryDTO dto;
            dto.index = static_cast<int>(list.size());
            dto.storyId = 50 + dto.index;
            dto.watched = r.watched;
            dto.title = "story " + std::to_string(dto.index);
            dto.unlockHint = r.hint;
            list.push_back(dto);
        }
        return list;
    }

    static CharaDTO chara(int charaId) {
        CharaDTO dto;
        dto.charaId = charaId;
        dto.image_zoom = "zoom.png";
        dto.image_name = "name.png";
        return dto;
    }

    AlbumStoryList* addList(bool isLog) {
        AlbumStoryList* list = AlbumStoryList::create(stories(), chara(3), isLog);
        EXPECT_NE(list, nullptr);
        list->callback = [this](const AlbumStoryDTO& story) { replays.push_back(story.storyId); };
        scene->addChild(list);
        return list;
    }

    static AlbumStoryListItem* row(AlbumStoryList* list, int index) {
        return dynamic_cast<AlbumStoryListItem*>(
            list->getListView()->getItem(index + 1)->getChildByName("listItem"));
    }

    void tapRow(AlbumStoryList* list, int index) {
        engine::Widget* widget = list->getListView()->getItem(index + 1);
        const engine::Size size = widget->getContentSize();
        driver.tapAt(widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    static std::vector<int> hintedRows(AlbumStoryList* list) {
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i) {
            if (row(list, i)->isShowingHint()) {
                shown.push_back(i);
            }
        }
        return shown;
    }
};

TEST_F(AlbumStoryListTest, HeaderShowsTheCharacterOrKeepsTheLogLook) {
    for (bool isLog : {false, true}) {
        AlbumStoryList* list = addList(isLog);
        ASSERT_NE(list, nullptr);
        engine::ListView* view = list->getListView();
        ASSERT_EQ(view->getItems().size(), 6u);
        EXPECT_FALSE(view->getItem(0)->isTouchEnabled());
        EXPECT_TRUE(view->getItem(1)->isTouchEnabled());
        EXPECT_EQ(view->getParent(), list->getCsbNode()) << "the list takes the placeholder's place";
        EXPECT_EQ(list->getCsbNode()->getChildByName("ListView"), nullptr);
        ASSERT_NE(list->getMaidenClub(), nullptr);

        engine::Node* header = view->getItem(0)->getChildren().at(0);
        auto* zoom = header->getChildByPath<engine::Sprite>("//chara_zoom");
        auto* name = header->getChildByPath<engine::Sprite>("//chara_name");
        EXPECT_EQ(header->getChildByName(" maidenclub")->isVisible(), isLog);
        EXPECT_EQ(zoom->getPictureName(), isLog ? "" : "csb/lirra/material/chara_zoom/zoom.png");
        EXPECT_EQ(name->getPictureName(), isLog ? "" : "csb/lirra/material/chara_name/name.png");
        EXPECT_EQ(header->getChildByName("bg_02")->getColor(),
                  isLog ? engine::Color3B(255, 150, 175) : kCharaThemeColors[3]);
    }
}

TEST_F(AlbumStoryListTest, TapsShowAndHideHintsAndReplayWatchedStories) {
    AlbumStoryList* list = addList(false);
    ASSERT_NE(list, nullptr);
    struct Step {
        int row;
        std::vector<int> hinted; // after the balloons have settled
        std::vector<int> replays;
    };
    const Step steps[] = {
        {0, {}, {}},       // the first row never hints
        {1, {}, {}},       // no hint text
        {2, {2}, {}},      //
        {2, {}, {}},       // the same row again hides it
        {2, {2}, {}},      //
        {3, {3}, {}},      // another row: the first hides, then the second shows
        {4, {}, {54}},     // a watched row hides the balloon, then asks for its replay
        {4, {}, {54, 54}}, // whatever its hint text
    };
    for (const Step& s : steps) {
        tapRow(list, s.row);
        runFor(0.6);
        EXPECT_EQ(hintedRows(list), s.hinted) << "row " << s.row;
        EXPECT_EQ(replays, s.replays) << "row " << s.row;
        EXPECT_TRUE(list->isEnabled()) << "row " << s.row;
    }
    EXPECT_EQ(effectsPlayed("se_stroke"), 3);
}

TEST_F(AlbumStoryListTest, TapsWaitWhileABalloonComesIn) {
    AlbumStoryList* list = addList(false);
    ASSERT_NE(list, nullptr);
    tapRow(list, 2);
    EXPECT_FALSE(list->isEnabled());
    frames(2);
    // A second finger on another row, while the balloon comes in, is ignored by the page.
    tapRow(list, 4);
    runFor(0.6);
    EXPECT_TRUE(replays.empty());
    EXPECT_EQ(hintedRows(list), (std::vector<int>{2}));
    EXPECT_TRUE(list->isEnabled());

    // The pager turns the page off while it slides.
    list->setEnabled(false);
    tapRow(list, 4);
    runFor(0.6);
    EXPECT_TRUE(replays.empty());
    EXPECT_EQ(hintedRows(list), (std::vector<int>{2}));
}

} // namespace
