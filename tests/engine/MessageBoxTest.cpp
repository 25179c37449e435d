/*
 * Checks that message boxes and opened URLs are both recorded and passed to a listener. The record
 * is read back in the order of the calls, and the listeners write into local variables for
 * comparison.
 */
#include "engine/MessageBox.h"
#include "engine/UrlOpener.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, BoxesAndOpenedUrlsAreRecordedAndToldToTheListener) {
    std::vector<std::string> told;
    engine::MessageBox::setListener([&](const engine::MessageBox::Shown& box) { told.push_back(box.title); });
    engine::MessageBox::show("お知らせ", "通信エラー");
    engine::MessageBox::show("", "second");
    auto shown = engine::MessageBox::shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "お知らせ");
    EXPECT_EQ(shown[0].text, "通信エラー");
    EXPECT_EQ(told, (std::vector<std::string>{"お知らせ", ""}));
    engine::MessageBox::clear();
    EXPECT_TRUE(engine::MessageBox::shown().empty());

    std::string toldUrl;
    engine::UrlOpener::setListener([&](const std::string& url) { toldUrl = url; });
    EXPECT_TRUE(engine::UrlOpener::open("https://store.example/app?id=1"));
    // An empty URL is refused: it is not recorded, and the listener's last URL stays the earlier
    // one.
    EXPECT_FALSE(engine::UrlOpener::open(""));
    EXPECT_EQ(engine::UrlOpener::opened(), (std::vector<std::string>{"https://store.example/app?id=1"}));
    EXPECT_EQ(toldUrl, "https://store.example/app?id=1");
}

} // namespace
