// The album's header and rows: which header buttons react in each state, the member, item and story rows
// built from their records, and the story row's hint balloon.
#include "Element/Album/AlbumHeader.h"
#include "Element/Album/AlbumItemListItem.h"
#include "Element/Album/AlbumMemberListItem.h"
#include "Element/Album/AlbumStoryListItem.h"
#include "Element/Album/kCharaThemeColors.h"
#include "Element/IconStory.h"
#include "Utils/RandomSource.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Widget.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

// Builds the album's header and its rows one at a time, from records filled in by hand, with no
// album screen around them. Taps on the header come back through a callback that appends to
// `pressed`; the rows are instead read from their node trees, by the names the layout gives the
// nodes. Whatever a row takes from its record is in place as soon as create returns. Taps and
// animations need the node in `scene` first, and then time moved on with runFor or frames.
class AlbumPartsTest : public SceneTest {
protected:
    std::vector<int> pressed;

    // Taps each header button in turn (past the lock after each) and returns the buttons that reported.
    std::vector<int> tapHeader() {
        // Emptied first, so the result covers this round alone. The buttons are tried in the order
        // wall, close, back, and the expected lists have to keep that order.
        pressed.clear();
        for (const char* name : {"//btn_wall", "//btn_close", "//btn_back"}) {
            tap(name);
            runFor(0.6);
        }
        return pressed;
    }

    // Ids start at 100, so index 2 gives id 102 and "title 2", and an id can't pass for an index.
    // The cleared type and stage group keep their defaults unless the test sets them.
    static AlbumStoryDTO story(int index, bool watched, const std::string& hint) {
        AlbumStoryDTO dto;
        dto.index = index;
        dto.watched = watched;
        dto.storyId = 100 + index;
        dto.title = "title " + std::to_string(index);
        dto.unlockHint = hint;
        return dto;
    }
};

typedef std::vector<int> Btns;

TEST_F(AlbumPartsTest, HeaderButtonsFollowTheStateAndStayDeadWhileTheHeaderMoves) {
    AlbumHeader* header = AlbumHeader::create();
    ASSERT_NE(header, nullptr);
    header->callback = [this](AlbumHeader::Btn btn) { pressed.push_back(btn); };
    scene->addChild(header);
    EXPECT_FLOAT_EQ(header->getContentSize().height, 120);

    EXPECT_EQ(tapHeader(), (Btns{AlbumHeader::kBtnWall, AlbumHeader::kBtnClose}));

    // The state changes with the call itself, before a single frame has run, so state 1 doesn't
    // mean that the header has come to rest.
    header->playGoToStoryListAnimation();
    EXPECT_EQ(header->getState(), 1);
    frames(2);
    // tapHeader can't be used here: its waits of 0.6 s between taps would run past the end of the
    // animation being tested.
    pressed.clear();
    tap("//btn_back");
    tap("//btn_wall");
    EXPECT_TRUE(pressed.empty()) << "no button reacts during the animation";
    runFor(0.6);
    EXPECT_EQ(tapHeader(), (Btns{AlbumHeader::kBtnBack}));
    // The back button rests where the animation left it.
    EXPECT_FLOAT_EQ(header->getCsbNode()->getChildByName("group_02")->getPositionX(), 0);

    header->playBackToMainAnimation();
    runFor(0.6);
    EXPECT_EQ(tapHeader(), (Btns{AlbumHeader::kBtnWall, AlbumHeader::kBtnClose}));

    header->setAllButtonEnabled(false);
    EXPECT_TRUE(tapHeader().empty());
    // Enabled again before the callback goes, so that the empty result below comes from the lack
    // of a callback and not from dead buttons.
    header->setAllButtonEnabled(true);
    header->callback = nullptr;
    EXPECT_TRUE(tapHeader().empty()) << "no callback, nothing to report to";
}

