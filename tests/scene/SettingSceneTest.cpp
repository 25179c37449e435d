// The settings screen: the four switches stored at once and applied to the volumes or the subscription,
// the web pages, the name arrow and the name popup with its blocked names.

#include "Scene/SettingScene.h"
#include "Data/GameData.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "Element/IconArrow.h"
#include "Element/Setting/PopupNameChange.h"
#include "Framework/HouseWall.h"
#include "Framework/SoundManager.h"
#include "Scene/BaseNode.h"
#include "Scene/MainScene.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "support/LogCapture.h"
#include "support/SceneTest.h"
#include "support/WordTables.h"

#include <string>
#include <vector>

namespace {

// Presses the settings screen's controls by node path and checks where each press ends up: the
// stored player rows, the sound manager's volumes, or the calls made to the host. The words,
// thumbnails, blocked names and wall switch are prepared before the game is set up; show() then
// builds the screen and empties the host's list. The name tests go on through openNamePopup() and
// enterName(), which need the popup on the base node. Stored rows are read through the DAOs, so a
// change that stayed in memory would not pass.
class SettingSceneTest : public SceneTest {
protected:
    SettingScene* screen = nullptr;

    void prepareWorld() override {
        world.stage({});
        // The four volumes all differ, so a switch that restored another one's value would be
        // noticed.
        world.setting({{"volume_bgm", "0.7"},
                       {"volume_se", "0.6"},
                       {"volume_enemySe", "0.5"},
                       {"volume_voice", "0.8"},
                       {"enable_wall", wallOn ? "1" : "0"}});
        WordTables::fill("word_message", {"id", "message"},
                         // Word n is row n + 1.
                         {{"16", "http://example.com/terms"},
                          {"17", "http://example.com/help"},
                          {"19", "http://example.com/apps"},
                          {"24", "その名前は使えません"},
                          {"25", "通知はあとから設定できます"}});
        std::vector<std::vector<std::string>> charas;
        // The ids are put straight after a written 0, as in tmb_03.png for 3. The cells' node
        // names are formed the same way, so this holds for one-digit ids.
        for (int id = 1; id <= SettingScene::kCharaCount; ++id) {
            charas.push_back({std::to_string(id), "0", "tmb_0" + std::to_string(id) + ".png"});
        }
        world.table("chara", {"charaId", "charaType", "image_album_btn"}, charas);
        WordTables::fill("word_blockedUserName", {"id", "name"}, {{"1", "運営"}, {"2", "admin"}});
    }

    void SetUp() override {
        // The player's fields are filled before the base set-up, which needs them in place. With
        // the name tutorial unfinished, the name arrow can appear.
        player["userName"] = "Hana";
        player["isNameTutorialFinished"] = "0";
        SceneTest::SetUp();
    }

    void show() {
        engine::Scene* outer = engine::Scene::create();
        screen = SettingScene::create();
        // ASSERT leaves only this helper, not the test that called it, so after a failure here the
        // test goes on with a null screen.
        ASSERT_NE(screen, nullptr);
        outer->addChild(screen);
        runScene(outer);
        frames(1);
        host::AppActivity::getInstance()->clearCalls();
    }

    // Taps and steps past the one-button lock.
    void press(const std::string& path) {
        ASSERT_TRUE(tap(path)) << path;
        runFor(0.6);
    }

    // A fresh row is filled from the DAO at each call, so take it again after every press; an
    // earlier copy does not follow.
    static PlayerSettingEntity storedSetting() {
        PlayerSettingEntity row;
        PlayerSettingDAO::getInstance()->getEntityData(row);
        return row;
    }
    static PlayerEntity storedPlayer() {
        PlayerEntity row;
        PlayerDAO::getInstance()->getEntityData(row);
        return row;
    }
    // Read by prepareWorld() for enable_wall, so changing it after SetUp() has no effect on the
    // table.
    bool wallOn = false;
    bool enabled(SettingScene::Btn btn) const { return screen->getButton(btn)->isEnabled(); }

    // Gives an empty list if the method was not called since the last clearing. That differs from
    // a list holding false, so a missing call is not mistaken for an unsubscribe.
    std::vector<engine::HostArg> lastArgs(const std::string& method) const {
        const auto calls = host::AppActivity::getInstance()->callsTo(method);
        return calls.empty() ? std::vector<engine::HostArg>{} : calls.back().args;
    }

