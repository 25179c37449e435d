/*
 * Drives a text label through reveal, wait and page turn, and checks which letters are visible and
 * which callbacks fire. SetUp builds the scene, ties the label to a tap area and records its three
 * callbacks in `heard`. A playback test then loads a text with setText(), calls start(), and moves
 * time and input on with frames(), runFor() and tapWindow(). A frame is a thirtieth of a second,
 * so frame counts stand for times. Callbacks number pages from 1, while getCurrentPage() and the
 * page list count from 0. The tests of cutting and page settings read the pages without starting
 * the label.
 */
#include "Framework/LabelVani.h"
#include "engine/AudioEngine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using engine::Color3B;
using engine::Size;
using engine::Vec2;

namespace {

struct Heard {
    std::string what;
    long page;
    // gtest compares whole vectors of Heard with this, so a test fixes both the order of the
    // callbacks and their pages.
    bool operator==(const Heard& other) const { return what == other.what && page == other.page; }
};
std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << heard.what << ":" << heard.page;
}

// A message window of 10 x 3 cells of 10 points, with a tap area and a "next" icon.
class LabelVaniTest : public EngineTest {
protected:
    static constexpr float kLetter = 0.1f; // three frames a letter

    // The window and its tap area must be in the tree under their names before attach() looks for
    // "tap", and the placeholder is laid out before the label copies its place. Its 100 x 30 area
    // with the 10 x 10 cells of setText() gives 10 columns and 3 lines.
    void SetUp() override {
        scene = engine::Scene::create();
        window = engine::Node::create();
        window->setName("window");
        window->setContentSize(Size(640, 300));
        scene->addChild(window);
        tapArea = engine::Widget::create();
        tapArea->setName("tap");
        tapArea->setContentSize(Size(640, 300));
        window->addChild(tapArea);
        placeholder = engine::Node::create();
        placeholder->setContentSize(Size(100, 30));
        placeholder->setAnchorPoint(Vec2(0, 1));
        placeholder->setPosition(20, 280);
        window->addChild(placeholder); // a node of the window's layout, as a placeholder is
        label = LabelVani::create(placeholder);
        ASSERT_NE(label, nullptr);
        label->setName("text");
        // Letters of this size fit the 10-point cells, so every line of a page shows.
        label->setSystemFontSize(8);
        label->attach(window, "tap", 5, nullptr, nullptr);
        icon = engine::ImageView::create();
        window->addChild(icon);
        label->setPageIcon(icon, "", "");
        // Each callback records first and calls the test's hook second, so when a hook taps or
        // restarts the label, the outer event still stands before those it sets off.
        label->setCallback([this](LabelVani*, long page) {
            heard.push_back({"end", page});
            if (onEnd) {
                onEnd(page);
            }
        });
        label->setCallbackChangedPage([this](LabelVani*, long page) {
            heard.push_back({"changed", page});
            if (onChanged) {
                onChanged(page);
            }
        });
        label->setCallbackFinTap([this](LabelVani*, long page) {
            heard.push_back({"fin", page});
            if (onFin) {
                onFin(page);
            }
        });
        runScene(scene);
        // Drops any calls made while the scene started, so that talkSounds() counts from the
        // test's own text.
        engine::AudioEngine::getInstance()->clearCalls();
    }

    // setString() replaces the pages, so the reveal settings are applied again to each page the
    // text was cut into. The final true makes the interval a time per letter; an interval of 0
    // shows a page before start() returns.
    void setText(const std::string& text, float interval = kLetter) {
        label->setString(text, Size(10, 10), "", Color3B(200, 10, 10));
        for (int page = 0; page < label->getPageMax(); ++page) {
            LabelVani::Unit unit;
            label->setInEffect(page, unit, interval, "se_talk", true);
        }
    }

    // Letters shown, as the text with hidden letters as '_' (blanks as they are).
    std::string shown() {
        std::u32string points;
        const std::string& text = label->getString();
        std::string out;
        // `index` counts letters, as getLetter() does, while `i` counts bytes: a letter of three
        // bytes moves `i` by 3 and `index` by 1. Blanks and line breaks take an index too.
        int index = 0;
        for (size_t i = 0; i < text.size(); ++index) {
            const int size = LabelVani::getMbsByteCnt(&text[i]);
            engine::Sprite* letter = label->getLetter(index);
            out += letter && !letter->isVisible() ? std::string("_") : text.substr(i, size);
            i += size;
        }
        return out;
    }

