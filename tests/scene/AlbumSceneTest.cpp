// The album screen: where it leaves for, the replay it remembers across the scene change, and its item
// popup.
#include "Scene/AlbumScene.h"
#include "Data/GameData.h"
#include "Element/Album/AlbumHeader.h"
#include "Element/Album/AlbumMain.h"
#include "Element/Album/AlbumStill.h"
#include "Element/Album/AlbumStoryList.h"
#include "Element/Album/PopupItem.h"
#include "Element/Chara/PopupChara.h"
#include "Element/Chara/PopupComfirmPlayStory.h"
#include "Element/IconStory.h"
#include "Framework/SlideViewVani.h"
#include "Scene/AlbumStoryScene.h"
#include "Scene/BaseNode.h"
#include "Scene/CharaSelectScene.h"
#include "Scene/MainScene.h"
#include "Scene/PrologueScene.h"
#include "Service/AlbumService.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ListView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

// Runs the album screen inside its scene and checks where control goes from there: to another
// screen, the story list, the still viewer or a popup. Tests call open, which lets the entry
// settle, and then either tap or call AlbumScene directly. A chosen replay travels in
// AlbumService's storySceneDTO, which outlives the change of scene; the album reads it on its next
// entry and resets it. Popups and stills hang under the base node by fixed names, so looking up a
// name tells whether one is open.
class AlbumSceneTest : public SceneTest {
protected:
    void TearDown() override {
        // The service is a singleton, so a replay kept by one test would otherwise make the next
        // test's album open with a story list.
        AlbumService::getInstance()->storySceneDTO = AlbumStorySceneDTO();
        SceneTest::TearDown();
    }

    // createScene returns the holder, and the album is its first child. The result is null if that
    // child is of another type, so callers assert it before use.
    AlbumScene* open(bool fromCharaSelect) {
        engine::Scene* holder = AlbumScene::createScene(fromCharaSelect);
        EXPECT_NE(holder, nullptr);
        runScene(holder);
        runFor(0.6);
        return holder ? dynamic_cast<AlbumScene*>(holder->getChildren().at(0)) : nullptr;
    }

    // The screen the running scene holds once any curtain has opened.
    template <class S> static S* running() {
        // The cast lets one lookup answer which screen is up: asking for a type that isn't among
        // the running scene's children gives null, as does having no running scene.
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<S*>(child)) {
                return screen;
            }
        }
        return nullptr;
    }

    // Sends a touch to the node's centre in world coordinates instead of calling the node, so a
    // popup that isn't listening yet can ignore it. A failed assertion here leaves only this
    // helper; the calling test goes on.
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        driver.tapAt(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    // Gives ids 70 and 71 with the titles "story 0" and "story 1", both watched. Later checks rely
    // on these numbers.
    static std::vector<AlbumStoryDTO> twoStories(int charaId) {
        std::vector<AlbumStoryDTO> list(2);
        for (int i = 0; i < 2; ++i) {
            list[i].index = i;
            list[i].storyId = 70 + i;
            list[i].charaId = charaId;
            list[i].watched = true;
            list[i].title = "story " + std::to_string(i);
        }
        return list;
    }
};

TEST_F(AlbumSceneTest, CloseGoesBackWhereTheAlbumWasOpenedFrom) {
    struct Case {
        bool fromCharaSelect;
        bool toCharaSelect;
    };
    // Each origin is checked against both destinations, so landing on the wrong screen fails as
    // surely as landing on neither.
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        AlbumScene* album = open(c.fromCharaSelect);
        ASSERT_NE(album, nullptr);
        EXPECT_EQ(album->getSceneType(), SceneVani::kSceneTypeAlbum);
        tap("//btn_close");
        // Long enough for the change of scene to finish; until then the running scene need not be
        // the one that holds the new screen.
        runFor(3);
        EXPECT_EQ(running<AlbumScene>(), nullptr) << c.fromCharaSelect;
        EXPECT_EQ(running<CharaSelectScene>() != nullptr, c.toCharaSelect) << c.fromCharaSelect;
        EXPECT_EQ(running<MainScene>() != nullptr, !c.toCharaSelect) << c.fromCharaSelect;
    }
}

TEST_F(AlbumSceneTest, MoveCodesWithoutADestinationLeaveTheAlbumWhereItIs) {
    AlbumScene* album = open(false);
    ASSERT_NE(album, nullptr);
    // The codes go straight to onMoveScene, one after another on the same album. Comparing
    // pointers also catches a move that would end in a freshly made album.
    for (long code : {4L, 5L, 6L, 9L, -1L}) {
        album->onMoveScene(code);
        runFor(1);
        EXPECT_EQ(running<AlbumScene>(), album) << code;
    }
}

