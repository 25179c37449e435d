// The share popups: the screenshot with its cool-down balloons, the text dialog that hands the text to
// the host, and the fevers and counts of the share results.

#include "Element/Home/PopupShare.h"
#include "Data/GameData.h"
#include "Element/Home/PopupShareAlert.h"
#include "Framework/CommonNativeBridge.h"
#include "engine/DeviceClock.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "host/AppActivity.h"
#include "support/SceneTest.h"
#include "support/WordTables.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// The clock value that the cool-down tests start from. Tests that work with a cool-down reset the
// device clock to it first, and every expected recovery time below is written as an offset from
// it.
constexpr std::time_t T = GameWorld::kNoon;

class PopupShareTest : public SceneTest {
protected:
    // Raised only by the close callback, so it tells a popup that really closed from one that
    // merely looks finished.
    int closed = 0;
    PopupShare* popup = nullptr;

    void prepareWorld() override {
        world.stage({});
        // The interval is in minutes: a share at T is expected to recover at T + 90 * 60, which is
        // 5400 seconds later.
        world.setting({{"shareRecoverInterval", "90"}});
        std::vector<std::vector<std::string>> rows;
        for (int id = 1; id <= 10; ++id) {
            // The message of id n is "w" followed by n - 1, so a proposed text shows which rows it
            // was built from: "w2 w4 w7" comes from ids 3, 5 and 8.
            rows.push_back({std::to_string(id), "w" + std::to_string(id - 1)});
        }
        WordTables::fill("word_message", {"id", "message"}, rows);
    }

    // The daily popup on the scene, its capture taken and "in" played.
    void showDaily() {
        popup = PopupShare::create();
        ASSERT_NE(popup, nullptr);
        popup->setName("share");
        // The callback reaches the popup through the fixture's member, so it removes whichever
        // popup was shown last. A test that goes on after a close must not use the member until a
        // new popup is stored in it.
        popup->setCloseCallback([this] {
            ++closed;
            popup->removeFromParent();
        });
        scene->addChild(popup);
        popup->show(scene);
        runFor(0.7);
    }

    static GameData* game() { return GameData::getInstance(); }
    static host::AppActivity* activity() { return host::AppActivity::getInstance(); }
    // Counts the recorded calls with exactly this name. The record keeps growing until
    // clearCalls(), so a test that expects 1 inside a loop has to clear it on each round.
    int hostCount(const std::string& method) const {
        const auto calls = hostCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), method));
    }
    // Reads one argument of the latest call to the method. Without a call it returns "" instead of
    // reading back() of an empty container; a wrong index or an argument that is not a string
    // throws and fails the test.
    static std::string lastText(const std::string& method, size_t arg) {
        const auto calls = activity()->callsTo(method);
        return calls.empty() ? "" : std::get<std::string>(calls.back().args.at(arg));
    }
    // The dialog is looked up by type among the scene's own children, because it is added beside
    // the share popup and not under it. The first match wins, so a finished dialog has to be
    // removed before another one is looked up.
    PopupShareAlert* alert() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<PopupShareAlert*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // The order matters: the report is fired, the host is given time to finish with it, and then
    // one frame lets the engine side react. Checks made before that frame would still see the
    // state from before the report.
    void hostReportsShareDone() {
        activity()->fireShare();
        activity()->waitIdle();
        frames(1);
    }
    // Opens the dialog of the button and sends its text.
    void shareWith(const char* button) {
        // A failing ASSERT in a helper leaves only the helper, so the calling test goes on and
        // reports its own failures as well.
        ASSERT_TRUE(tap(std::string("share//") + button));
        runFor(0.6);
        ASSERT_NE(alert(), nullptr);
        ASSERT_TRUE(tap("//alert_button_send"));
        runFor(0.6);
    }
};

TEST_F(PopupShareTest, DailyShareShowsTheScreenshotAndTheInvitation) {
    showDaily();
    EXPECT_EQ(effectsPlayed("common_camera"), 1);
    EXPECT_TRUE(popup->getRoot()->isVisible());
    // The saved file is also the key of the frame's texture, which shows that the sprite displays
    // the picture just taken and not the layout's own image.
    EXPECT_EQ(popup->getPicturePath(), engine::ScreenCapture::outputPath("screenshot.jpg"));
    engine::Sprite* frame = popup->getFrame();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->getTexture()->getKey(), popup->getPicturePath());
    EXPECT_FLOAT_EQ(frame->getContentSize().height, 1136);
    // The scale comes from the height: 1136 * 0.625 gives a picture 710 high.
    EXPECT_FLOAT_EQ(frame->getScale(), 710.0f / 1136);
    EXPECT_TRUE(popup->getInvitationBaloon()->isVisible());
    EXPECT_FALSE(popup->getRecoverTimeBaloon()->isVisible());
    EXPECT_FALSE(popup->getRecoverTimeText()->isVisible());
    EXPECT_TRUE(popup->hasButton(PopupShare::kBtnCancel));
}