    static size_t talkSounds() { return engine::AudioEngine::getInstance()->callsTo("playEffect").size(); }

    void tapWindow() { tap("window/tap"); }

    engine::Scene* scene = nullptr;
    engine::Node* window = nullptr;
    engine::Widget* tapArea = nullptr;
    engine::Node* placeholder = nullptr;
    engine::ImageView* icon = nullptr;
    LabelVani* label = nullptr;
    // Events in the order they fired. It grows over the whole test, so a test that plays several
    // texts clears it or looks at the last entry.
    std::vector<Heard> heard;
    std::function<void(long)> onEnd;
    std::function<void(long)> onChanged;
    std::function<void(long)> onFin;
};

// The label takes its 100 x 30 from the placeholder, not the 640 x 300 of the window, and that
// size later sets the cell grid. Z order 5 is the one SetUp passed to attach(), which also has to
// switch on touch for the tap area.
TEST_F(LabelVaniTest, TakesThePlaceholdersPlaceAndAreaAndAttachesToItsParent) {
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(label->getPosition(), Vec2(20, 280));
    EXPECT_EQ(label->getDimensions().width, 100);
    EXPECT_EQ(label->getDimensions().height, 30);
    EXPECT_EQ(label->getParent(), window);
    EXPECT_EQ(label->getLocalZOrder(), 5);
    EXPECT_TRUE(tapArea->isTouchEnabled());
}

TEST_F(LabelVaniTest, CreateWithoutAPlaceholderIsNullAndLogged) {
    EXPECT_EQ(LabelVani::create(nullptr), nullptr);
    EXPECT_EQ(log.failuresIn("init"), 1);
}

// attach() takes the tap widget by name under the window, or by a path from another node, here
// `box` and "deep". A widget that isn't found costs one log entry, but the label still joins the
// window at its z order.
TEST_F(LabelVaniTest, AttachFindsTheTapWidgetByPathOrLogsAndStillAddsTheLabel) {
    auto* box = engine::Node::create();
    box->setName("box");
    auto* deep = engine::Widget::create();
    deep->setName("deep");
    box->addChild(deep);
    window->addChild(box);
    LabelVani* byPath = LabelVani::create(placeholder);
    byPath->attach(window, "", 3, box, "deep");
    EXPECT_TRUE(deep->isTouchEnabled());
    EXPECT_EQ(byPath->getParent(), window);

    LabelVani* lost = LabelVani::create(placeholder);
    lost->attach(window, "no_such_tap", 4, nullptr, nullptr);
    EXPECT_EQ(log.failuresIn("attach"), 1);
    EXPECT_EQ(lost->getParent(), window);
    EXPECT_EQ(lost->getLocalZOrder(), 4);
}

// The length follows the leading one bits of the byte, kept between 1 and 7: 0xe3 is 11100011 and
// gives 3, 0x80 has one such bit and gives 1. As no result is 0, a loop that steps by it, like the
// one in shown(), moves on.
TEST_F(LabelVaniTest, MultiByteLengthsComeFromTheFirstByte) {
    const std::pair<unsigned char, int> cases[] = {
        {'a', 1},  {0x7f, 1}, {0x80, 1}, {0xc3, 2}, {0xe3, 3},
        {0xf0, 4}, {0xf8, 5}, {0xfc, 6}, {0xfe, 7}, {0xff, 7},
    };
    for (const auto& [byte, size] : cases) {
        // The terminator follows at once, so the length must come from the first byte alone. Where
        // char is signed, values from 0x80 up arrive as negative numbers.
        const char text[2] = {static_cast<char>(byte), 0};
        EXPECT_EQ(LabelVani::getMbsByteCnt(text), size) << int(byte);
    }
}

