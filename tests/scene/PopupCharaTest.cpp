// The character profile popup: its kinds and their buttons, the portrait buttons, the answers to the
// caller, the entry and exit animations and the card rendered to a picture.

#include "Element/Chara/PopupChara.h"
#include "Element/IconArrow.h"
#include "Element/IconNoti.h"
#include "Element/IconStory.h"
#include "Element/Talk/CharaReal.h"
#include "Service/AlbumService.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ScreenCapture.h"
#include "engine/Text.h"
#include "support/SceneTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds an album record with the given character type and numbers of portraits and stills. Tests
// that need a missing voice or a watched ending change the returned record before creating the
// popup from it.
AlbumCharaDTO member(int charaType, int portraits, int stills) {
    AlbumCharaDTO dto;
    dto.chara.charaId = 2;
    dto.chara.charaType = charaType;
    dto.chara.schoolYear = "2年";
    dto.chara.memo1 = "甘党";
    dto.chara.image_zoom = "zoom_02.png";
    dto.playerChara.charaId = 2;
    // One entry for each of the three route stages, with a different state in each.
    dto.playerChara.clearedTypes = {kStageClearedTypeLove, kStageClearedTypeNone, kStageClearedTypeFriend};
    const char* const bodies[] = {"real_01", "real_01_2"};
    for (int i = 0; i < portraits; ++i) {
        // Alternates between two portrait layouts: a count of 2 gives "real_01" and "real_01_2",
        // and a third would repeat "real_01".
        dto.realImages.push_back(bodies[i % 2]);
    }
    for (int i = 0; i < stills; ++i) {
        dto.stillImages.push_back("still_" + std::to_string(i));
    }
    for (const char* voice : {"v_01", "v_02", "v_03"}) {
        VoiceSampleEntity sample;
        sample.voicePath = voice;
        dto.voiceSamples.push_back(sample);
    }
    return dto;
}

class PopupCharaTest : public SceneTest {
protected:
    std::vector<int> answers;
    int hidden = 0;

    void SetUp() override {
        SceneTest::SetUp();
        // Portraits are named without a folder, as in "real_01", so the folder that holds them
        // must be on the search path before a popup is created.
        engine::FileUtils::getInstance()->addSearchPath("csb/lirra/chara_real/res/");
    }