// Each network's dialog: its title, the text it proposes and the host method the text goes to.
TEST_F(PopupShareTest, EachNetworkProposesItsTextAndSendsWhatThePlayerTyped) {
    struct Case {
        PopupShareAlert::ShareType type;
        const char* title;
        const char* proposed;
        const char* method;
    };
    // Facebook is the case without a proposal: its dialog opens with an empty text, while the
    // other two combine three messages each.
    const Case cases[] = {{PopupShareAlert::kShareTypeTwitter, "Twitter", "w2 w4 w7", "onShareTwitter"},
                          {PopupShareAlert::kShareTypeFacebook, "Facebook", "", "onShareFacebook"},
                          {PopupShareAlert::kShareTypeLine, "LINE", "w2 w6 w7", "onShareLine"}};
    showDaily();
    for (const Case& c : cases) {
        // Cleared for each network, so that the texts and the single deleteKeyboard call checked
        // below belong to this dialog alone.
        activity()->clearCalls();
        popup->showPopupShareAlert(c.type);
        PopupShareAlert* dialog = alert();
        ASSERT_NE(dialog, nullptr);
        // INT_MAX is the highest order there is, so no sibling can be drawn above the dialog.
        EXPECT_EQ(dialog->getLocalZOrder(), INT_MAX);
        EXPECT_FLOAT_EQ(dialog->getScale(), 640.0f / 901);
        EXPECT_EQ(dialog->getRoot()->getChildByPath<engine::Text>("//alert_title")->getString(), c.title);
        EXPECT_FALSE(dialog->getRoot()->getChildByPath("//alert_text")->isVisible());
        // The text is handed over as soon as the dialog is created, but the native field stays
        // hidden until the opening animation has run, half a second later.
        EXPECT_EQ(lastText("setTextFieldString", 0), c.proposed);
        EXPECT_FALSE(activity()->isTextFieldVisible());
        runFor(0.5);
        EXPECT_TRUE(activity()->isTextFieldVisible());

        // Replaces the proposal as typing would. The send must therefore read the field's present
        // content; passing on the proposed text would fail the check on "typed".
        NativeExt::CommonNativeBridge::setTextFieldString("typed");
        // Sound effects add up over the rounds, so the tap sound is checked against a count taken
        // just before the tap.
        const int taps = effectsPlayed("se_01_tap");
        ASSERT_TRUE(tap("//alert_button_send"));
        EXPECT_EQ(lastText(c.method, 0), "typed");
        EXPECT_EQ(lastText(c.method, 1), popup->getPicturePath());
        EXPECT_EQ(hostCount("deleteKeyboard"), 1);
        EXPECT_FALSE(activity()->isTextFieldVisible());
        EXPECT_EQ(effectsPlayed("se_01_tap"), taps + 1);
        runFor(0.5);
        EXPECT_FALSE(dialog->getRoot()->isVisible());
        // The sent dialog has hidden its root but is still a child of the scene. Left there, it
        // would be the one that alert() finds in the next round.
        dialog->removeFromParent();
    }
}

TEST_F(PopupShareTest, CancelledDialogSendsNothing) {
    showDaily();
    ASSERT_TRUE(tap("share//btn_twitter"));
    runFor(0.6);
    ASSERT_TRUE(tap("//alert_button_cancel"));
    EXPECT_EQ(hostCount("onShareTwitter"), 0);
    EXPECT_EQ(hostCount("deleteKeyboard"), 1);
    EXPECT_FALSE(activity()->isTextFieldVisible());
    hostReportsShareDone(); // whatever the host says, the callable is still the popup's
    // The fever hangs on the host's report and not on a text having been sent: one report, one
    // request.
    EXPECT_EQ(game()->feverRequested, 1);
}