TEST_F(AlbumPartsTest, MemberRowShowsNameColourAndEndingMarks) {
    // With charaType 0 both marks stay visible and only the enabled flag tells whether the ending
    // was watched. With charaType 1 the unwatched ending's mark is hidden as well.
    struct Case {
        int charaId;
        int charaType;
        bool love;
        bool friendly;
        const char* name;
        bool loveEnabled, loveVisible, friendEnabled, friendVisible;
    };
    const Case cases[] = {
        {1, 0, false, false, "A", false, true, false, true},
        {2, 0, true, false, "B", true, true, false, true},
        {3, 0, false, true, "C", false, true, true, true},
        {4, 1, false, true, "D", false, false, true, false}, // one ending: only its mark, once seen
        {5, 1, true, false, "E", true, true, false, false},
        {6, 0, false, false, "ﾃｵ･ﾙｼｪﾙﾀﾞ･\n白樺", false, true, false, true},
        {0, 0, false, false, "F", false, true, false, true},
        {9, 0, false, false, "G", false, true, false, true},
    };
    for (const Case& c : cases) {
        AlbumCharaDTO member;
        member.chara.charaId = c.charaId;
        member.chara.charaType = c.charaType;
        // For character 6 the record's name differs from the expected two-line text, which shows
        // that the row puts in a text of its own for that id.
        member.chara.name = c.charaId == 6 ? "master text" : c.name;
        member.chara.image_album_btn = "tmb_" + std::to_string(c.charaId) + ".png";
        member.playerChara.isWatchedLoveED = c.love;
        member.playerChara.isWatchedFriendED = c.friendly;
        AlbumMemberListItem* row = AlbumMemberListItem::create(member);
        ASSERT_NE(row, nullptr);
        scene->addChild(row);
        engine::Node* csb = row->getCsbNode();
        auto* name = csb->getChildByPath<engine::Text>("//name");
        EXPECT_EQ(name->getString(), c.name) << c.charaId;
        // Ids 1 to 7 take their colour from the table. The cases 0 and 9 lie on either side of
        // that range and must fall back to black; the condition also keeps this test from indexing
        // the table with them.
        const bool themed = c.charaId >= 1 && c.charaId <= 7;
        EXPECT_EQ(name->getTextColor(), themed ? kCharaThemeColors[c.charaId] : engine::Color3B::black())
            << c.charaId;
        auto* love = csb->getChildByPath<engine::Widget>("//loveend");
        auto* friendly = csb->getChildByPath<engine::Widget>("//friendend");
        EXPECT_EQ(love->isEnabled(), c.loveEnabled) << c.charaId;
        EXPECT_EQ(love->isVisible(), c.loveVisible) << c.charaId;
        EXPECT_EQ(friendly->isEnabled(), c.friendEnabled) << c.charaId;
        EXPECT_EQ(friendly->isVisible(), c.friendVisible) << c.charaId;
        EXPECT_EQ(csb->getChildByPath<engine::Sprite>("//chara_tmb_diary")->getPictureName(),
                  "csb/lirra/material/chara_tmb_diary/" + member.chara.image_album_btn);
    }
}

TEST_F(AlbumPartsTest, ItemCellPicturesAndTiltOfOwnedItems) {
    unsigned seed = 7;
    // The source hands out 7 every time it is asked, and holds `seed` by reference, so it has to
    // be taken out again before the test returns.
    RandomSource::setSeedSourceForTesting([&seed] { return seed; });
    AlbumItemDTO item;
    item.image = "item_3.png";
    item.image_tape = "tape_3.png";
    float tilts[2] = {};
    for (int i = 0; i < 2; ++i) {
        item.owned = true;
        AlbumItemListItem* cell = AlbumItemListItem::create(item);
        ASSERT_NE(cell, nullptr);
        tilts[i] = cell->getCsbNode()->getRotation();
        EXPECT_GE(tilts[i], -2.0f);
        EXPECT_LT(tilts[i], 2.0f);
        // An untouched node has rotation 0, so this tells a drawn tilt from none at all. The range
        // is half open: -2 may occur, 2 may not.
        EXPECT_NE(tilts[i], 0.0f);
        EXPECT_FALSE(cell->getCsbNode()->getChildByPath<engine::Widget>("//mask")->isTouchEnabled());
        EXPECT_EQ(cell->getCsbNode()->getChildByPath<engine::Sprite>("//item_sample")->getPictureName(),
                  "csb/lirra/material/item/item_3.png");
        EXPECT_EQ(cell->getCsbNode()->getChildByPath<engine::Sprite>("//item_base_tape")->getPictureName(),
                  "csb/lirra/material/tape/tape_3.png");
    }
    // Equal tilts mean that the second cell started again from seed 7. A generator carried over
    // from the first cell would be expected to give another value.
    EXPECT_FLOAT_EQ(tilts[0], tilts[1]) << "one draw per cell from the seeded generator";
    RandomSource::setSeedSourceForTesting(nullptr);

    item.owned = false;
    AlbumItemListItem* missing = AlbumItemListItem::create(item);
    ASSERT_NE(missing, nullptr);
    // An item that isn't owned gets no tilt, so its cell stays straight.
    EXPECT_FLOAT_EQ(missing->getCsbNode()->getRotation(), 0);
    // The owned cells were read without a scene; this one joins it so that its animation can
    // advance during the two frames below.
    scene->addChild(missing);
    missing->playAnimation(false);
    frames(2);
    // "off" darkens the picture.
    EXPECT_EQ(missing->getCsbNode()->getChildByPath("//item_sample")->getColor(),
              engine::Color3B(40, 40, 40));
}

