/*
 * Checks how property lists become Value trees, from text and from files, and how a Value converts
 * and copies. One nested sample serves both the parsing test and the file test. Unreadable text
 * gives a null Value, while the file lookup gives an empty map, so callers of the two check for
 * failure in different ways.
 */
#include "engine/PropertyList.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::PropertyList;
using engine::Value;

const char* kNested = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>jp</key>
    <dict>
        <key>word</key>
        <dict>
            <key>http_error</key><string>通信エラー</string>
            <key>empty</key><string></string>
        </dict>
        <key>count</key><integer>-12</integer>
    </dict>
    <key>frames</key>
    <array>
        <dict><key>rotated</key><true/><key>scale</key><real>0.5</real></dict>
        <false/>
        <string>{{1,2},{3,4}}</string>
        <array/>
    </array>
    <key>blob</key><data>
        AGJj
    </data>
    <key>when</key><date>2017-12-01T12:30:00Z</date>
</dict>
</plist>
)";

TEST(PropertyList, NestedDictionariesArraysAndScalars) {
    Value root = PropertyList::parse(kNested);
    ASSERT_EQ(root.getType(), Value::Type::Map);
    EXPECT_EQ(root["jp"]["word"]["http_error"].asString(), "通信エラー");
    // An element without text is still a string, which keeps it distinct from a missing key, whose
    // value is null.
    EXPECT_EQ(root["jp"]["word"]["empty"].getType(), Value::Type::String);
    EXPECT_EQ(root["jp"]["count"].asInt(), -12);
    // The array mixes types and keeps its order: a dictionary, false, a string and an empty array.
    const auto& frames = root["frames"].asValueVector();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(frames[0]["rotated"].asBool());
    EXPECT_DOUBLE_EQ(frames[0]["scale"].asDouble(), 0.5);
    EXPECT_EQ(frames[1], Value(false));
    EXPECT_EQ(frames[2].asString(), "{{1,2},{3,4}}");
    EXPECT_TRUE(frames[3].asValueVector().empty());
    EXPECT_EQ(frames[3].getType(), Value::Type::Vector);
    // The explicit length of 3 is needed because the data starts with a zero byte, where a plain C
    // string would end. The line breaks and blanks around the Base64 text are not part of the
    // data.
    EXPECT_EQ(root["blob"].asString(), std::string("\0bc", 3));
    // A date is kept as its text, not turned into a time.
    EXPECT_EQ(root["when"].asString(), "2017-12-01T12:30:00Z");
    // Missing keys and lookups into non-dictionaries give the null value, not a crash.
    EXPECT_TRUE(root["jp"]["nope"]["deeper"].isNull());
    EXPECT_TRUE(root["jp"]["count"]["x"].isNull());
}

TEST(PropertyList, UnreadableListsGiveNullWithLogLine) {
    const char* bad[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key></dict></plist>",           // key without value
        "<plist><dict><string>x</string></dict></plist>",     // value without key
        "<plist><dict><key>a</key><unknown/></dict></plist>", // unknown element
        "<root><dict/></root>",                               // not a plist
        "<plist><data>!!!</data></plist>",                    // bad Base64
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A new capture for each input, so every one of them has to write a log line of its own.
        LogCapture log;
        EXPECT_TRUE(PropertyList::parse(text).isNull());
        EXPECT_FALSE(log.lines().empty());
    }
}

TEST(PropertyList, HostileNestingIsRefusedNotOverflowed) {
    std::string deep = "<plist>";
    // A parser that calls itself for each level without a limit could use up the stack here. The
    // test needs the call to return null instead.
    for (int i = 0; i < 100000; ++i) {
        deep += "<array>";
    }
    LogCapture log;
    EXPECT_TRUE(PropertyList::parse(deep).isNull());
}

TEST(PropertyList, DictionaryFromFileThroughSearchPaths) {
    TempDir assets;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assets.path());
    ASSERT_TRUE(files->writeStringToFile(kNested, assets.path() + "info.plist"));
    files->setSearchPaths({assets.path()});
    engine::ValueMap map = files->getValueMapFromFile("info.plist");
    EXPECT_EQ(map["jp"]["word"]["http_error"].asString(), "通信エラー");

    LogCapture log;
    EXPECT_TRUE(files->getValueMapFromFile("missing.plist").empty());
    ASSERT_TRUE(files->writeStringToFile("<plist><array/></plist>", assets.path() + "array.plist"));
    // The file parses, but its top level is an array and not a dictionary, so the result is an
    // empty map as for a missing file.
    EXPECT_TRUE(files->getValueMapFromFile("array.plist").empty());
}

TEST(Value, ConversionsBetweenTypes) {
    EXPECT_EQ(Value("42").asInt(), 42);
    // The fraction is cut off, not rounded: 3.75 becomes 3, not 4.
    EXPECT_EQ(Value(3.75).asInt(), 3);
    // The text is the short form, without the trailing zeros or extra digits that a fixed
    // precision would add.
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_EQ(Value(7).asString(), "7");
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_TRUE(Value("1").asBool());
    EXPECT_FALSE(Value("no").asBool());
    EXPECT_EQ(Value().asString(), "");
    // A copy is deep: changing it leaves the original alone.
    Value a(engine::ValueMap{{"k", Value(engine::ValueVector{Value(1)})}});
    Value b = a;
    // Grows the vector nested two levels down in the copy. With shared contents both sizes would
    // be 2; here the original stays at 1.
    b.asValueMap()["k"].asValueVector().push_back(Value(2));
    EXPECT_EQ(a["k"].asValueVector().size(), 1u);
    EXPECT_EQ(b["k"].asValueVector().size(), 2u);
}

} // namespace
