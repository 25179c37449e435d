/*
 * Drives an edit box, a web view and a picture menu item through simulated input and checks what
 * their listeners hear. Touches go through WidgetStage at given points, so a widget is positioned
 * and added to the stage before it is touched. Typing and page events are direct calls on the
 * widget instead. Callbacks append to one list of strings per test, so a single comparison covers
 * both their content and their order.
 */
#include "engine/EditBox.h"
#include "engine/EditBoxDelegate.h"
#include "engine/Image.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/WebView.h"
#include "support/TempDir.h"
#include "support/WidgetStage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::EditBox;
using engine::Image;
using engine::Size;
using engine::Vec2;
using engine::WebView;

namespace {

// Puts the different callbacks into one list so that their relative order can be compared.
// onReturn keeps the text the box holds during the return callback, which shows that it can still
// be read after editing has ended.
struct Delegate : engine::EditBoxDelegate {
    std::vector<std::string> heard;
    std::string onReturn;
    void editBoxEditingDidBegin(EditBox*) override { heard.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { heard.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        heard.push_back("changed " + text);
    }
    void editBoxReturn(EditBox* box) override {
        heard.push_back("return");
        onReturn = box->getText();
    }
};

} // namespace

TEST(EditBox, TypingAndReturnReachTheDelegateInOrderWithinTheMaximumLength) {
    WidgetStage stage;
    EditBox* box = EditBox::create(Size(300, 60));
    box->setPosition(200, 200);
    // The limit counts letters, not bytes: the five kana that fit below take fifteen bytes in
    // UTF-8.
    box->setMaxLength(5);
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    box->setPlaceHolder("名前");
    box->setPlaceholderFont("HiraKakuProN-W3", 24);
    box->setPlaceholderFontColor(engine::Color3B(198, 214, 219));
    box->setFontColor(engine::Color3B(83, 127, 141));
    Delegate delegate;
    box->setDelegate(&delegate);
    stage.add(box);
    // With no text entered, the dump shows the placeholder.
    EXPECT_EQ(box->getDumpText(), "名前");

    stage.tap(Vec2(200, 200)); // a tap opens the box
    EXPECT_TRUE(box->isEditing());
    box->typeText("あい");
    box->typeText("う\nえおか"); // the break goes, the sixth letter is cut
    box->deleteBackward();
    box->pressReturn();
    EXPECT_FALSE(box->isEditing());
    // Each typeText call gives one change event carrying the whole text, not just the added part,
    // and deleting gives one too. The end of editing is reported before the return.
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"began", "changed あい", "changed あいうえお",
                                                        "changed あいうえ", "ended", "return"}));
    EXPECT_EQ(delegate.onReturn, "あいうえ");

    // Set by the game: limits hold, the delegate hears nothing.
    delegate.heard.clear();
    // Seven letters are cut to the first five, the same limit as for typing.
    box->setText("かきくけこさし");
    EXPECT_EQ(box->getText(), "かきくけこ");
    EXPECT_TRUE(delegate.heard.empty());
    box->pressReturn(); // not editing: nothing
    EXPECT_TRUE(delegate.heard.empty());
}

TEST(WebView, RecordsLoadsAndScriptsAndTestsAnswerForThePage) {
    WebView* web = WebView::create();
    web->setJavascriptInterfaceScheme("lirra");
    std::vector<std::string> heard;
    web->setOnDidFinishLoading([&](WebView*, const std::string& url) { heard.push_back("finished " + url); });
    web->setOnDidFailLoading([&](WebView*, const std::string& url) { heard.push_back("failed " + url); });
    web->setOnJSCallback([&](WebView*, const std::string& url) { heard.push_back("scheme " + url); });

    web->loadURL("https://example.test/news");
    web->evaluateJS("setUser(1)");
    web->finishLoading();
    // The scheme registered above sends this link to the script callback instead of loading it, so
    // it is missing from loadedUrls. The https link after it does load, and becomes the page that
    // failLoading reports.
    web->openLink("lirra://close");
    web->openLink("https://example.test/next");
    web->failLoading();
    EXPECT_EQ(web->loadedUrls(),
              (std::vector<std::string>{"https://example.test/news", "https://example.test/next"}));
    EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"setUser(1)"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"finished https://example.test/news", "scheme lirra://close",
                                               "failed https://example.test/next"}));

    // Returning false refuses the load, and the current URL stays at the last accepted page, even
    // though that page's load has failed.
    web->setOnShouldStartLoading(
        [](WebView*, const std::string& url) { return url.find("blocked") == std::string::npos; });
    web->loadURL("https://blocked.test/");
    EXPECT_EQ(web->currentUrl(), "https://example.test/next");
}

TEST(Menu, ImageItemShowsItsSelectedPictureAndActivatesOnRelease) {
    TempDir dir;
    // The pictures have to be on disk before the item is created, as it takes its 40 by 20 size
    // from them.
    Image(40, 20, 255, 0, 0, 255).saveToFile(dir.path() + "CloseNormal.png");
    Image(40, 20, 0, 255, 0, 255).saveToFile(dir.path() + "CloseSelected.png");
    WidgetStage stage;
    int activated = 0;
    auto* item = engine::MenuItemImage::create(
        dir.path() + "CloseNormal.png", dir.path() + "CloseSelected.png", [&](engine::Ref*) { ++activated; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    item->setPosition(300, 50);
    engine::Menu* menu = engine::Menu::createWithItem(item);
    stage.add(menu);

    stage.down(Vec2(300, 50));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // The callback runs on release, and the normal picture comes back at the same time.
    stage.up(Vec2(300, 50));
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    // Pressing on the item but releasing at (500, 500), far outside its 40 by 20 area, doesn't
    // activate it, so the count stays at 1.
    stage.drag(Vec2(300, 50), Vec2(500, 500));
    EXPECT_EQ(activated, 1);
    item->setEnabled(false);
    stage.tap(Vec2(300, 50));
    EXPECT_EQ(activated, 1);

    // Sprites given directly, as for a picture decoded from memory.
    auto* made = engine::MenuItemImage::createWithSprites(
        engine::Sprite::create(dir.path() + "CloseNormal.png"), nullptr, nullptr, nullptr);
    // The first sprite alone is enough to make an item; without it the result is null.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(engine::MenuItemImage::createWithSprites(nullptr, nullptr, nullptr, nullptr), nullptr);
}