    // All popups get the same name, so a test that makes several removes each one before it adds
    // the next.
    PopupChara* add(PopupChara::Type type, const AlbumCharaDTO& dto, bool showNew = false) {
        PopupChara* popup = PopupChara::create(type, dto, showNew);
        popup->setName("chara_popup");
        scene->addChild(popup);
        return popup;
    }
    // Shows the popup, records its answers and waits 0.7 seconds for the entry to finish, since
    // buttons don't answer before that. The callable also checks that the popup hands back the
    // record it was given.
    void showAndWait(PopupChara* popup) {
        popup->show([this](PopupChara::Btn key, const AlbumCharaDTO& record) {
            answers.push_back(key);
            EXPECT_EQ(record.chara.charaId, 2);
        });
        runFor(0.7);
    }
    // Counts the recorded playEffect calls whose file contains the name, so folder and extension
    // don't have to be known.
    static int voicesPlayed(const std::string& name) {
        int count = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->callsTo("playEffect")) {
            count += call.file.find(name) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(PopupCharaTest, KindsLoadTheirLayoutAndButtons) {
    struct Case {
        PopupChara::Type type;
        int charaType;
        bool loveEnding;
        int portraits;
        int stills;
        const char* layout;
        std::vector<int> keys;
        bool clothes;
        bool storyIcons;
    };
    // The kind alone doesn't decide the layout: a diary popup for character type 1 uses the choice
    // layout and has no route icons. The share card has no buttons at all.
    const Case cases[] = {
        {PopupChara::kTypeCharaSelect,
         0,
         false,
         1,
         0,
         "csb/lirra/UI/res/popup_chara_choice_01.csb",
         {0, 1, 2, 3, 4},
         false,
         true},
        {PopupChara::kTypeCharaSelect,
         0,
         false,
         2,
         0,
         "csb/lirra/UI/res/popup_chara_choice_01.csb",
         {0, 1, 2, 3, 4},
         true,
         true},
        {PopupChara::kTypeDiary,
         0,
         false,
         2,
         1,
         "csb/lirra/UI/res/popup_diary_chara.csb",
         {0, 1, 2, 4, 5, 6},
         true,
         true},
        {PopupChara::kTypeDiary,
         1,
         true,
         1,
         0,
         "csb/lirra/UI/res/popup_chara_choice_01.csb",
         {0, 1, 2, 4, 5},
         false,
         false},
        {PopupChara::kTypeShare, 0, false, 1, 0, "csb/lirra/UI/res/popup_chara_share.csb", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout + std::string(" kind ") + std::to_string(c.type));
        AlbumCharaDTO dto = member(c.charaType, c.portraits, c.stills);
        dto.playerChara.isWatchedLoveED = c.loveEnding;
        PopupChara* popup = add(c.type, dto);
        EXPECT_EQ(popup->getCsbFilePath(), c.layout);
        std::vector<int> keys;
        // Asks for every key from 0 to 6 in rising order, so the expected lists in the table must
        // be sorted too.
        for (int key = 0; key <= 6; ++key) {
            if (popup->getButton(key)) {
                keys.push_back(key);
            }
        }
        EXPECT_EQ(keys, c.keys);
        // Changing clothes needs a second portrait, so the button exists but stays hidden with
        // one. Kinds without the button skip the check.
        if (engine::Button* clothes = popup->getButton(PopupChara::kBtnClothes)) {
            EXPECT_EQ(clothes->isVisible(), c.clothes);
        }
        EXPECT_EQ(popup->getStoryIcon(1) != nullptr, c.storyIcons);
        EXPECT_EQ(popup->getRoot()->getChildByPath("popup/group/story")->isVisible(), c.storyIcons);
        ASSERT_NE(popup->getCharaReal(), nullptr);
        EXPECT_EQ(popup->getCharaReal()->getCsbFilePath(), "real_01");
        // The portrait is loaded at creation, but it stays hidden until the entry animation
        // reaches it.
        EXPECT_FALSE(popup->getCharaReal()->isVisible());
        // The layout's sample portrait must be gone, or it would show together with the real one.
        EXPECT_EQ(find("chara_popup//chara_sample"), nullptr);
        EXPECT_EQ(popup->getRoot()->getChildByPath<engine::Text>("//memo_text")->getString(),
                  AlbumService::getCharaProfileText(dto));
        popup->removeFromParent();
    }
}

TEST_F(PopupCharaTest, DiaryStillButtonIsDimmedWithoutStillsAndTheRouteIconsShowTheirState) {
    for (int stills : {0, 2}) {
        PopupChara* popup = add(PopupChara::kTypeDiary, member(0, 1, stills));
        engine::Button* still = popup->getButton(PopupChara::kBtnStill);
        ASSERT_NE(still, nullptr);
        EXPECT_EQ(still->getOpacity(), stills ? 255 : 76);
        EXPECT_EQ(still->isEnabled(), stills > 0);
        // Stages count from 1, not from 0.
        for (int stage = 1; stage <= 3; ++stage) {
            IconStory* icon = popup->getStoryIcon(stage);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->getParent(), popup->getRoot()->getChildByPath("popup/group/story"));
        }
        // The icons took the place of the layout's own nodes, so the first of those can no longer
        // be found.
        EXPECT_EQ(popup->getRoot()->getChildByPath("popup/group/story/icon_story_01"), nullptr);
        popup->removeFromParent();
    }
}

// The memories button of a friend-route character in the diary shows only after his love ending;
// without it the close button is centred.
TEST_F(PopupCharaTest, FriendRouteDiaryShowsMemoriesAfterTheLoveEnding) {
    for (bool loveEnding : {false, true}) {
        AlbumCharaDTO dto = member(1, 1, 0);
        dto.playerChara.isWatchedLoveED = loveEnding;
        PopupChara* popup = add(PopupChara::kTypeDiary, dto);
        engine::Button* stories = popup->getButton(PopupChara::kBtnStory);
        ASSERT_NE(stories, nullptr);
        EXPECT_EQ(stories->getChildByName<engine::Text>("btn_text_02")->getString(), "思い出");
        EXPECT_EQ(stories->isVisible(), loveEnding);
        EXPECT_FALSE(stories->getChildByName("noti")->isVisible());
        // Compares two truths: without the love ending the close button must be at 320, and with
        // it anywhere but 320, as it then shares the row with the memories button.
        EXPECT_EQ(popup->getButton(PopupChara::kBtnClose)->getPositionX() == 320, !loveEnding);
        popup->removeFromParent();
    }
}

TEST_F(PopupCharaTest, ButtonsAnswerOnlyAfterTheEntryAndPortraitButtonsStayInside) {
    PopupChara* popup = add(PopupChara::kTypeCharaSelect, member(0, 2, 0), true);
    popup->show([this](PopupChara::Btn key, const AlbumCharaDTO&) { answers.push_back(key); });
    runFor(0.1);
    EXPECT_FALSE(popup->getCharaReal()->isVisible());
    // The entry is still playing, so the tap must not produce an answer.
    tap("chara_popup//btn_02");
    EXPECT_TRUE(answers.empty());
    runFor(0.3);
    EXPECT_TRUE(popup->getCharaReal()->isVisible()); // after frame 10
    // Brings the total to 0.7 seconds, by which time the entry is over and the buttons react.
    runFor(0.3);

    ASSERT_TRUE(tap("chara_popup//btn_02"));
    runFor(0.6);
    // The face button works inside the popup: it makes the tap sound but gives no answer, hence
    // three sounds and two answers below.
    ASSERT_TRUE(tap("chara_popup//btn_face"));
    runFor(0.6);
    ASSERT_TRUE(tap("chara_popup//btn_01"));
    EXPECT_EQ(answers, (std::vector<int>{PopupChara::kBtnPlay, PopupChara::kBtnClose}));
    EXPECT_EQ(effectsPlayed("se_01_tap"), 3);

    // The badge exists because this popup was created with showNew set, and it hangs on the play
    // button.
    ASSERT_NE(popup->getNewNoti(), nullptr);
    EXPECT_EQ(popup->getNewNoti()->getParent(), popup->getButton(PopupChara::kBtnPlay));

    popup->hide([this] { ++hidden; });
    runFor(0.1);
    // The portrait goes early in the exit, while the rest of the popup stays visible until the
    // animation has ended and the callable has run.
    EXPECT_FALSE(popup->getCharaReal()->isVisible());
    EXPECT_TRUE(popup->getRoot()->isVisible());
    runFor(0.3);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup->getRoot()->isVisible());
}