    // Looked up anew at each call and null once the popup is off the base node, which is how the
    // tests see that it closed.
    PopupNameChange* namePopup() const {
        return dynamic_cast<PopupNameChange*>(
            screen->getBaseNode()->getChildByName(SettingScene::kPopupNameChangeName));
    }
    void openNamePopup() {
        press("//group_05//btn_01");
        ASSERT_NE(namePopup(), nullptr);
        // On top of the 0.6 s in press(), this gives the popup time to finish opening before a
        // test types or presses in it.
        runFor(1.0);
    }
    // Goes through a whole edit, because the name is checked as part of it and not by setting the
    // text. The popup must be open; the lookup's result is used without a check.
    void enterName(const std::string& text) {
        engine::EditBox* box = namePopup()->getEditBox();
        box->beginEditing();
        box->typeText(text);
        box->pressReturn();
    }
};

TEST_F(SettingSceneTest, EachSwitchIsStoredAtOnceAppliedToItsVolumesAndLeavesOnlyTheOtherButtonEnabled) {
    struct Case {
        const char* group;
        SettingScene::Btn on;
        SettingScene::Btn off;
        bool PlayerSettingEntity::*flag;
        std::vector<float (*)()> volumes;
        std::vector<float> restored;
    };
    // Each volume is a function, not a number, so it is read again after each press. Its value
    // with the switch on stands at the same index in restored. The effects switch governs two
    // volumes, ordinary and enemy effects, so both must fall to 0 and return to 0.6 and 0.5.
    const std::vector<Case> cases = {
        {"group_01",
         SettingScene::kBtnBgmOn,
         SettingScene::kBtnBgmOff,
         &PlayerSettingEntity::bgm,
         {[] { return SoundManager::getInstance()->getBgmVolume(); }},
         {0.7f}},
        {"group_02",
         SettingScene::kBtnSeOn,
         SettingScene::kBtnSeOff,
         &PlayerSettingEntity::se,
         {[] { return SoundManager::getInstance()->getVolumeSE(); },
          [] { return SoundManager::getInstance()->getVolumeEnemySE(); }},
         {0.6f, 0.5f}},
        {"group_03",
         SettingScene::kBtnVoiceOn,
         SettingScene::kBtnVoiceOff,
         &PlayerSettingEntity::voice,
         {[] { return SoundManager::getInstance()->getVolumeVoice(); }},
         {0.8f}},
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // All switches start on. The button for the present state is the disabled one, so the only
        // possible press is the one that changes it.
        EXPECT_FALSE(enabled(c.on));
        EXPECT_TRUE(enabled(c.off));

        press(std::string("//") + c.group + "//btn_off");
        EXPECT_FALSE(storedSetting().*c.flag);
        EXPECT_TRUE(enabled(c.on));
        EXPECT_FALSE(enabled(c.off));
        // Off means volume 0 at once, without leaving the screen.
        for (auto volume : c.volumes) {
            EXPECT_FLOAT_EQ(volume(), 0.0f);
        }

        press(std::string("//") + c.group + "//btn_on");
        EXPECT_TRUE(storedSetting().*c.flag);
        EXPECT_FALSE(enabled(c.on));
        EXPECT_TRUE(enabled(c.off));
        for (size_t i = 0; i < c.volumes.size(); ++i) {
            EXPECT_FLOAT_EQ(c.volumes[i](), c.restored[i]);
        }
    }
}

TEST_F(SettingSceneTest, EachOfTheSevenCellsShowsItsCharactersThumbnail) {
    show();
    for (int id = 1; id <= SettingScene::kCharaCount; ++id) {
        // For id 3 the path ends in cv_03/chara_tmb and the picture must be tmb_03.png, so a cell
        // showing its neighbour's picture fails.
        const std::string cell = "//group_06//cv_0" + std::to_string(id) + "/chara_tmb";
        auto* thumb = dynamic_cast<engine::Sprite*>(find(cell));
        ASSERT_NE(thumb, nullptr) << cell;
        EXPECT_EQ(thumb->getPictureName(),
                  std::string(SettingScene::kCharaThumbFolder) + "tmb_0" + std::to_string(id) + ".png");
    }
}

TEST_F(SettingSceneTest, NotificationsOffUnsubscribesAndOnSubscribesAtOnceWithoutAPermissionCallback) {
    show();
    press("//group_04//btn_off");
    EXPECT_FALSE(storedSetting().notice);
    EXPECT_EQ(lastArgs("onSetSubscription"), (std::vector<engine::HostArg>{false}));
    EXPECT_TRUE(enabled(SettingScene::kBtnNoticeOn));

    // Emptied between the presses, so the arguments read next can only come from switching on.
    host::AppActivity::getInstance()->clearCalls();
    press("//group_04//btn_on");
    EXPECT_TRUE(storedSetting().notice);
    EXPECT_EQ(lastArgs("onSetSubscription"), (std::vector<engine::HostArg>{true}));
    // Switching on also marks the notification flow as done, although no permission answer
    // arrived.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("userDefaultPushInitialized"));
    EXPECT_TRUE(enabled(SettingScene::kBtnNoticeOff));
    EXPECT_FALSE(enabled(SettingScene::kBtnNoticeOn));
}

TEST_F(SettingSceneTest, APermissionAnswerSetsTheFlagAndOnlyARefusalAfterAnEarlierFlowShowsTheHint) {
    // Only the second case gives the hint: the flow had run before and the answer is no. A first
    // refusal stays silent but still marks the flow as done, so another refusal after it would
    // show the hint.
    const struct {
        bool initializedBefore;
        bool allowed;
        bool hint;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "before " << c.initializedBefore << " allowed " << c.allowed);
        // Set before the screen is shown and overwritten by the answer, which leaves it true in
        // all four cases; hence it is set again in each round.
        GameData::getInstance()->setNotificationInitialized(c.initializedBefore);
        show();
        screen->onNotificationAnswer(c.allowed);
        EXPECT_EQ(storedSetting().notice, c.allowed);
        EXPECT_EQ(enabled(SettingScene::kBtnNoticeOff), c.allowed);
        EXPECT_EQ(lastArgs("onSetSubscription"), (std::vector<engine::HostArg>{c.allowed}));
        EXPECT_EQ(screen->getBaseNode()->getChildByName(SceneVani::kPopupTutorialName) != nullptr, c.hint);
        EXPECT_TRUE(GameData::getInstance()->isNotificationInitialized());
    }
}