// The int in an expected pair is the page's mode: 0 for a first page formatted with kModeContinue,
// 1 after backslash-a, 2 after backslash-b or when the lines run out. The last line of a page
// holds one letter fewer, so 30 letters fill 10, 10 and 9, and the thirtieth opens a new page.
TEST_F(LabelVaniTest, FormatCutsTextIntoLinesAndPagesOfTheCells) {
    struct Case {
        const char* what;
        std::string text;
        Size area;
        std::vector<std::pair<std::string, int>> pages;
    };
    const Case cases[] = {
        {"25 letters: 10, 10, 5",
         std::string(25, 'x'),
         Size(100, 30),
         {{"xxxxxxxxxx\nxxxxxxxxxx\nxxxxx", 0}}},
        {"the last line holds 9",
         std::string(30, 'x'),
         Size(100, 30),
         {{"xxxxxxxxxx\nxxxxxxxxxx\nxxxxxxxxx", 0}, {"x", 2}}},
        {"a full line before a newline gets no second break",
         "0123456789\nab",
         Size(100, 30),
         {{"0123456789\nab", 0}}},
        {"backslash-n is a line break", "ab\\ncd", Size(100, 30), {{"ab\ncd", 0}}},
        {"a final newline is dropped", "abc\n", Size(100, 30), {{"abc", 0}}},
        {"lines past the last start a page", "a\nb\nc\nd", Size(100, 30), {{"a\nb\nc", 0}, {"d", 2}}},
        {"backslash-b: a cleared page", "abc\\bdef", Size(100, 30), {{"abc", 0}, {"def", 2}}},
        {"byte 8: a cleared page",
         "abc\x08"
         "def",
         Size(100, 30),
         {{"abc", 0}, {"def", 2}}},
        {"backslash-a and its line breaks", "abc\n\\a\ndef", Size(100, 30), {{"abc", 0}, {"def", 1}}},
        {"byte 7 with escaped breaks", "abc\\n\x07\\ndef", Size(100, 30), {{"abc", 0}, {"def", 1}}},
        {"a code first sets the first page's mode", "\\babc", Size(100, 30), {{"abc", 2}}},
        {"a code last adds no empty page", "abc\\b", Size(100, 30), {{"abc", 0}}},
        {"an empty text is one empty page", "", Size(100, 30), {{"", 0}}},
        {"letters of three bytes count once",
         "あいうえおかきくけこさ",
         Size(100, 30),
         {{"あいうえおかきくけこ\nさ", 0}}},
        {"a cut sequence at the end stays inside the text", "ab\xe3", Size(100, 30), {{"ab\xe3", 0}}},
        {"one cell: a letter a page", "abc", Size(10, 10), {{"a", 0}, {"b", 2}, {"c", 2}}},
        {"no area: still a letter a page", "ab", Size(0, 0), {{"a", 0}, {"b", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // format() works out its grid from the label's own area, so the area is set first. Size(0,
        // 0) still counts as one column and one line.
        label->setDimensions(c.area.width, c.area.height);
        std::vector<std::pair<std::string, int>> pages;
        for (const auto& page : label->format(c.text, Size(10, 10), LabelVani::kModeContinue)) {
            pages.push_back({page.text, page.mode});
        }
        EXPECT_EQ(pages, c.pages);
    }
    EXPECT_EQ(log.failuresIn("format"), 0);
}

// Only whole cells count: 100 / 12 gives 8 columns and 30 / 9 gives 3 lines. A cell width of 0 has
// no such quotient, so format() logs it and hands the text back as one page with its code uncut.
TEST_F(LabelVaniTest, FormatComputesTheCellGridAndRefusesEmptyCells) {
    label->format("abc", Size(12, 9), LabelVani::kModeNewScreen);
    EXPECT_EQ(label->getMaxColumns(), 8);
    EXPECT_EQ(label->getMaxLines(), 3);

    auto pages = label->format("a\\bb", Size(0, 10), LabelVani::kModeNewScreen);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].text, "a\\bb");
    EXPECT_EQ(log.failuresIn("format"), 1);
}

TEST_F(LabelVaniTest, AddStringContinuesTheLastPageOrStartsNewOnes) {
    label->setString("0123456789012345", Size(10, 10), "", Color3B(1, 2, 3));
    // 16 and 10 letters make 26, cut as 10, 10 and 6. The 20 x 20 cells passed here would give
    // only 5 columns, but a continued page keeps its first cells and colour. The result 0 is the
    // index of the page that took the text.
    EXPECT_EQ(label->addString("6789012345", Size(20, 20), "", LabelVani::kModeContinue, Color3B()), 0);
    ASSERT_EQ(label->getPageMax(), 1);
    // Cut again as one text in the first page's cells.
    EXPECT_EQ(label->getPages()[0].text, "0123456789\n0123456789\n012345");
    EXPECT_EQ(label->getPages()[0].color, Color3B(1, 2, 3));

    EXPECT_EQ(label->addString("next", Size(10, 10), "font.fnt", LabelVani::kModeNewScreen, Color3B()), 1);
    EXPECT_EQ(label->addString("same", Size(10, 10), "", LabelVani::kModeSameScreen, Color3B(4, 5, 6)), 2);
    const LabelVani::strInfo& same = label->getPages()[2];
    EXPECT_EQ(same.mode, LabelVani::kModeSameScreen);
    EXPECT_EQ(label->getPages()[1].font, "font.fnt");
    // No effect was set for this page, so these are the values an added page starts with.
    EXPECT_FLOAT_EQ(same.charInterval, 0.05f);
    EXPECT_EQ(same.inSE, "se_talk");
    EXPECT_EQ(same.outUnit, 2);
    EXPECT_EQ(same.color, Color3B(4, 5, 6));

    label->setString("fresh", Size(10, 10), "", Color3B());
    EXPECT_EQ(label->getPageMax(), 1);
}

// The middle entry continues the one before it, so three entries make two pages. The list's
// colours aren't used: the first entry asks for 9, 9, 9 and its page is black.
TEST_F(LabelVaniTest, SetStringFromAListBuildsBlackPagesByTheirModes) {
    std::vector<LabelVani::strInfo> list(3);
    list[0].text = "one";
    list[0].cell = Size(10, 10);
    list[0].color = Color3B(9, 9, 9);
    list[1].text = "+two";
    list[1].cell = Size(10, 10);
    list[1].mode = LabelVani::kModeContinue;
    list[2].text = "three";
    list[2].cell = Size(10, 10);
    list[2].mode = LabelVani::kModeNewScreen;
    label->setString(list);
    ASSERT_EQ(label->getPageMax(), 2);
    EXPECT_EQ(label->getPages()[0].text, "one+two");
    EXPECT_EQ(label->getPages()[0].color, Color3B::black());
    EXPECT_EQ(label->getPages()[1].text, "three");
}

TEST_F(LabelVaniTest, EffectTimesArePerLetterOrSpreadOverThePageBytes) {
    // The code at the end adds no page, so the empty text added next becomes page 1.
    label->setString("abcd\\b", Size(10, 10), "", Color3B());
    label->addString("", Size(10, 10), "", LabelVani::kModeNewScreen, Color3B());
    LabelVani::UnitInfo info{{3, 4}, 1.0f, "se_x"};
    // With false the time is spread over the page: 1.0 s over the 4 bytes of "abcd" is 0.25 s.
    // With true it is taken as it stands, for each letter.
    label->setInEffect(0, info, false);
    EXPECT_FLOAT_EQ(label->getPages()[0].charInterval, 0.25f);
    EXPECT_EQ(label->getPages()[0].inUnit, 3);
    EXPECT_EQ(label->getPages()[0].inParam, 4);
    EXPECT_EQ(label->getPages()[0].inSE, "se_x");
    label->setInEffect(0, info, true);
    EXPECT_FLOAT_EQ(label->getPages()[0].charInterval, 1.0f);
    label->setOutEffect(0, info, false);
    EXPECT_FLOAT_EQ(label->getPages()[0].outInterval, 0.25f);
    EXPECT_EQ(label->getPages()[0].outSE, "se_x");

    // An empty page has no bytes to spread a time over.
    label->setInEffect(1, info, false);
    EXPECT_FLOAT_EQ(label->getPages()[1].charInterval, 0.0f);

    // Two pages exist, so 2 is the first index past the end and -1 lies before the start.
    label->setInEffect(2, info, true);
    label->setOutEffect(-1, info, true);
    EXPECT_EQ(log.failuresIn("setInEffect"), 1);
    EXPECT_EQ(log.failuresIn("setOutEffect"), 1);
}

// A tick comes every third frame: a at frame 3, b at 6 and c at 9, as the blank is passed over
// within that tick. The page ends one tick after its last letter, at frame 12, and the icon shows
// at frame 13.
TEST_F(LabelVaniTest, RevealsOneLetterATickWithItsSoundPassingOverBlanks) {
    setText("ab c");
    label->start(false);
    EXPECT_EQ(label->getString(), "ab c");
    EXPECT_EQ(shown(), "__ _");
    frames(2);
    EXPECT_EQ(shown(), "__ _");
    frames(1); // 0.1 s: the first tick
    EXPECT_EQ(shown(), "a_ _");
    EXPECT_EQ(talkSounds(), 1u);
    EXPECT_EQ(engine::AudioEngine::getInstance()->callsTo("playEffect")[0].file, "se_talk.mp3");
    EXPECT_EQ(label->getLetter(0)->getColor(), Color3B(200, 10, 10));
    frames(3);
    EXPECT_EQ(shown(), "ab _");
    frames(3); // the blank costs no tick
    EXPECT_EQ(shown(), "ab c");
    EXPECT_EQ(talkSounds(), 3u);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(icon->isVisible());
    frames(3);
    EXPECT_EQ(heard, (std::vector<Heard>{{"end", 1}}));
    frames(1); // the blink starts on the next frame
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(label->isRevealing());
}

// The tap falls after the first letter. Without skipping it changes nothing and the next tick
// brings b; with skipping the whole page shows and ends. The page stays 0 either way, since a tap
// that skips doesn't also turn the page.
TEST_F(LabelVaniTest, ATapDuringTheRevealSkipsOnlyWhenAllowed) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        heard.clear();
        setText("abcdef");
        label->start(skip);
        frames(3);
        tapWindow();
        frames(3);
        EXPECT_EQ(shown(), skip ? "abcdef" : "ab____");
        EXPECT_EQ(heard, (skip ? std::vector<Heard>{{"end", 1}} : std::vector<Heard>{}));
        EXPECT_EQ(label->getCurrentPage(), 0);
    }
}

