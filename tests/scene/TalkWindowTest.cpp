/*
 * Runs the two tutorial windows in a test scene: the popup that pages one long text, and the talk
 * that walks through rows of tutorialTalk. The fixture writes the name and talk tables, and the
 * tests tap the touch area and compare the visible lines after each tap. Both windows are read
 * through their shared base, TalkWindowCommon. The popup answers a touch only some time after
 * show, so time has to pass before the first tap that should count.
 */
#include "Element/PopupTutorial.h"
#include "Element/PopupTutorialTalk.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

std::string wide(int count, const char* piece = "あ") {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

class TalkWindowTest : public SceneTest {
protected:
    int closed = 0;

    void prepareWorld() override {
        world.write("talkName", {{"talkNameId", GameWorld::kKey}, {"name", GameWorld::kText}},
                    {{"1", "Ren"}, {"2", "#name-senpai"}});
        world.write("tutorialTalk",
                    {{"id", GameWorld::kKey},
                     {"routeGId", GameWorld::kInt},
                     {"routeId", GameWorld::kText},
                     {"word", GameWorld::kText},
                     {"gender", GameWorld::kInt},
                     {"talkNameId", GameWorld::kInt},
                     {"voicePath", GameWorld::kText}},
                    {{"1", "4", "1", wide(7 * 20), "1", "1", ""},
                     {"2", "4", "1.1", "#nameさん", "3", "0", "0"},
                     {"3", "4", "2", "unreached", "1", "0", ""},
                     {"4", "5", "1", "wait", "2", "0", ""}});
    }

    void SetUp() override {
        player["userName"] = "Aki";
        SceneTest::SetUp();
    }

    static std::vector<std::string> texts(const TalkWindowCommon* window) {
        std::vector<std::string> out;
        for (engine::Text* line : window->getLines()) {
            out.push_back(line->getString());
        }
        return out;
    }
    void touch(const std::string& path) { tap(path); }
};

// Twelve lines of twenty wide characters, a blank part, and a short line: the tutorial window of six
// lines shows six, then keeps its first line and shows five, then the rest; the last tap closes it.
TEST_F(TalkWindowTest, TutorialPopupPagesAndClosesAfterTheLastPage) {
    PopupTutorial* popup = PopupTutorial::create();
    popup->setName("tutorial");
    scene->addChild(popup);
    std::string text;
    for (int i = 0; i < 12; ++i) {
        // Alternating characters tell neighbouring lines apart. The doubled backslash puts a
        // backslash and an n into the text as two characters, and the window itself turns them
        // into a break.
        text += wide(20, i % 2 ? "い" : "あ") + "\\n";
    }
    // The yen sign form breaks lines too. Coming right after the last break it leaves an empty
    // part, which takes up no line on the last page.
    text += "¥nおわり";
    popup->setText(text);
    popup->show(nullptr, [this] { ++closed; });
    EXPECT_EQ(texts(popup)[0], wide(20, "あ"));
    EXPECT_EQ(texts(popup)[5], wide(20, "い"));

    runFor(0.4);
    EXPECT_FALSE(popup->getIconTap()->isVisible());
    touch("tutorial/touch_area"); // before the handler is installed: nothing
    runFor(0.5);
    EXPECT_TRUE(popup->getIconTap()->isVisible());
    EXPECT_EQ(effectsPlayed("se_btn_re"), 0);

    touch("tutorial/touch_area");
    EXPECT_EQ(effectsPlayed("se_btn_re"), 1);
    // Counting the text's lines from 0, the first page held 0 to 5; this one keeps 0 and adds 6 to
    // 10.
    EXPECT_EQ(texts(popup), (std::vector<std::string>{wide(20, "あ"), wide(20, "あ"), wide(20, "い"),
                                                      wide(20, "あ"), wide(20, "い"), wide(20, "あ")}));
    EXPECT_EQ(closed, 0);
    touch("tutorial/touch_area");
    EXPECT_EQ(texts(popup), (std::vector<std::string>{wide(20, "あ"), wide(20, "い"), "おわり", "", "", ""}));
    EXPECT_EQ(closed, 0);
    touch("tutorial/touch_area");
    runFor(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->getPopupNode()->isVisible());
}

TEST_F(TalkWindowTest, WindowKindsSetPlateColoursAndPictures) {
    PopupTutorialTalk* window = PopupTutorialTalk::create();
    scene->addChild(window);
    struct Case {
        int kind;
        const char* name;
        int talkNameId;
        const char* plate;
        engine::Color3B word;
        const char* picture;
    };
    const engine::Color3B violet(123, 115, 153), brown(169, 103, 103);
    // A talkNameId other than 0 takes the plate from talkName, ahead of the given name; #name
    // there becomes the player's name, so 2 gives Aki-senpai. Kinds 3 and 5 have no plate, so the
    // words start in the first line. Kind 42 gets an empty plate but the colour and picture of
    // kind 1.
    const Case cases[] = {
        {1, "Guide", 0, "Guide", violet, "images/window_01.png"},
        {1, "Guide", 1, "Ren", violet, "images/window_01.png"},
        {2, "", 0, "Aki", brown, "images/window_02.png"},
        {2, "", 2, "Aki-senpai", brown, "images/window_02.png"},
        {3, "Guide", 0, "本文", brown, "images/window_03.png"},
        {4, "", 0, "？？？", violet, "images/window_01.png"},
        {5, "", 0, "本文", engine::Color3B(255, 255, 255), "images/window_04.png"},
        {42, "Guide", 0, "", violet, "images/window_01.png"},
    };
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        window->setText("本文", c.kind, c.name, c.talkNameId, "");
        const auto lines = texts(window);
        EXPECT_EQ(lines[0], c.plate) << c.kind;
        EXPECT_EQ(window->getWindowSprite()->getSpriteFrame(), frames->getSpriteFrameByName(c.picture))
            << c.kind;
        const size_t wordLine = std::string(c.plate) == "本文" ? 0 : 1;
        EXPECT_EQ(window->getLines()[wordLine]->getTextColor(), c.word) << c.kind;
    }
    // Kind 99 keeps the pictures it had.
    window->setText("本文", 5, "", 0, "");
    window->setText("本文", 99, "", 0, "");
    EXPECT_EQ(window->getWindowSprite()->getSpriteFrame(),
              frames->getSpriteFrameByName("images/window_04.png"));
    EXPECT_EQ(texts(window)[0], "本文");
    // Empty words change nothing.
    window->setText("", 1, "X", 0, "");
    EXPECT_EQ(texts(window)[0], "本文");
}