TEST_F(SettingSceneTest, TheLinkButtonsOpenTheirWordsPagesAndTheWallButtonThePageWhenTheWallIsOff) {
    // The fixture leaves the wall off, so the wall button opens a page like the other two. Terms
    // and help are rows 16 and 17 of the word table, the wall's page is row 19.
    const struct {
        const char* path;
        const char* url;
    } cases[] = {{"//group_05//btn_02", "http://example.com/help"},
                 {"//group_05//btn_03", "http://example.com/terms"},
                 {"//btn_wall", "http://example.com/apps"}};
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Without this, a button that did nothing could be judged by the previous button's page.
        host::AppActivity::getInstance()->clearCalls();
        press(c.path);
        EXPECT_EQ(lastArgs("onLaunchBrowser"), (std::vector<engine::HostArg>{std::string(c.url)}));
    }
}

TEST_F(SettingSceneTest, TheNameArrowGoesWithTheFirstOpeningAndDoesNotComeBackOnTheNextVisit) {
    show();
    ASSERT_NE(screen->getIconArrow(), nullptr);
    EXPECT_EQ(screen->getIconArrow()->getParent(), screen->getButton(SettingScene::kBtnName));

    // Opening is enough to remove the arrow and set the flag; no name has been entered or decided
    // yet.
    openNamePopup();
    EXPECT_EQ(screen->getIconArrow(), nullptr);
    EXPECT_TRUE(GameData::getInstance()->getPlayerInfo().isNameTutorialFinished);

    // Builds a second screen on the same game data, so it is the flag, not the old screen, that
    // keeps the arrow away.
    show();
    EXPECT_EQ(screen->getIconArrow(), nullptr);
}

TEST_F(SettingSceneTest, TheNameArrowShowsOnlyAfterTheTutorialWhileTheNameWasNeverOpened) {
    // Both conditions are needed: a finished tutorial and a name never opened. Each of the last
    // two cases breaks one of them.
    const struct {
        int tutorialPhase;
        bool nameOpened;
        bool arrow;
    } cases[] = {{GameData::kTutorialPhaseFinished, false, true},
                 {GameData::kTutorialPhaseFinished, true, false},
                 {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << c.tutorialPhase << " opened " << c.nameOpened);
        // This local row hides the fixture's player, whose values were already used at set-up. It
        // must be written back before show(), where the arrow is decided.
        PlayerEntity player = GameData::getInstance()->getPlayerInfo();
        player.tutorialPhase = c.tutorialPhase;
        player.isNameTutorialFinished = c.nameOpened;
        GameData::getInstance()->setPlayerInfo(player);
        show();
        EXPECT_EQ(screen->getIconArrow() != nullptr, c.arrow);
    }
}