// The wait after a page is 0.35 s. A tap at frame 10, or 0.333 s, is dropped; one at frame 11, or
// 0.367 s, turns the page. The second page's interval is 0 too, so "changed" and "end" both fire
// within that one tap.
TEST_F(LabelVaniTest, TapsWithinTheDelayAfterAPageAreIgnoredThenTurnThePage) {
    setText("ab\\bcd", 0);
    label->start(false);
    EXPECT_EQ(heard, (std::vector<Heard>{{"end", 1}}));
    EXPECT_EQ(shown(), "ab");
    frames(10); // 0.33 s of 0.35 s
    tapWindow();
    EXPECT_EQ(label->getCurrentPage(), 0);
    frames(1);
    EXPECT_EQ(label->getNextDelayLeft(), 0);
    tapWindow();
    EXPECT_EQ(label->getCurrentPage(), 1);
    // A cleared screen, shown at once as its interval is 0.
    EXPECT_EQ(label->getString(), "cd");
    EXPECT_EQ(shown(), "cd");
    EXPECT_EQ(heard, (std::vector<Heard>{{"end", 1}, {"changed", 2}, {"end", 2}}));
    frames(1);
    EXPECT_TRUE(icon->isVisible());

    runFor(0.5);
    tapWindow();
    EXPECT_EQ(heard.back(), (Heard{"fin", 2}));
    EXPECT_EQ(label->getCurrentPage(), 1);
}