// Seven display lines under a name plate: three, three, one; then the line "1.1"; then "out".
TEST_F(TalkWindowTest, TutorialTalkWalksItsLinesByRoute) {
    PopupTutorialTalk* popup = PopupTutorialTalk::create();
    popup->setName("talk");
    scene->addChild(popup);
    popup->show(PopupTutorialTalk::kMsgTutorialTalk, [this] { ++closed; });
    EXPECT_EQ(texts(popup), (std::vector<std::string>{"Ren", wide(20), wide(20), wide(20)}));
    EXPECT_TRUE(popup->getChara()->isVisible());
    EXPECT_TRUE(popup->getHand()->isVisible());
    runFor(0.5);

    touch("talk/touch_area");
    // Page two of the seven lines looks like page one; the short third page shows that this tap
    // was taken.
    EXPECT_EQ(texts(popup), (std::vector<std::string>{"Ren", wide(20), wide(20), wide(20)}));
    touch("talk/touch_area");
    EXPECT_EQ(texts(popup), (std::vector<std::string>{"Ren", wide(20), "", ""}));
    touch("talk/touch_area");
    EXPECT_EQ(popup->getCurrentLine().routeId, "1.1");
    EXPECT_EQ(texts(popup)[0], "Akiさん");
    EXPECT_FALSE(popup->getChara()->isVisible());
    EXPECT_EQ(closed, 0);

    touch("talk/touch_area");
    // Touch is off as soon as the last tap is handled, before any frame runs, so a further tap
    // cannot act on a talk that is closing.
    EXPECT_FALSE(popup->getTouchEnable());
    runFor(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(effectsPlayed("se_btn_re"), 4);
}

TEST_F(TalkWindowTest, WaitShowsOneBlankAndAnEmptyTalkClosesAtOnce) {
    PopupTutorialTalk* popup = PopupTutorialTalk::create();
    scene->addChild(popup);
    popup->show(PopupTutorialTalk::kMsgHome5, nullptr);
    EXPECT_EQ(texts(popup), (std::vector<std::string>{"Aki", " ", "", ""}));

    PopupTutorialTalk* empty = PopupTutorialTalk::create();
    scene->addChild(empty);
    // The table has no row for this message, so the callable runs inside show, with no frame in
    // between, and the window is hidden.
    empty->show(PopupTutorialTalk::kMsgChat9, [this] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(empty->getPopupNode()->isVisible());
}

} // namespace