TEST_F(AlbumSceneTest, ConfirmedReplayIsKeptAndGoesThroughTheOpeningOnlyForTypeP) {
    struct Case {
        const char* storyType;
        bool viaOpening;
    };
    // The type must match "P" exactly: the small letter and the empty string go directly to the
    // story, like "S".
    for (const Case& c : {Case{"P", true}, Case{"S", false}, Case{"p", false}, Case{"", false}}) {
        AlbumScene* album = open(false);
        ASSERT_NE(album, nullptr);
        // A tab other than the one a fresh album opens on, so the albumType kept below must have
        // been read from the current tab.
        album->getAlbumMain()->setType(kAlbumTypeItem);
        // The second story, hence the storyId 71 expected below; the 4 is its charaId.
        AlbumStoryDTO story = twoStories(4)[1];
        story.storyType = c.storyType;
        story.stageId = 3;
        story.routeGId = 12;
        // Called directly, as if the confirm popup had already been answered.
        album->confirmPlayStory(story);
        runFor(3);

        const AlbumStorySceneDTO& kept = AlbumService::getInstance()->storySceneDTO;
        EXPECT_EQ(kept.storyId, 71) << c.storyType;
        EXPECT_EQ(kept.storyType, c.storyType);
        EXPECT_EQ(kept.stageId, 3);
        EXPECT_EQ(kept.charaId, 4);
        EXPECT_EQ(kept.routeGId, 12);
        EXPECT_EQ(kept.albumType, kAlbumTypeItem);
        EXPECT_EQ(running<PrologueScene>() != nullptr, c.viaOpening) << c.storyType;
        EXPECT_EQ(running<AlbumStoryScene>() != nullptr, !c.viaOpening) << c.storyType;
    }
}

TEST_F(AlbumSceneTest, BackFromAReplayReopensItsListOverItsTabOnceOnly) {
    struct Case {
        AlbumType type;
        int charaId;
        bool isLog;
    };
    // The log's list carries charaId 0 and shows the " maidenclub" node in its header; the list of
    // member 2 keeps that node hidden.
    for (const Case& c : {Case{kAlbumTypeLog, 0, true}, Case{kAlbumTypeMember, 2, false}}) {
        // Has to be in the service before open, because the album picks its tab and list from it
        // on the way in.
        AlbumStorySceneDTO back;
        back.storyId = 70;
        back.charaId = c.charaId;
        back.albumType = c.type;
        back.storyList = twoStories(c.charaId);
        AlbumService::getInstance()->storySceneDTO = back;

        AlbumScene* album = open(false);
        ASSERT_NE(album, nullptr);
        ASSERT_NE(album->getAlbumMain(), nullptr);
        EXPECT_EQ(album->getAlbumMain()->getType(), c.type);
        EXPECT_EQ(album->getStoryList().size(), 2u);
        EXPECT_EQ(AlbumService::getInstance()->storySceneDTO.storyId, -1) << "reset for the next visit";
        auto* list = dynamic_cast<AlbumStoryList*>(album->getSlideView()->getNextNode());
        ASSERT_NE(list, nullptr);
        // Two stories make three items, as item 0 holds the list's header.
        EXPECT_EQ(list->getListView()->getItems().size(), 3u);
        engine::Node* header = list->getListView()->getItem(0)->getChildren().at(0);
        // The leading space belongs to the node's name; without it the lookup finds nothing and
        // the test would call through null.
        EXPECT_EQ(header->getChildByName(" maidenclub")->isVisible(), c.isLog);

        tap("//btn_back");
        runFor(1);
        EXPECT_FALSE(album->getSlideView()->getHasNextNode());
        // Going back also empties the album's own copy of the stories, not just the slide view.
        EXPECT_TRUE(album->getStoryList().empty());
    }
    // Nothing was put into the service since the last visit reset it, so this album opens on the
    // member tab with no list over it.
    AlbumScene* later = open(false);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->getSlideView()->getHasNextNode());
    EXPECT_EQ(later->getAlbumMain()->getType(), kAlbumTypeMember);
}