// The icon is read at frames 1, 9, 24 and 39 and is shown, shown, hidden and shown. The last three
// reads lie 15 frames, half a second, apart.
TEST_F(LabelVaniTest, TheIconBlinksBetweenPagesUnlessBothIconTextsAreGiven) {
    setText("ab\\bcd", 0);
    label->start(false);
    frames(1);
    EXPECT_TRUE(icon->isVisible());
    frames(8);
    EXPECT_TRUE(icon->isVisible());
    frames(15);
    EXPECT_FALSE(icon->isVisible());
    frames(15);
    EXPECT_TRUE(icon->isVisible());
    tapWindow();
    frames(1);
    EXPECT_EQ(label->getCurrentPage(), 1);

    label->setPageIcon(icon, "on", "off");
    label->start(false);
    runFor(1.2);
    EXPECT_FALSE(icon->isVisible());
}

// backslash-a keeps the screen, so both pages are laid out together with a line break between
// them. The letters of the first come at 0.1 and 0.2 s and its end at 0.3 s; by 0.8 s the wait is
// over, and the tap reveals c and d in place.
TEST_F(LabelVaniTest, SameScreenPagesWaitHiddenOnTheFirstScreenAndRevealInTurn) {
    setText("ab\\acd");
    label->start(false);
    EXPECT_EQ(label->getString(), "ab\ncd");
    runFor(0.4);
    EXPECT_EQ(shown(), "ab\n__");
    EXPECT_EQ(heard, (std::vector<Heard>{{"end", 1}}));
    runFor(0.4);
    tapWindow();
    EXPECT_EQ(label->getString(), "ab\ncd");
    frames(3);
    EXPECT_EQ(shown(), "ab\nc_");
    frames(6);
    EXPECT_EQ(shown(), "ab\ncd");
    EXPECT_EQ(heard, (std::vector<Heard>{{"end", 1}, {"changed", 2}, {"end", 2}}));
}