TEST_F(PopupCharaTest, ClothesAndVoiceCycleThroughTheirQueues) {
    PopupChara* popup = add(PopupChara::kTypeDiary, member(0, 2, 0));
    showAndWait(popup);
    CharaReal* first = popup->getCharaReal();
    // Remembers the parent before the swap, because the new portrait must go into the same node.
    // After the swap the old pointer is only compared, not dereferenced.
    engine::Node* place = first->getParent();
    ASSERT_TRUE(tap("chara_popup//btn_clothes"));
    CharaReal* second = popup->getCharaReal();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getCsbFilePath(), "real_01_2");
    EXPECT_EQ(second->getParent(), place);
    EXPECT_TRUE(second->isVisible());
    // The new portrait replaces the old one instead of being laid over it.
    EXPECT_EQ(place->getChildrenCount(), 1u);
    runFor(0.6);
    ASSERT_TRUE(tap("chara_popup//btn_clothes"));
    EXPECT_EQ(popup->getCharaReal()->getCsbFilePath(), "real_01");

    std::vector<std::string> played;
    // Four taps on three voices show the wrap to the first.
    for (int i = 0; i < 4; ++i) {
        runFor(0.6);
        ASSERT_TRUE(tap("chara_popup//btn_voice"));
        for (const char* voice : {"v_01", "v_02", "v_03"}) {
            // A voice is new when it has more calls than entries already noted. On the fourth tap
            // "v_01" has two calls against one entry, so it is added again; the other two are even
            // and are skipped.
            if (voicesPlayed(voice) > static_cast<int>(std::count(played.begin(), played.end(), voice))) {
                played.push_back(voice);
            }
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{"v_01", "v_02", "v_03", "v_01"}));
    // Clothes and voice are handled inside the popup and never reach the caller.
    EXPECT_TRUE(answers.empty());
}