TEST_F(AlbumSceneTest, StillViewerOpensOnlyWithStillsAndReturnBringsTheBannerBack) {
    AlbumScene* album = open(false);
    ASSERT_NE(album, nullptr);
    // Precondition of the step below: with no log stills in the service, the callback has nothing
    // to show and must not open a viewer.
    ASSERT_TRUE(AlbumService::getInstance()->getAlbumLogStillData().empty());
    album->getAlbumMain()->logStillCallback();
    runFor(0.2);
    EXPECT_EQ(album->getBaseNode()->getChildByName(AlbumScene::kStillName), nullptr);

    // Drops the host calls made while the album opened, because the checks below compare the whole
    // list and not just a part of it.
    host::AppActivity::getInstance()->clearCalls();
    album->showStill({"still_a.png"});
    runFor(0.2);
    auto* still = dynamic_cast<AlbumStill*>(album->getBaseNode()->getChildByName(AlbumScene::kStillName));
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"stopBanner"});
    // Stands in for a tap on the return button. The viewer is still inside its own callback at
    // this moment, so it may only be removed later.
    still->callback(AlbumStill::kBtnReturn);
    EXPECT_NE(album->getBaseNode()->getChildByName(AlbumScene::kStillName), nullptr)
        << "taken off next frame";
    runFor(0.1);
    EXPECT_EQ(album->getBaseNode()->getChildByName(AlbumScene::kStillName), nullptr);
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"stopBanner", "startBanner"}));
}

TEST_F(AlbumSceneTest, ItemPopupShowsTheItemAndClosesOnlyAfterComingIn) {
    AlbumScene* album = open(false);
    ASSERT_NE(album, nullptr);
    AlbumItemDTO item;
    item.itemId = 8;
    item.name = "Ribbon";
    item.description = "A red ribbon.";
    item.image = "item_08.png";
    album->showPopupItem(item);
    auto* popup = dynamic_cast<PopupItem*>(album->getBaseNode()->getChildByName(AlbumScene::kPopupName));
    ASSERT_NE(popup, nullptr);
    engine::Node* group = popup->getCsbNode()->getChildByPath("popup/group");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getChildByName<engine::Text>("name")->getString(), "Ribbon");
    EXPECT_EQ(group->getChildByName<engine::Text>("text_01")->getString(), "A red ribbon.");
    EXPECT_EQ(group->getChildByPath<engine::Sprite>("item_base_big/mask/item_sample")->getPictureName(),
              "csb/lirra/material/item/item_08.png");

    // Puts the tap in the middle of the coming-in animation. Such a tap is dropped and not kept
    // for later: the popup is still there 0.6 s on, and the same tap then closes it.
    runFor(0.05);
    tapNode(popup->getButton(PopupItem::kBtnClose));
    runFor(0.6);
    ASSERT_EQ(album->getBaseNode()->getChildByName(AlbumScene::kPopupName), popup) << "tap while coming in";

    tapNode(popup->getButton(PopupItem::kBtnClose));
    runFor(0.6);
    EXPECT_EQ(album->getBaseNode()->getChildByName(AlbumScene::kPopupName), nullptr);
    EXPECT_GE(effectsPlayed("se_01_tap"), 1);
}

TEST_F(AlbumSceneTest, ProfileStoriesButtonSwapsThePopupForTheListAndStillsOpenOverIt) {
    AlbumScene* album = open(false);
    ASSERT_NE(album, nullptr);
    AlbumCharaDTO member;
    member.chara.charaId = 2;
    // Gives the still button a picture to open; the viewer is expected below only because of it.
    member.stillImages = {"still_2a.png"};
    album->showPopupChara(member);
    auto* popup = dynamic_cast<PopupChara*>(album->getBaseNode()->getChildByName(AlbumScene::kPopupName));
    ASSERT_NE(popup, nullptr);
    // Lets the profile finish coming in, as its buttons are tapped next.
    runFor(1.5);

    tapNode(popup->getButton(PopupChara::kBtnStill));
    runFor(0.6);
    EXPECT_NE(album->getBaseNode()->getChildByName(AlbumScene::kStillName), nullptr);
    EXPECT_EQ(album->getBaseNode()->getChildByName(AlbumScene::kPopupName), popup)
        << "left open under the still";
    // The viewer lies over the popup with a panel that takes touches anywhere, so it has to go
    // before the story button can be reached.
    album->getBaseNode()->removeChildByName(AlbumScene::kStillName);

    tapNode(popup->getButton(PopupChara::kBtnStory));
    // Covers both halves of the swap, the popup going out and the list sliding in.
    runFor(1.5);
    EXPECT_EQ(album->getBaseNode()->getChildByName(AlbumScene::kPopupName), nullptr);
    EXPECT_NE(dynamic_cast<AlbumStoryList*>(album->getSlideView()->getNextNode()), nullptr);
    // State 1 is the header of the story list, with only the back button alive; after
    // hideStoryList it must be 0 again, the main one.
    EXPECT_EQ(album->getHeader()->getState(), 1);
    album->hideStoryList();
    runFor(1);
    EXPECT_EQ(album->getHeader()->getState(), 0);
    EXPECT_FALSE(album->getSlideView()->getHasNextNode());
}

