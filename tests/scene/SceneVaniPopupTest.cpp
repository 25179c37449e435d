// What the scene base puts over a screen: the interstitial frame behind GameData's gate, the entry
// interstitial by scene type, and the two tutorial popups that take themselves off after closing.

#include "Data/GameData.h"
#include "DataModel/DAO/Player/PlayerEntity.h"
#include "Element/PopupTutorial.h"
#include "Element/PopupTutorialTalk.h"
#include "Framework/CSPopupInterstitialAd.h"
#include "Scene/BaseNode.h"
#include "Scene/SceneVani.h"
#include "Utils/KVUtil.h"
#include "engine/Text.h"
#include "support/ProbeScene.h"
#include "support/SceneTest.h"
#include "support/WordTables.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// Puts a probe screen under a plain outer scene, then checks by child name which popups hang on
// its base node and when they leave it. A test sets GameData's flags, calls show(), which fills
// screen and empties the host's call list, and then lets engine time run until a popup starts its
// ad or closes. onBase() and recordDone()'s callable read screen, so show() has to come first.
// Flags meant for the entry are set before show(), flags meant for an explicit call after it.
class SceneVaniPopupTest : public SceneTest {
protected:
    ProbeScene* screen = nullptr;
    GameData* game = nullptr;
    int done = 0;
    // Whether the popup was already off the base node when done ran.
    std::vector<bool> goneWhenDone;

    // Row 4 of word_message is what word 3 reads, a word's number being one below its row id. The
    // two tutorialTalk rows share routeGId 2 and become the two lines of kMsgHome2, 1 before 1.1;
    // kMsgChat9 finds no row here.
    void prepareWorld() override {
        world.stage({});
        world.setting({});
        WordTables::fill("word_message", {"id", "message"}, {{"4", "ようこそ"}});
        world.write(
            "tutorialTalk",
            {{"id", GameWorld::kKey},
             {"routeGId", GameWorld::kInt},
             {"routeId", GameWorld::kText},
             {"word", GameWorld::kText},
             {"gender", GameWorld::kInt},
             {"talkNameId", GameWorld::kInt},
             {"voicePath", GameWorld::kText}},
            {{"1", "2", "1", "はじめまして", "3", "0", ""}, {"2", "2", "1.1", "よろしく", "3", "0", ""}});
    }

    void SetUp() override {
        SceneTest::SetUp();
        game = GameData::getInstance();
    }

    // A screen of the type, running, its entry finished. The gate's flags are set before it enters.
    ProbeScene* show(SceneVani::kSceneType type) {
        engine::Scene* outer = engine::Scene::create();
        screen = ProbeScene::create(type);
        outer->addChild(screen);
        runScene(outer);
        // One frame carries the screen through its entry, so an entry interstitial is already on
        // the base node when show() returns. The host's list is emptied after that, so later
        // counts start from zero for each screen.
        frames(1);
        host::AppActivity::getInstance()->clearCalls();
        return screen;
    }

    engine::Node* onBase(const char* name) const { return screen->getBaseNode()->getChildByName(name); }

    // The name is looked up when the callable runs, not when it is made, which is how goneWhenDone
    // learns whether removal came before done. Only the pointer to the name is kept, so it must
    // outlive the popup; a literal does.
    std::function<void()> recordDone(const char* name) {
        return [this, name] {
            ++done;
            goneWhenDone.push_back(onBase(name) == nullptr);
        };
    }

    int hostCount(const std::string& method) const {
        const auto calls = hostCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), method));
    }

    // A gate that lets the ad through by itself.
    void setDue() {
        // A pending review or a running fever would hold an unforced ad back even when it is due,
        // so both are cleared along with setting the due flag.
        game->reviewRequested = false;
        game->feverRunning = false;
        game->interstitialDue = true;
    }
};