// Which shares bring a fever and a count, inside and outside the daily cool-down.
TEST_F(PopupShareTest, ShareResultsRequestTheFeverAndCountByTheirRules) {
    struct Case {
        const char* button;
        bool coolDown;
        int fever;
        uint64_t count;
    };
    // Outside the cool-down both networks bring a fever, inside it neither does. The Twitter count
    // rises by one in both situations, and a LINE share leaves it at 0.
    const Case cases[] = {{"btn_twitter", false, 1, 1},
                          {"btn_twitter", true, 0, 1},
                          {"btn_line", false, 1, 0},
                          {"btn_line", true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.coolDown ? " cool-down" : ""));
        // The game data outlives a round, so each case puts back the clock, the shared flag, the
        // counts and the fever. The clock comes first because setShared(true) derives the recovery
        // time from it.
        driver.setNow(T);
        game()->setShared(false);
        game()->setShareTwitterCnt(0);
        game()->shareCount = 0;
        game()->feverRequested = 0;
        if (c.coolDown) {
            game()->setShared(true);
        }
        // Read after the flag is set, so in a cool-down case it holds the running recovery time,
        // which the share must leave unchanged.
        const long recoverAt = game()->getPlayerInfo().shareRecoverAt;
        closed = 0;
        showDaily();
        shareWith(c.button);
        // Sending the text alone changes nothing; the fever and the closing both wait for the
        // host's report.
        EXPECT_EQ(game()->feverRequested, 0);
        EXPECT_EQ(closed, 0); // open until the host reports
        hostReportsShareDone();
        runFor(0.6);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(find("share"), nullptr);
        EXPECT_EQ(game()->feverRequested, c.fever);
        EXPECT_EQ(game()->getShareTwitterCnt(), c.count);
        if (c.coolDown) {
            EXPECT_EQ(game()->getPlayerInfo().shareRecoverAt, recoverAt) << "the cool-down does not restart";
        } else {
            EXPECT_TRUE(game()->getPlayerInfo().isShared);
            // The clock runs on from T while the popup and the dialog are played: 0.7 + 0.6 + 0.6
            // is about 1.9 seconds before the report. The new recovery time therefore lies a
            // little after T + 5400, and the ten seconds above it leave room for the frames.
            EXPECT_GT(game()->getPlayerInfo().shareRecoverAt, T + 90 * 60);
            EXPECT_LT(game()->getPlayerInfo().shareRecoverAt, T + 90 * 60 + 10);
        }
        // The loop walks over a copy, because removeFromParent() changes the scene's own child
        // list and would invalidate the iterators. Clearing the scene also keeps a dialog of this
        // round from being found in the next.
        for (engine::Node* child :
             std::vector<engine::Node*>(scene->getChildren().begin(), scene->getChildren().end())) {
            child->removeFromParent();
        }
    }
}

TEST_F(PopupShareTest, CountdownShowsHoursAndMinutesAndTheInvitationComesBackAtZero) {
    driver.setNow(T);
    game()->setShared(true);
    // 3599 seconds are left, and about 3598 after showDaily(). The minutes are rounded up, so this
    // reads "1:00"; rounding down would give "0:59".
    driver.setNow(T + 90 * 60 - 3599);
    showDaily();
    EXPECT_FALSE(popup->getInvitationBaloon()->isVisible());
    EXPECT_TRUE(popup->getRecoverTimeBaloon()->isVisible());
    EXPECT_TRUE(popup->getRecoverTimeTitle()->isVisible());
    EXPECT_EQ(popup->getRecoverTimeText()->getString(), "1:00");

    // Less than a minute is left, which still shows as one minute: "0:01" stays until the time has
    // really run out.
    driver.setNow(T + 90 * 60 - 59);
    runFor(1.0);
    EXPECT_EQ(popup->getRecoverTimeText()->getString(), "0:01");

    // Exactly at the recovery time nothing is left: the open popup swaps its balloons by itself,
    // and the shared flag is cleared with it.
    driver.setNow(T + 90 * 60);
    runFor(1.0);
    EXPECT_TRUE(popup->getInvitationBaloon()->isVisible());
    EXPECT_FALSE(popup->getRecoverTimeBaloon()->isVisible());
    EXPECT_FALSE(game()->getPlayerInfo().isShared);
    EXPECT_TRUE(game()->canShare());
}

TEST_F(PopupShareTest, OfflineDailyPopupShowsNeitherBalloon) {
    // A cool-down is set on purpose: online it would bring up the recovery balloon, so its absence
    // here comes from the offline mode.
    game()->setShared(true);
    game()->offlineMode = true;
    showDaily();
    EXPECT_TRUE(popup->getRoot()->isVisible());
    EXPECT_FALSE(popup->getInvitationBaloon()->isVisible());
    EXPECT_FALSE(popup->getRecoverTimeBaloon()->isVisible());
    EXPECT_FALSE(popup->getRecoverTimeTitle()->isVisible());
    EXPECT_FALSE(popup->getRecoverTimeText()->isVisible());
    EXPECT_EQ(popup->getRecoverTimeText()->getString(), "0:00"); // no countdown runs
}