TEST_F(AlbumSceneTest, ConfirmPopupAnswersOnceAfterComingInAndCloseKeepsTheAlbum) {
    struct Case {
        PopupComfirmPlayStory::Btn btn;
        bool moves;
    };
    for (const Case& c :
         {Case{PopupComfirmPlayStory::kBtnClose, false}, Case{PopupComfirmPlayStory::kBtnOK, true}}) {
        AlbumScene* album = open(false);
        ASSERT_NE(album, nullptr);
        AlbumStoryDTO story = twoStories(3)[0];
        // This type skips the opening, so AlbumStoryScene is the one destination to look for after
        // OK.
        story.storyType = "S";
        album->showComfirmPlayStoryPopup(story);
        auto* popup = dynamic_cast<PopupComfirmPlayStory*>(
            album->getBaseNode()->getChildByName(AlbumScene::kPopupName));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getType(), PopupComfirmPlayStory::kTypeDiary);
        EXPECT_EQ(popup->getStoryTitle()->getString(), "story 0");
        // Too early on purpose: neither button may act yet. The same tap is repeated once the
        // popup has come in, and only that one counts.
        tapNode(popup->getButton(c.btn));
        runFor(0.6);
        EXPECT_EQ(running<AlbumScene>(), album) << "tap while coming in";
        ASSERT_EQ(album->getBaseNode()->getChildByName(AlbumScene::kPopupName), popup);

        tapNode(popup->getButton(c.btn));
        runFor(3);
        EXPECT_EQ(running<AlbumStoryScene>() != nullptr, c.moves) << c.btn;
        if (!c.moves) {
            EXPECT_EQ(running<AlbumScene>(), album);
            EXPECT_EQ(album->getBaseNode()->getChildByName(AlbumScene::kPopupName), nullptr);
            // Closing must not record a replay. A storyId of -1 stands for none, so the next visit
            // would reopen nothing.
            EXPECT_EQ(AlbumService::getInstance()->storySceneDTO.storyId, -1);
        } else {
            EXPECT_EQ(AlbumService::getInstance()->storySceneDTO.storyId, 70);
        }
    }
}

TEST_F(AlbumSceneTest, ConfirmPopupShowsTheRouteIconOnlyForANormalStoryOfTheFirstSix) {
    struct Case {
        const char* storyType;
        int charaId;
        bool icon;
    };
    // The icon needs both type "N" and one of the first six characters. Character 7 fails on the
    // id, type "S" with character 3 fails on the type.
    for (const Case& c :
         {Case{"N", 3, true}, Case{"N", 7, false}, Case{"S", 3, false}, Case{"P", 0, false}}) {
        AlbumStoryDTO story;
        story.storyType = c.storyType;
        story.charaId = c.charaId;
        story.title = "title";
        auto* popup = PopupComfirmPlayStory::create(PopupComfirmPlayStory::kTypeDiary, story);
        ASSERT_NE(popup, nullptr);
        // The popup works without an album, so it is put straight into the fixture's own scene.
        scene->addChild(popup);
        popup->show(nullptr);
        // The icon object exists in every case, even where it isn't wanted; visibility is what
        // changes.
        ASSERT_NE(popup->getIconStory(), nullptr);
        EXPECT_EQ(popup->getIconStory()->isVisible(), c.icon) << c.storyType << c.charaId;
        const float width = popup->getContentSize().width;
        if (!c.icon) {
            EXPECT_FLOAT_EQ(popup->getStoryTitle()->getPositionX(), width / 2);
        } else {
            const float w = popup->getIconStory()->getContentSize().width;
            const float t = popup->getStoryTitle()->getContentSize().width;
            // Icon and title are centred as one group with a gap of 5. With a width of 600, an
            // icon of 50 and a title of 145, s is (600 - 200) / 2 = 200, the icon's centre lies at
            // 225 and the title starts at 255, ending at 400 with 200 left on the right too. The
            // icon is placed by its centre, the title by its left edge.
            const float s = (width - (w + t + 5)) / 2;
            EXPECT_FLOAT_EQ(popup->getIconStory()->getPositionX(), s + w / 2);
            EXPECT_FLOAT_EQ(popup->getStoryTitle()->getPositionX(), s + w + 5);
        }
        popup->removeFromParent();
    }
}