TEST_F(SceneVaniPopupTest, TheInterstitialFollowsGameDatasGateOrForceAndRestartsTheGate) {
    struct Case {
        const char* name;
        bool due;
        bool loaded;
        bool review;
        bool fever;
        bool force;
        bool shown;
    };
    // Force passes a gate that is not due, has nothing loaded or has a fever running. Without
    // force, a due ad is still stopped by a review or a fever.
    const Case cases[] = {
        {"due", true, true, false, false, false, true},
        {"nothing loaded, not due", false, false, false, false, false, false},
        {"nothing loaded, forced", false, false, false, false, true, true},
        {"due but a review is pending", true, true, true, false, false, false},
        {"due but a fever runs", true, true, false, true, false, false},
        {"a fever runs, forced", true, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(SceneVani::kSceneTypeMain);
        // Past the first chance, the last ad long ago.
        game->setLastAdDisplayedAt(0);
        // Set after show(), so the values describe the explicit call below and are not used up by
        // the entry.
        game->interstitialDue = c.due;
        game->interstitialLoaded = c.loaded;
        game->reviewRequested = c.review;
        game->feverRunning = c.fever;
        // Any count but 0 would do: a shown ad resets it to 0, so 7 proves that a refused ad left
        // it alone.
        game->interstitialItemCount = 7;

        screen->showInterstitialAd(kInterstitialPlaceDefault, c.force);
        auto* frame = dynamic_cast<CSPopupInterstitialAd*>(onBase("CSPopupInterstitialAd"));
        EXPECT_EQ(frame != nullptr, c.shown);
        EXPECT_EQ(game->interstitialItemCount, c.shown ? 0 : 7);
        EXPECT_EQ(game->getPlayerInfo().lastAdDisplayedAt, c.shown ? KVUtil::TimeUtil::getNow() : 0);
        if (frame) {
            EXPECT_EQ(frame->getLocalZOrder(), INT_MAX);
            EXPECT_TRUE(frame->isVisible());
            EXPECT_FALSE(game->interstitialDue) << "the interval starts again";
            // The host is asked while the frame runs, not checked at its creation; 0.4 s is enough
            // for the call, and the count shows it is made once.
            runFor(0.4);
            EXPECT_EQ(hostCount("startInterstitial"), 1);
        }
    }
    // GameData is shared and the last case leaves the fever running, which would close the gate
    // for whatever uses it next.
    game->reviewRequested = game->feverRunning = false;
}

TEST_F(SceneVaniPopupTest, TheEntryInterstitialShowsOnItsScreensInItsPlace) {
    struct Case {
        int type;
        bool chatTutorialFinished;
        bool shown;
        InterstitialPlace place;
        const char* hostStart;
    };
    // Types 0 to 14 in order. Type 11 stands twice because it depends on the chat tutorial: no ad
    // while unfinished, an ad once finished. Type 8 is the one with its own place and its own host
    // method.
    const Case cases[] = {
        {0, false, false, kInterstitialPlaceDefault, ""},
        {1, false, false, kInterstitialPlaceDefault, ""},
        {2, false, false, kInterstitialPlaceDefault, ""},
        {3, false, false, kInterstitialPlaceDefault, ""},
        {4, false, true, kInterstitialPlaceDefault, "startInterstitial"},
        {5, false, false, kInterstitialPlaceDefault, ""},
        {6, false, true, kInterstitialPlaceDefault, "startInterstitial"},
        {7, false, false, kInterstitialPlaceDefault, ""},
        {8, false, true, kInterstitialPlaceSetting, "startInterstitialSetting"},
        {9, false, true, kInterstitialPlaceDefault, "startInterstitial"},
        {10, false, false, kInterstitialPlaceDefault, ""},
        {11, false, false, kInterstitialPlaceDefault, ""},
        {11, true, true, kInterstitialPlaceDefault, "startInterstitial"},
        {12, false, false, kInterstitialPlaceDefault, ""},
        {13, false, false, kInterstitialPlaceDefault, ""},
        {14, false, false, kInterstitialPlaceDefault, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " chat tutorial " << c.chatTutorialFinished);
        // The row is read, changed in one field and written back, so the rest of the player stays
        // as loaded. This and setDue() must precede show(), because the entry decides inside it.
        PlayerEntity row = game->getPlayerInfo();
        row.isChatTutorialFinished = c.chatTutorialFinished;
        game->setPlayerInfo(row);
        setDue();
        show(static_cast<SceneVani::kSceneType>(c.type));
        auto* frame = dynamic_cast<CSPopupInterstitialAd*>(onBase("CSPopupInterstitialAd"));
        ASSERT_EQ(frame != nullptr, c.shown);
        EXPECT_EQ(game->interstitialDue, !c.shown) << "only a shown ad uses up the gate";
        if (frame) {
            EXPECT_EQ(frame->getPlace(), c.place);
            runFor(0.4);
            // The whole list is compared, so a second start or a start for the wrong place fails
            // as well.
            EXPECT_EQ(hostCalls(), (std::vector<std::string>{c.hostStart}));
        }
    }
}

TEST_F(SceneVaniPopupTest, TheEntryInterstitialAsksTheGate) {
    // Closed before show(), since the gate is asked during the entry and later changes would come
    // too late.
    game->interstitialDue = false;
    game->interstitialLoaded = false;
    show(SceneVani::kSceneTypeTalk);
    EXPECT_EQ(onBase("CSPopupInterstitialAd"), nullptr);
}

TEST_F(SceneVaniPopupTest, TheTutorialPopupShowsItsWordAndIsTakenOffAfterClosing) {
    show(SceneVani::kSceneTypeMain);
    // Word 3 leads to row 4 of the word table. The name given to recordDone() has to match the
    // popup's node name, or goneWhenDone would be true whatever happened.
    screen->showPopupTutorial(static_cast<WordData::kWord>(3), recordDone("popupTutorial"));
    auto* popup = dynamic_cast<PopupTutorial*>(onBase("popupTutorial"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(popup->getLines()[0]->getString(), "ようこそ");

    runFor(1.0);
    ASSERT_TRUE(tap("//popupTutorial/touch_area"));
    // The tap only begins the closing; done waits for its end, within the next second.
    EXPECT_EQ(done, 0);
    runFor(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(goneWhenDone, (std::vector<bool>{true}));
    EXPECT_EQ(onBase("popupTutorial"), nullptr);
}

TEST_F(SceneVaniPopupTest, TheTutorialTalkWalksItsLinesAndIsTakenOffAfterClosing) {
    show(SceneVani::kSceneTypeTutorialMain);
    screen->showPopupTutorilTalk(PopupTutorialTalk::kMsgHome2, recordDone("popupTutorialTalk"));
    auto* popup = dynamic_cast<PopupTutorialTalk*>(onBase("popupTutorialTalk"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(popup->getCurrentLine().word, "はじめまして");

    runFor(0.5);
    ASSERT_TRUE(tap("//popupTutorialTalk/touch_area"));
    // The first tap moves to the second row without a frame in between. With no third row, the
    // next tap closes the talk.
    EXPECT_EQ(popup->getCurrentLine().word, "よろしく");
    tap("//popupTutorialTalk/touch_area");
    EXPECT_EQ(done, 0);
    // The popup has left the base node after this, so the pointer is not used again and the node
    // is looked up by name.
    runFor(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(goneWhenDone, (std::vector<bool>{true}));
    EXPECT_EQ(onBase("popupTutorialTalk"), nullptr);
}

// A talk without lines closes at once; it still leaves on the next frame, and without done too.
TEST_F(SceneVaniPopupTest, AnEmptyTutorialTalkIsTakenOffOnTheNextFrame) {
    for (bool withDone : {true, false}) {
        SCOPED_TRACE(withDone);
        // Both rounds share the fixture's counter, so without the reset the round without a
        // callable would still see the 1 of the round before.
        done = 0;
        goneWhenDone.clear();
        show(SceneVani::kSceneTypeMain);
        screen->showPopupTutorilTalk(PopupTutorialTalk::kMsgChat9,
                                     withDone ? recordDone("popupTutorialTalk") : nullptr);
        // The talk is still attached when the call returns: removal is put off to the next frame,
        // and done is put off with it.
        EXPECT_NE(onBase("popupTutorialTalk"), nullptr);
        EXPECT_EQ(done, 0);
        frames(1);
        EXPECT_EQ(onBase("popupTutorialTalk"), nullptr);
        EXPECT_EQ(done, withDone ? 1 : 0);
    }
}

} // namespace