TEST_F(SettingSceneTest, ABlockedNameIsClearedWithAMessageAndDecideWaitsForAnAcceptableName) {
    show();
    openNamePopup();
    PopupNameChange* popup = namePopup();
    // The present name is the placeholder and not the text, so the field counts as empty and
    // decide starts disabled.
    EXPECT_EQ(popup->getEditBox()->getPlaceHolder(), "Hana");
    EXPECT_FALSE(popup->getButton(PopupNameChange::kBtnDecide)->isEnabled());

    // The first of the two blocked names. The refusal empties the field, and decide stays disabled
    // for lack of a name.
    enterName("運営");
    EXPECT_EQ(popup->getEditBox()->getText(), "");
    EXPECT_EQ(lastArgs("showMsg"), (std::vector<engine::HostArg>{std::string("その名前は使えません")}));
    EXPECT_FALSE(popup->getButton(PopupNameChange::kBtnDecide)->isEnabled());
    EXPECT_EQ(popup->getButton(PopupNameChange::kBtnDecide)->getOpacity(), PopupNameChange::kInactiveOpacity);

    enterName("ミナ");
    EXPECT_TRUE(popup->getButton(PopupNameChange::kBtnDecide)->isEnabled());
    // btn_02 decides. The name is stored right after the press, while the popup needs another
    // second to go; its pointer is not used past that point.
    press("//popup//btn_02");
    EXPECT_EQ(storedPlayer().userName, "ミナ");
    runFor(1.0);
    EXPECT_EQ(namePopup(), nullptr);
}

TEST_F(SettingSceneTest, TheNameFieldTakesFiveCharactersOnALine) {
    show();
    openNamePopup();
    // Eight characters with a line break after the fifth. はなこさん is five characters but fifteen
    // bytes in UTF-8, so the limit must count characters; counting bytes would leave one character
    // and a part of the next.
    enterName("はなこさん\nです");
    EXPECT_EQ(namePopup()->getEditBox()->getText(), "はなこさん");
    EXPECT_EQ(namePopup()->getChangedName(), "はなこさん");
}

TEST_F(SettingSceneTest, AnEmptyFieldKeepsTheOldNameAndCancelWritesNothing) {
    show();
    openNamePopup();
    enterName("");
    EXPECT_FALSE(namePopup()->getButton(PopupNameChange::kBtnDecide)->isEnabled());
    // With nothing typed, the popup reports the old name, so a caller does not receive an empty
    // one.
    EXPECT_EQ(namePopup()->getChangedName(), "Hana");

    enterName("ミナ");
    // btn_01 cancels although ミナ was acceptable and decide was enabled. Both the stored row and
    // the game's copy must still say Hana.
    press("//popup//btn_01");
    runFor(1.0);
    EXPECT_EQ(namePopup(), nullptr);
    EXPECT_EQ(storedPlayer().userName, "Hana");
    EXPECT_EQ(GameData::getInstance()->getUserName(), "Hana");
}

TEST_F(SettingSceneTest, CloseGoesHomeAndAnyOtherMoveCodeOnlyLogs) {
    show();
    // Has to exist before the call, so that it catches the failure logged there. Album is a valid
    // type, but no place this screen moves to.
    LogCapture log;
    screen->onMoveScene(SceneVani::kSceneTypeAlbum);
    EXPECT_EQ(log.failuresIn("onMoveScene"), 1);

    press("//btn_close");
    runFor(1.0);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // front() on an empty list is undefined, so the children are checked first. The main screen
    // sits inside an outer scene, as show() arranges it for this screen, hence the look at the
    // first child and not at the running scene itself.
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<MainScene*>(running->getChildren().front()), nullptr);
}

class SettingSceneWallTest : public SettingSceneTest {
protected:
    void SetUp() override {
        // Comes before the base set-up because the setting row is written from this flag; the
        // other way round the wall would stay off.
        wallOn = true;
        SettingSceneTest::SetUp();
    }
};

TEST_F(SettingSceneWallTest, WithTheWallOnTheWallButtonShowsTheAttachedWallInsteadOfAPage) {
    show();
    // The wall is a child of the screen itself, not of its base node. It is attached from the
    // start and hidden, so the button only has to make it visible.
    auto* wall = dynamic_cast<Kelvani::HouseWall*>(screen->getChildByName("wallScene"));
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(wall->isVisible());
    press("//btn_wall");
    EXPECT_TRUE(wall->isVisible());
    // show() emptied the host's list, so an empty list here means that neither the entry's later
    // steps nor the press opened a page.
    EXPECT_TRUE(host::AppActivity::getInstance()->callsTo("onLaunchBrowser").empty());
}

} // namespace