// The character-select row depends on where the album came from and on the current character.
class AlbumSceneCharaSelectRowTest : public AlbumSceneTest {
protected:
    // Pairs of id and type: character 1 has type 0, character 2 has type 1, the one for which the
    // love ending matters.
    void prepareWorld() override { world.charas({{1, 0}, {2, 1}}); }
};

TEST_F(AlbumSceneCharaSelectRowTest, RowNeedsAnotherOriginAndTheLoveEndingOfATypeOneCharacter) {
    struct Case {
        bool fromCharaSelect;
        int currentChara;
        bool loveED;
        bool shown;
    };
    // Coming from character select hides the row whatever else holds. From elsewhere character 1
    // has it at once, while character 2 has it only after the love ending.
    const Case cases[] = {
        {true, 1, true, false}, {false, 1, false, true}, {false, 2, false, false},
        {false, 2, true, true}, {true, 2, true, false},
    };
    GameData* data = GameData::getInstance();
    for (const Case& c : cases) {
        // Player and progress are taken as local copies, changed and written back, since the
        // service's answer depends on what GameData holds.
        PlayerEntity player = data->getPlayerInfo();
        player.charaId = c.currentChara;
        data->setPlayerInfo(player);
        PlayerCharaDTO progress = data->getPlayerCharaInfo(c.currentChara);
        progress.charaId = c.currentChara;
        progress.isWatchedLoveED = c.loveED;
        data->updatePlayerCharaInfo(progress);
        EXPECT_EQ(AlbumService::getInstance()->showsCharaSelectRow(c.fromCharaSelect), c.shown)
            << c.fromCharaSelect << " " << c.currentChara << " " << c.loveED;
    }
}

// The wall button opens the house-ads wall when the settings allow it, else the browser.
class AlbumSceneWallTest : public AlbumSceneTest {
protected:
    // Read by prepareWorld while the world is being set up, so a later change has no effect on the
    // settings.
    bool wallEnabled = false;
    void prepareWorld() override { world.setting({{"enable_wall", wallEnabled ? "1" : "0"}}); }

    // Counts this one call by name, so that banner or other host calls in between don't disturb
    // the result.
    static int browserCalls() {
        int count = 0;
        for (const std::string& name : hostCalls()) {
            count += name == "onLaunchBrowser" ? 1 : 0;
        }
        return count;
    }
    void pressWall(AlbumScene* album) {
        // Forgets the calls from opening the album, leaving those that the button causes.
        host::AppActivity::getInstance()->clearCalls();
        tapNode(album->getHeader()->getButton("btn_wall"));
        runFor(1);
    }
};

class AlbumSceneWallOnTest : public AlbumSceneWallTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which prepares the world; set afterwards, the settings
        // would still say "0".
        wallEnabled = true;
        AlbumSceneWallTest::SetUp();
    }
};

TEST_F(AlbumSceneWallTest, WallOffOpensTheBrowser) {
    AlbumScene* album = open(false);
    ASSERT_NE(album, nullptr);
    auto* wall = dynamic_cast<engine::Node*>(album->getChildByName(AlbumScene::kWallNodeName));
    ASSERT_NE(wall, nullptr) << "the wall is attached on entry either way";
    pressWall(album);
    EXPECT_EQ(browserCalls(), 1);
    // The wall node exists in both settings, so its visibility, and not its presence, tells
    // whether it was opened.
    EXPECT_FALSE(wall->isVisible());
}

TEST_F(AlbumSceneWallOnTest, WallOnShowsTheWallInstead) {
    AlbumScene* album = open(false);
    ASSERT_NE(album, nullptr);
    auto* wall = dynamic_cast<engine::Node*>(album->getChildByName(AlbumScene::kWallNodeName));
    ASSERT_NE(wall, nullptr);
    pressWall(album);
    // The two ways exclude each other: showing the wall must not launch the browser as well.
    EXPECT_EQ(browserCalls(), 0);
    EXPECT_TRUE(wall->isVisible());
}

} // namespace