TEST_F(AlbumPartsTest, StoryRowTitleColoursIconAndWhatATapMayDo) {
    // A tap may play a watched story. It may show a hint only if the story is unwatched, has a
    // hint text and isn't at index 0: the case with index 2 meets all three, the one with index 1
    // fails on its empty text.
    struct Case {
        int index;
        bool watched;
        const char* hint;
        StageClearedType cleared;
        const char* text;
        bool hintable;
        bool playable;
    };
    const Case cases[] = {
        {0, true, "hint", kStageClearedTypeLove, "title 0", false, true},
        {0, false, "hint", kStageClearedTypeNone, "？？？", false, false}, // the first row never hints
        {1, false, "", kStageClearedTypeNone, "？？？", false, false},
        {2, false, "hint", kStageClearedTypeFriend, "？？？", true, false},
        {3, true, "", kStageClearedTypeNone, "title 3", false, true},
    };
    for (const Case& c : cases) {
        AlbumStoryDTO dto = story(c.index, c.watched, c.hint);
        dto.clearedType = c.cleared;
        // Source of the "2" expected on the icon below. The case with index 0 expects it too, so
        // the number can't come from the index.
        dto.stageGroup = kStageGroup2;
        AlbumStoryListItem* row = AlbumStoryListItem::create(dto);
        ASSERT_NE(row, nullptr);
        engine::Node* csb = row->getCsbNode();
        auto* name = csb->getChildByPath<engine::Text>("//name");
        EXPECT_EQ(name->getString(), c.text) << c.index;
        EXPECT_EQ(name->getTextColor(),
                  c.watched ? engine::Color3B(132, 124, 159) : engine::Color3B(255, 255, 255));
        EXPECT_EQ(csb->getChildByPath("//bg")->getColor(),
                  c.watched ? engine::Color3B(255, 246, 246) : engine::Color3B(223, 208, 208));
        EXPECT_EQ(row->canShowHint(), c.hintable) << c.index;
        EXPECT_EQ(row->canPlayStory(), c.playable) << c.index;
        IconStory* icon = nullptr;
        // The icon carries no name to look up, so the direct children are searched by type and the
        // first match is kept.
        for (engine::Node* child : csb->getChildren()) {
            icon = icon ? icon : dynamic_cast<IconStory*>(child);
        }
        // The cleared type alone decides on the icon: the unwatched story with index 2 has one,
        // the watched story with index 3 has none and keeps its hidden placeholder.
        if (c.cleared == kStageClearedTypeNone) {
            EXPECT_EQ(icon, nullptr);
            EXPECT_FALSE(csb->getChildByName("icon_story")->isVisible());
        } else {
            ASSERT_NE(icon, nullptr) << c.index;
            EXPECT_EQ(icon->getIconText()->getString(), "2");
            EXPECT_EQ(csb->getChildByName("icon_story"), nullptr) << "the placeholder is replaced";
        }
    }
}

// Follows one balloon through its life: showHint attaches it at once and calls back when "in"
// ends, the loop then runs silently, and hideHint calls back when "out" ends and the balloon is
// gone.
TEST_F(AlbumPartsTest, HintBalloonComesInLoopsAndGoesOut) {
    AlbumStoryListItem* row = AlbumStoryListItem::create(story(2, false, "Clear the second story"));
    ASSERT_NE(row, nullptr);
    scene->addChild(row);
    int shown = 0;
    int hidden = 0;
    row->showHint([&shown] { ++shown; });
    ASSERT_NE(row->getHint(), nullptr);
    EXPECT_TRUE(row->isShowingHint());
    EXPECT_EQ(effectsPlayed("se_stroke"), 1);
    EXPECT_EQ(row->getHint()->getChildByPath<engine::Text>("//movie_baloon//Text_3")->getString(),
              "Clear the second story");
    // The balloon sits at the middle of the row's top edge.
    EXPECT_FLOAT_EQ(row->getHint()->getPositionX(), row->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(row->getHint()->getPositionY(), row->getContentSize().height);
    EXPECT_EQ(shown, 0);
    runFor(0.3); // "in" is 11 frames at 60 a second, after a frame's delay
    EXPECT_EQ(shown, 1);

    row->showHint([&shown] { ++shown; });
    EXPECT_EQ(shown, 2) << "a second show calls back at once";
    // Still one sound: asking again while the balloon is up doesn't start it anew.
    EXPECT_EQ(effectsPlayed("se_stroke"), 1);
    runFor(2.0);
    EXPECT_EQ(shown, 2) << "the loop does not call back again";

    row->hideHint([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 0);
    // The balloon has to outlive the call to hideHint, since it is still playing "out".
    EXPECT_NE(row->getHint(), nullptr);
    runFor(0.3);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(row->getHint(), nullptr);
    EXPECT_FALSE(row->isShowingHint());
    // Checks the tree as well as the getter: the node itself must be gone, not just the row's
    // pointer to it.
    EXPECT_EQ(row->getCsbNode()->getChildByName("diary_story_hint"), nullptr);
    row->hideHint([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 2) << "nothing showing: at once";
}

} // namespace