// With no letter to show no sound is played, yet the page still ends and a tap after the wait
// still gives "fin", so a caller waiting for it can go on.
TEST_F(LabelVaniTest, AnEmptyTextIsOnePageThatEndsAtOnce) {
    setText("");
    EXPECT_EQ(label->getPageMax(), 1);
    label->start(false);
    runFor(0.2);
    EXPECT_EQ(heard, (std::vector<Heard>{{"end", 1}}));
    EXPECT_EQ(talkSounds(), 0u);
    runFor(0.4);
    tapWindow();
    EXPECT_EQ(heard.back(), (Heard{"fin", 1}));
}

TEST_F(LabelVaniTest, TapsBeforeAStartAndStartsWithoutPagesDoNothing) {
    tapWindow();
    label->start(true);
    tapWindow();
    runFor(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.failuresIn("start"), 1);

    setText("abc");
    label->start(false);
    // Replacing the text stops the reveal that start() began. The new text needs its own start(),
    // so neither time nor a tap brings an event.
    label->setString("other", Size(10, 10), "", Color3B());
    runFor(1);
    tapWindow();
    EXPECT_TRUE(heard.empty());
}

TEST_F(LabelVaniTest, CallablesMayTapRestartOrDropTheLabel) {
    // A tap from the page-end callable falls inside the wait and is ignored.
    setText("ab\\bcd", 0);
    // The interval of 0 makes this run inside start(). The wait must already be set when the
    // callback is called, or the tap would turn to the second page.
    onEnd = [this](long) { label->onTap(); };
    label->start(false);
    EXPECT_EQ(label->getCurrentPage(), 0);
    EXPECT_EQ(heard, (std::vector<Heard>{{"end", 1}}));

    // A restart from the page-change callable: the old flow stops, the new text plays on its own.
    onEnd = nullptr;
    onChanged = [this](long) {
        onChanged = nullptr;
        setText("xyz\\bw");
        label->start(false);
    };
    // This passes the wait, so the tap turns the page and the hook restarts the label in the
    // middle of that turn. The checks on page 0 and three hidden letters show that the old turn
    // doesn't carry on over the new text.
    runFor(0.4);
    tapWindow();
    EXPECT_EQ(label->getString(), "xyz");
    EXPECT_EQ(label->getCurrentPage(), 0);
    EXPECT_EQ(shown(), "___");
    runFor(0.4);
    EXPECT_EQ(shown(), "xyz");

    // The last tap's callable takes the label off the stage.
    label->retain();
    // The retain() above keeps the label alive after the window lets go of it, so its parent can
    // still be read; the matching release() has to come after the last use.
    onFin = [this](long) { label->removeFromParent(); };
    runFor(0.5);
    tapWindow();
    // "w" shows after 0.1 s and its page ends at 0.2 s, which leaves 0.5 s for the wait of 0.35 s.
    runFor(0.7);
    tapWindow();
    EXPECT_EQ(heard.back(), (Heard{"fin", 2}));
    EXPECT_EQ(label->getParent(), nullptr);
    label->release();
}

} // namespace
