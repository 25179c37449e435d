/*
 * Exercises the main screen's background, footer and fever overlay in a test scene and reads the
 * resulting nodes back. Fixture helpers create the background and the footer, add them to the
 * scene and send their button callbacks into one shared list of ints, so that a test can compare
 * the order of taps. The tests step time with frames and runFor: a check right after a call sees
 * what changed at once, and one after a run sees where an animation came to rest. Widget state
 * carries over between the rows of a case table, so row order matters.
 */
#include "Element/IconArrow.h"
#include "Element/IconNoti.h"
#include "Element/Main/MainBG.h"
#include "Element/Main/MainFever.h"
#include "Element/Main/MainFooter.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"
#include "support/SceneTest.h"

namespace {

// Both helpers feed the same list, and background and footer keys both start at 0. A test that
// tapped both widgets couldn't tell their answers apart.
class MainWidgetsTest : public SceneTest {
protected:
    // Button enums are stored as plain ints in the order of the taps. The test framework builds a
    // new fixture for each test, so the list starts empty.
    std::vector<int> pressed;

    // Uses EXPECT rather than ASSERT because a fatal assertion can't be used in a function that
    // returns a value.
    MainBG* background() {
        MainBG* bg = MainBG::create("bg_stage_04.jpg");
        EXPECT_NE(bg, nullptr);
        scene->addChild(bg);
        // The callable captures the fixture, so it must not be called after the test has ended.
        bg->setButtonCallback([this](MainBG::Btn b) { pressed.push_back(b); });
        return bg;
    }

    MainFooter* footer() {
        MainFooter* f = MainFooter::create();
        EXPECT_NE(f, nullptr);
        scene->addChild(f);
        f->setButtonCallback([this](MainFooter::Btn b) { pressed.push_back(b); });
        return f;
    }
};

TEST_F(MainWidgetsTest, BackgroundButtonsBadgesAndTheLoveChanceButton) {
    MainBG* bg = background();
    EXPECT_EQ(bg->getInfeedText()->getString(), "");
    ASSERT_NE(bg->getInfeedSample(), nullptr);
    // The badge hangs directly under "group", and the layout's own node "noti_01" is gone from
    // there.
    EXPECT_EQ(bg->getIconNotiLoveChance()->getParent(), bg->getCsbNode()->getChildByName("group"));
    EXPECT_EQ(bg->getCsbNode()->getChildByPath("group/noti_01"), nullptr) << "the badge took its place";

    struct Case {
        int count;
        bool button;
        bool badge;
    };
    // The rows run on one widget. The last row repeats 0 after 3, so hiding is checked from a
    // shown state and not just from the initial one.
    for (const Case& c :
         {Case{0, false, false}, Case{1, true, true}, Case{3, true, true}, Case{0, false, false}}) {
        bg->setLoveChanceCount(c.count);
        EXPECT_EQ(find("//btn_lovechance")->isVisible(), c.button) << c.count;
        EXPECT_EQ(bg->getIconNotiLoveChance()->getCsbNode()->isVisible(), c.badge) << c.count;
    }
    bg->setCanShare(true);
    // The share badge carries a fixed mark instead of a count.
    EXPECT_EQ(bg->getIconNotiShare()->getTextDegital()->getString(), "!");
    EXPECT_TRUE(bg->getIconNotiShare()->getCsbNode()->isVisible());
    bg->setCanShare(false);
    EXPECT_FALSE(bg->getIconNotiShare()->getCsbNode()->isVisible());

    // The loop above ended with a count of 0, which hides the love chance button. It has to be
    // shown again before it can be tapped.
    bg->setLoveChanceCount(1);
    for (const char* button : {"//btn_setting", "//btn_share", "//btn_lovechance"}) {
        ASSERT_TRUE(tap(button)) << button;
        // Keeps the taps apart; a second tap that follows too closely can be dropped by the
        // one-button lock.
        runFor(0.6);
    }
    EXPECT_EQ(pressed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(effectsPlayed("se_01_tap"), 3);
}

TEST_F(MainWidgetsTest, NameTutorialArrowSitsOnTheSettingButtonAboveTheLoveChanceButton) {
    MainBG* bg = background();
    bg->showNameTutorialIconArrow();
    engine::Node* setting = find("//btn_setting");
    IconArrow* arrow = nullptr;
    for (engine::Node* child : setting->getChildren()) {
        // Keeps the first arrow found: once arrow is set, later children no longer replace it.
        arrow = arrow ? arrow : dynamic_cast<IconArrow*>(child);
    }
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 180);
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.6f);
    // The arrow is a child of the button, so half the button's content size puts it at the centre.
    EXPECT_EQ(arrow->getPosition(),
              engine::Vec2(setting->getContentSize().width / 2, setting->getContentSize().height / 2));
    // Exactly one step above the love chance button, so the arrow, drawn with its parent, isn't
    // covered by it.
    EXPECT_EQ(setting->getLocalZOrder(), find("//btn_lovechance")->getLocalZOrder() + 1);
}