TEST_F(PopupCharaTest, ArrowOnlyOnThePlayButton) {
    PopupChara* select = add(PopupChara::kTypeCharaSelect, member(0, 1, 0));
    select->showIconArrow();
    ASSERT_NE(select->getIconArrow(), nullptr);
    EXPECT_EQ(select->getIconArrow()->getParent(), select->getButton(PopupChara::kBtnPlay));
    select->hideIconArrow();
    select->removeFromParent();

    PopupChara* diary = add(PopupChara::kTypeDiary, member(0, 1, 0));
    // The diary has no play button to carry the arrow, so both calls must do nothing.
    diary->showIconArrow();
    diary->hideIconArrow();
    EXPECT_EQ(diary->getIconArrow(), nullptr);
}

TEST_F(PopupCharaTest, MemberWithoutPortraitOrVoiceShowsNone) {
    AlbumCharaDTO dto = member(0, 0, 0);
    dto.voiceSamples.clear();
    PopupChara* popup = add(PopupChara::kTypeDiary, dto);
    EXPECT_EQ(popup->getCharaReal(), nullptr);
    showAndWait(popup);
    // The voice button is still there without samples, and tapping it must do no harm. The same
    // goes for changing clothes or face without a portrait.
    ASSERT_TRUE(tap("chara_popup//btn_voice"));
    popup->changeOfClothes();
    popup->toggleFace();
    EXPECT_EQ(popup->getCharaReal(), nullptr);
}

TEST_F(PopupCharaTest, CardIsRenderedToAnRgbJpeg) {
    PopupChara* card = add(PopupChara::kTypeShare, member(0, 1, 0));
    // The card is captured while hidden and without show, so the capture itself has to make the
    // portrait visible.
    card->setVisible(false);
    std::string path;
    card->capture([&path](const std::string& written) { path = written; });
    EXPECT_TRUE(card->getCharaReal()->isVisible());
    // The picture isn't written within the call; the path arrives through the callable in one of
    // the next two frames.
    EXPECT_TRUE(path.empty());
    frames(2);
    EXPECT_EQ(path, engine::ScreenCapture::outputPath("screenshot.jpg"));
    engine::Image picture;
    ASSERT_TRUE(picture.initWithFile(path));
    EXPECT_EQ(picture.width(), 640);
    EXPECT_EQ(picture.height(), 1136);
    // Cleared to white outside the card's frame; the frame's own tint inside it.
    const auto channel = [&picture](int x, int y, int shift) {
        // Red sits in the highest byte of a pixel, then green, then blue. For 0xfffafcff a shift
        // of 16 leaves 0xfffa, and the mask keeps 0xfa, a green of 250.
        return static_cast<int>((picture.pixel(x, y) >> shift) & 0xff);
    };
    struct Probe {
        int x, y, r, g, b;
    };
    // JPEG compression is lossy, so each channel may be off by up to 3.
    for (const Probe& p : {Probe{2, 2, 255, 255, 255}, Probe{25, 1090, 255, 250, 252}}) {
        EXPECT_NEAR(channel(p.x, p.y, 24), p.r, 3) << p.x << "," << p.y;
        EXPECT_NEAR(channel(p.x, p.y, 16), p.g, 3) << p.x << "," << p.y;
        EXPECT_NEAR(channel(p.x, p.y, 8), p.b, 3) << p.x << "," << p.y;
    }
}

} // namespace