TEST_F(PopupShareTest, FailedScreenshotIsLoggedAndThePopupNeverShows) {
    // The capture is a single shared instance, so the failure is switched off again at the end.
    // The checks in between are EXPECTs, which do not leave the test early and so cannot skip
    // that.
    engine::ScreenCapture::getInstance()->setFailing(true);
    showDaily();
    EXPECT_FALSE(popup->getRoot()->isVisible());
    EXPECT_TRUE(log.contains("スクリーンショットの取得に失敗。"));
    runFor(1.0);
    EXPECT_FALSE(popup->hasButton(PopupShare::kBtnCancel));
    EXPECT_EQ(closed, 0);
    engine::ScreenCapture::getInstance()->setFailing(false);
}

TEST_F(PopupShareTest, SaveWaitsForTheStoragePermission) {
    showDaily();
    struct Case {
        int answer;
        int saves;
    };
    // Answer 0 refuses the permission and saves nothing; answer 1 grants it and saves once.
    const Case cases[] = {{0, 0}, {1, 1}};
    for (const Case& c : cases) {
        activity()->clearCalls();
        runFor(0.6);
        ASSERT_TRUE(tap("share//btn_02"));
        EXPECT_EQ(hostCount("requestStoragePermission"), 1);
        activity()->fireRequestPermission(c.answer);
        activity()->waitIdle();
        EXPECT_EQ(hostCount("onSaveImageToPhotos"), 0) << "handed to the engine thread";
        frames(1);
        EXPECT_EQ(hostCount("onSaveImageToPhotos"), c.saves);
    }
    EXPECT_EQ(lastText("onSaveImageToPhotos", 0), popup->getPicturePath());
}

// The player closes the popup while the host has not yet reported the share: the late report finds the
// popup gone and does nothing.
TEST_F(PopupShareTest, ShareReportedAfterThePopupWasRemovedDoesNothing) {
    showDaily();
    shareWith("btn_twitter");
    runFor(0.6);
    ASSERT_TRUE(tap("share//btn_01"));
    runFor(0.6);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(find("share"), nullptr);
    frames(2); // the popup is freed
    hostReportsShareDone();
    runFor(0.6);
    EXPECT_EQ(game()->feverRequested, 0);
    EXPECT_EQ(closed, 1);
}

// The evolution share on the current character's profile card: its fever ignores the daily cool-down,
// except through LINE, which always follows the daily rule and does not count.
class PopupShareEvolutionTest : public PopupShareTest {
protected:
    // The character is chosen before the inherited set-up runs, so that the set-up already finds
    // it in the player's data.
    void SetUp() override {
        player["charaId"] = "2";
        PopupShareTest::SetUp();
    }
    void prepareWorld() override {
        // The daily tables stay in place and the characters are added to them; character 2 is the
        // player's own.
        PopupShareTest::prepareWorld();
        world.charas({{2, 0}, {3, 0}});
    }
};

TEST_F(PopupShareEvolutionTest, CardShareRequestsAFeverDuringTheCoolDown) {
    struct Case {
        const char* button;
        int fever;
        uint64_t count;
    };
    // Both cases run inside the cool-down. Twitter still brings its fever and its count, while
    // LINE brings neither, as in the daily cases.
    const Case cases[] = {{"btn_twitter", 1, 1}, {"btn_line", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        driver.setNow(T);
        game()->setShared(true);
        game()->setShareTwitterCnt(0);
        game()->shareCount = 0;
        game()->feverRequested = 0;
        closed = 0;
        popup = PopupShare::create();
        popup->setName("share");
        popup->setCloseCallback([this] {
            ++closed;
            popup->removeFromParent();
        });
        scene->addChild(popup);
        popup->showEvolution(scene);
        EXPECT_TRUE(popup->isEvolution());
        runFor(0.7);
        ASSERT_TRUE(popup->getRoot()->isVisible());
        EXPECT_EQ(popup->getPicturePath(), engine::ScreenCapture::outputPath("screenshot.jpg"));
        // Here the scale comes from the width: 640 * 0.625 = 400, the same factor as the daily
        // picture's 710 / 1136.
        EXPECT_FLOAT_EQ(popup->getFrame()->getScale(), 400.0f / 640);
        // The invitation shows although the cool-down is running, since this share can still earn
        // a fever.
        EXPECT_TRUE(popup->getInvitationBaloon()->isVisible());
        EXPECT_FALSE(popup->getRecoverTimeBaloon()->isVisible());
        EXPECT_EQ(effectsPlayed("common_camera"), 0);

        shareWith(c.button);
        hostReportsShareDone();
        runFor(0.6);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(game()->feverRequested, c.fever);
        EXPECT_EQ(game()->getShareTwitterCnt(), c.count);
        for (engine::Node* child :
             std::vector<engine::Node*>(scene->getChildren().begin(), scene->getChildren().end())) {
            child->removeFromParent();
        }
    }
}

} // namespace