// The argument true means out and false means in. Going out moves the background group up by 300
// and the footer group down by 250; coming in returns both to the origin.
TEST_F(MainWidgetsTest, InAndOutRestWhereTheAnimationEnds) {
    MainBG* bg = background();
    MainFooter* f = footer();
    engine::Node* bgGroup = bg->getCsbNode()->getChildByName("group");
    engine::Node* footerGroup = f->getCsbNode()->getChildByName("group");
    frames(1);
    EXPECT_EQ(bgGroup->getPosition(), engine::Vec2(0, 0)) << "held at the start of out: in place";
    bg->playInOutAnimation(true);
    f->playInOutAnimation(true);
    // One second is longer than the animation, so exact positions can be compared.
    runFor(1);
    EXPECT_EQ(bgGroup->getPosition(), engine::Vec2(0, 300));
    EXPECT_EQ(footerGroup->getPosition(), engine::Vec2(0, -250));
    bg->playInOutAnimation(false);
    f->playInOutAnimation(false);
    // A single frame is enough to apply the first pose of "in" but not to move away from it, which
    // shows that "in" begins where "out" ended.
    frames(1);
    EXPECT_EQ(bgGroup->getPosition(), engine::Vec2(0, 300)) << "held at the start of in";
    runFor(1);
    EXPECT_EQ(bgGroup->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(footerGroup->getPosition(), engine::Vec2(0, 0));
}

TEST_F(MainWidgetsTest, FooterQuizButtonBadgeAndMovieArea) {
    MainFooter* f = footer();
    engine::Node* movie = f->getTv();
    EXPECT_FALSE(movie->isVisible());
    struct Case {
        int count;
        bool canWatch;
        uint8_t opacity;
        bool badge;
        bool movieAtOnce;
        bool movieAfterASecond;
    };
    // Each row starts from what the previous one left. The last row finds the movie area visible
    // only because the row before it put it there, and it is still visible at once while its exit
    // plays.
    const Case cases[] = {
        {3, true, 255, true, false, false}, // talks left: the movie area goes out
        {0, true, 76, false, true, true},   // none left, a movie to watch: it comes in after 1.0 s
        {0, false, 76, false, true, true},  // neither: the countdown alone
        {2, false, 255, true, true, false}, // shown until its out has played
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number for the failure message: a count of 3 with a movie
        // gives 31, a count of 2 without one gives 20.
        SCOPED_TRACE(c.count * 10 + c.canWatch);
        f->setLeftQuizCount(c.count, c.canWatch, false);
        EXPECT_EQ(f->getButtonQuiz()->getOpacity(), c.opacity);
        EXPECT_EQ(f->getButtonQuiz()->isEnabled(), c.count > 0);
        EXPECT_EQ(f->getIconNotiQuiz()->isVisible(), c.badge);
        // The number is compared only while the badge is visible; the hidden badge's text is left
        // open.
        if (c.badge) {
            EXPECT_EQ(f->getIconNotiQuiz()->getTextDegital()->getString(), std::to_string(c.count));
        }
        EXPECT_EQ(movie->isVisible(), c.movieAtOnce);
        runFor(1.5);
        EXPECT_EQ(movie->isVisible(), c.movieAfterASecond);
    }
}

TEST_F(MainWidgetsTest, FooterRedrawsOnlyOnAChangeUnlessForced) {
    MainFooter* f = footer();
    f->setLeftQuizCount(0, true, false);
    // A value the footer wouldn't set itself serves as a marker. It survives a call with unchanged
    // arguments and is overwritten with 76 when the third argument forces a redraw.
    f->getButtonQuiz()->setOpacity(200);
    f->setLeftQuizCount(0, true, false);
    EXPECT_EQ(f->getButtonQuiz()->getOpacity(), 200);
    f->setLeftQuizCount(0, true, true);
    EXPECT_EQ(f->getButtonQuiz()->getOpacity(), 76);

    struct Case {
        long seconds;
        const char* text;
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5, hence 01:02:05. Hours don't wrap at a day, so 86400 gives 24,
    // and two digits are a minimum width, so 360000 gives 100.
    for (const Case& c : {Case{3725, "01:02:05"}, Case{0, "00:00:00"}, Case{59, "00:00:59"},
                          Case{86400, "24:00:00"}, Case{360000, "100:00:00"}}) {
        f->setCountDown(c.seconds);
        EXPECT_EQ(f->getTextRemainTime()->getString(), c.text);
    }
    f->setChatNewCount(4);
    EXPECT_EQ(f->getIconNotiChat()->getTextDegital()->getString(), "4");
    EXPECT_TRUE(f->getIconNotiChat()->getCsbNode()->isVisible());
}

TEST_F(MainWidgetsTest, FooterButtonsAndTutorialModes) {
    MainFooter* f = footer();
    f->setLeftQuizCount(0, true, false);
    runFor(1.5);
    // The quiz button is enabled only with a count above 0, so one talk is needed before it can be
    // tapped.
    f->setLeftQuizCount(1, false, false);
    for (const char* button : {"//btn_quiz", "//btn_chat", "//btn_diary"}) {
        ASSERT_TRUE(tap(button)) << button;
        runFor(0.6);
    }
    // The movie area comes in only when no talks are left. The count goes back to 0, and the wait
    // lets the area arrive before its button is tapped.
    f->setLeftQuizCount(0, true, false);
    runFor(1.5);
    ASSERT_TRUE(tap("//btn_movie"));
    runFor(0.6);
    EXPECT_EQ(pressed, (std::vector<int>{0, 1, 2, 3}));

    f->setTutorialMode();
    for (engine::Button* b : {f->getButtonQuiz(), f->getButtonChat(), f->getButtonDiary()}) {
        EXPECT_FALSE(b->isEnabled());
    }
    // Called twice on purpose: the second call must not add a second arrow, which the count below
    // checks. The mode enables the quiz button although the last count set was 0.
    f->setTutorialQuizMode();
    f->setTutorialQuizMode();
    EXPECT_TRUE(f->getButtonQuiz()->isEnabled());
    EXPECT_FALSE(f->getButtonChat()->isEnabled());
    EXPECT_FALSE(f->getButtonDiary()->isEnabled());
    int arrows = 0;
    for (engine::Node* child : f->getButtonQuiz()->getChildren()) {
        arrows += dynamic_cast<IconArrow*>(child) ? 1 : 0;
    }
    EXPECT_EQ(arrows, 1);
    const engine::Size quiz = f->getButtonQuiz()->getContentSize();
    // Half the width and the full height: the middle of the button's top edge.
    EXPECT_EQ(f->getIconArrow()->getPosition(), engine::Vec2(quiz.width / 2, quiz.height));
}

TEST_F(MainWidgetsTest, FeverOverlayShowsTheCharacterAndLetsTouchesThroughAfterItsEntry) {
    MainFever* fever = MainFever::create();
    ASSERT_NE(fever, nullptr);
    scene->addChild(fever);
    EXPECT_FALSE(fever->getCsbNode()->isVisible());
    // Three file names feed six sprites, two for each name. The overlay puts the folder in front,
    // so "zoom_03.png" becomes "csb/lirra/material/chara_zoom/zoom_03.png".
    CharaDTO chara;
    chara.image_name_base = "name_base.png";
    chara.image_zoom = "zoom_03.png";
    chara.image_feverTitle = "fever_title_03.png";
    fever->updateChara(chara);
    struct Picture {
        const char* path;
        const char* file;
    };
    for (const Picture& p :
         {Picture{"chara_popup_name_base_02", "csb/lirra/material/chara_name_base/name_base.png"},
          Picture{"Panel/chara_popup_name_base_01", "csb/lirra/material/chara_name_base/name_base.png"},
          Picture{"Panel/chara_popup_01", "csb/lirra/material/chara_zoom/zoom_03.png"},
          Picture{"Panel/chara_popup_02", "csb/lirra/material/chara_zoom/zoom_03.png"},
          Picture{"fever_01", "csb/lirra/material/fever/fever_title_03.png"},
          Picture{"fever_02", "csb/lirra/material/fever/fever_title_03.png"}}) {
        auto* sprite = fever->getCsbNode()->getChildByPath<engine::Sprite>(p.path);
        ASSERT_NE(sprite, nullptr) << p.path;
        EXPECT_EQ(sprite->getPictureName(), p.file);
    }

    int done = 0;
    // The callable belongs to the end of the entry, not to the loop that follows it, so it must be
    // counted and not just noted.
    fever->playAnimation([&done] { ++done; });
    EXPECT_TRUE(fever->getCsbNode()->isVisible());
    const char* panels[] = {"mask", "Panel", "Panel_2", "Panel_2_0"};
    // While the entry plays, the four panels swallow touches, so nothing beneath them can be
    // pressed. They let go once the entry has ended.
    for (const char* panel : panels) {
        EXPECT_TRUE(fever->getCsbNode()->getChildByName<engine::Layout>(panel)->isSwallowTouches()) << panel;
    }
    // The entry ends between 0.4 and 0.6 seconds; these two steps check both sides of that moment.
    runFor(0.4);
    EXPECT_EQ(done, 0);
    runFor(0.2);
    EXPECT_EQ(done, 1);
    for (const char* panel : panels) {
        EXPECT_FALSE(fever->getCsbNode()->getChildByName<engine::Layout>(panel)->isSwallowTouches()) << panel;
    }
    runFor(3);
    EXPECT_EQ(done, 1) << "the loop doesn't call it again";
    fever->stopAnimation();
    EXPECT_FALSE(fever->getCsbNode()->isVisible());
    // Hiding isn't enough: a loop left running would go on as an action on the invisible node.
    EXPECT_EQ(fever->getCsbNode()->getNumberOfRunningActions(), 0u);
}

} // namespace
