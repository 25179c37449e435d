/*
 * Pins down the small helpers for time, strings, master data text, UUIDs, API responses and node
 * swapping, mostly through tables of input and expected result. The tables record the lenient
 * cases too: which malformed pieces become zero, which leave the caller's value alone and which
 * are skipped. Expected clock times assume that the process runs in the Asia/Tokyo time zone,
 * because the conversions use local time.
 */
#include "Utils/KVUtil.h"
#include "engine/DeviceClock.h"
#include "engine/HttpResponse.h"
#include "engine/Node.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace KVUtil;

namespace {

// 2017-06-15 09:30:00 in Asia/Tokyo, a Thursday.
const long kThursdayMorning = 1497486600;

// tm counts years from 1900 and months from 0, hence the two additions. Six ints of at most 11
// characters, five separators and the terminator need 72 bytes, so the buffer holds even
// out-of-range fields.
std::string fmt(const tm& t) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

tm localOf(long t) {
    const std::time_t value = t;
    tm out{};
    localtime_r(&value, &out);
    return out;
}

} // namespace

// The offset is added on every call and is not folded into the clock: after advancing 5 seconds,
// 120 gives +125, and switching to -30 gives 5 - 30 = -25.
TEST(KVUtilTime, NowIsDeviceClockPlusServerOffset) {
    engine::DeviceClock::set(kThursdayMorning);
    EXPECT_EQ(TimeUtil::getNow(), kThursdayMorning);
    TimeUtil::_diffTimeFromServer = 120;
    EXPECT_EQ(TimeUtil::getNow(), kThursdayMorning + 120);
    engine::DeviceClock::advance(5);
    EXPECT_EQ(TimeUtil::getNow(), kThursdayMorning + 125);
    TimeUtil::_diffTimeFromServer = -30;
    EXPECT_EQ(TimeUtil::getNow(), kThursdayMorning + 5 - 30);
    // The offset is static and outlives the test, so it goes back to zero for whatever runs next.
    TimeUtil::_diffTimeFromServer = 0;
}

TEST(KVUtilString, TimeStringIsLocalHoursAndMinutes) {
    // Old content shows that the function replaces the output string and doesn't append to it.
    std::string out = "old";
    StringUtil::getTimeStringHHMM(kThursdayMorning - 2 * 3600 - 25 * 60, out); // 07:05 local
    EXPECT_EQ(out, "07:05");
    StringUtil::getTimeStringHHMM(kThursdayMorning + 14 * 3600, out); // 23:30 local
    EXPECT_EQ(out, "23:30");
}

// Every character of the delimiter text separates on its own, so ":/" cuts at either one. Empty
// pieces and spaces are kept, an empty text yields one empty piece, and an empty delimiter text
// cuts nothing.
TEST(KVUtilString, Split) {
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},  {"", ",", {""}},
        {",a,", ",", {"", "a", ""}},    {"1:2/3", ":/", {"1", "2", "3"}},
        {" a , b", ",", {" a ", " b"}}, {"abc", ",", {"abc"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::split(c.text, c.delimiters), c.expect) << '"' << c.text << '"';
    }
    // Pieces are read as leading integers: " 7" gives 7, "12abc" gives 12, and "x" or an empty
    // piece gives 0 without being dropped, so positions stay aligned. A value too large for int is
    // clamped to 2147483647.
    EXPECT_EQ(StringUtil::split_int("3,x,5", ","), (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(StringUtil::split_int(" 7,-2,12abc,,99999999999", ","),
              (std::vector<int>{7, -2, 12, 0, 2147483647}));
}

// The search goes left to right without overlap: in "aaa" the first "aa" becomes "b" and the
// single "a" left over stays, giving "ba". An empty search word changes nothing, and an empty
// replacement deletes the matches.
TEST(KVUtilString, ReplaceWord) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expect;
    };
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"aaa", "a", "aa", "aaaaaa"}, // replaced text is not searched again
        {"Hello [name]!", "[name]", "ユウ", "Hello ユウ!"},
        {"abc", "", "x", "abc"},
        {"abcabc", "bc", "", "aa"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::replaceWord(c.text, c.from, c.to), c.expect) << c.text << " / " << c.from;
    }
}

// Encoding works on bytes, so one kana becomes its three UTF-8 bytes. Hex digits are lower case
// and a space is %20, not a plus sign; anything that compares or signs the encoded text depends on
// both.
TEST(KVUtilString, UrlEncoding) {
    struct Case {
        // A std::string, because the case with a zero byte would end at once as a C string.
        std::string text;
        const char* expect;
    };
    const Case cases[] = {
        {"a b~", "a%20b~"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"あ", "%e3%81%82"},
        {"a=1&b=/?", "a%3d1%26b%3d%2f%3f"},
        {std::string("\x00\xff", 2), "%00%ff"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::getUrlEncodedText(c.text), c.expect) << c.text;
    }
}

TEST(KVUtilString, CommaFormat) {
    EXPECT_EQ(StringUtil::commaFormat(0), "0");
    EXPECT_EQ(StringUtil::commaFormat(999), "999");
    EXPECT_EQ(StringUtil::commaFormat(1000), "1,000");
    EXPECT_EQ(StringUtil::commaFormat(-1234567), "-1,234,567");
    // 1234567.25 is exact in binary, so it is a true tie at one decimal and goes to the even
    // digit, 2.
    EXPECT_EQ(StringUtil::commaFormatDouble(1234567.25), "1,234,567.2");
    // Rounding comes before grouping: -999.96 first becomes -1000.0, which then needs a comma.
    EXPECT_EQ(StringUtil::commaFormatDouble(-999.96), "-1,000.0");
}

// Only "" and "0" count as empty; "00" does not, though it is still off. On means the whole word
// "on" in any letter case, or text that reads as a nonzero number. Leading space is tolerated
// before a number (" 1"), but trailing space spoils the word ("on ").
TEST(KVUtilMaster, IsEmptyAndOnOffFlag) {
    struct Case {
        const char* value;
        bool empty;
        bool on;
    };
    const Case cases[] = {
        {"", true, false},     {"0", true, false},    {"00", false, false},  {" ", false, false},
        {"*", false, false},   {"on", false, true},   {"On", false, true},   {"oN", false, true},
        {"ON", false, true},   {"1", false, true},    {"2", false, true},    {"-1", false, true},
        {"OFF", false, false}, {"off", false, false}, {"yes", false, false}, {" 1", false, true},
        {"on ", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MasterUtil::isEmpty(c.value), c.empty) << '"' << c.value << '"';
        EXPECT_EQ(MasterUtil::parceOnOffFlag(c.value), c.on) << '"' << c.value << '"';
    }
}

// A part that is absent leaves the caller's value, while a part that is present but empty or not
// numeric is written as 0. So "1.2" keeps patch at -1 and "1.2." sets it to 0. Parts after the
// third are ignored.
TEST(KVUtilMaster, ParseVer) {
    struct Case {
        const char* text;
        int major, minor, patch; // -1: left as the caller set it
    };
    const Case cases[] = {
        {"2.10.3", 2, 10, 3}, {"2.1", 2, 1, -1},  {"1.2.3.4", 1, 2, 3}, {"7", 7, -1, -1},
        {"", 0, -1, -1},      {"a.b.c", 0, 0, 0}, {"1..3", 1, 0, 3},    {"1.2.", 1, 2, 0},
    };
    for (const Case& c : cases) {
        int major = -1, minor = -1, patch = -1;
        MasterUtil::parseVer(c.text, &major, &minor, &patch);
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
        EXPECT_EQ(patch, c.patch) << c.text;
    }
    int minor = -1;
    // Null pointers are allowed for the parts that a caller doesn't want.
    MasterUtil::parseVer("4.5.6", nullptr, &minor, nullptr);
    EXPECT_EQ(minor, 5);
}

// parseTime overwrites only what the text names, so the base decides the rest: an empty or "0"
// time keeps 00:00:00 or 23:59:59. Seconds are the exception. Once a time is given they become 0
// unless a number is written, so "*:30" on the end base gives 23:30:00, not 23:30:59.
TEST(KVUtilMaster, ParseTime) {
    // The callers' base: today (2017-06-15) at the start or the end of the day.
    tm start = localOf(kThursdayMorning);
    start.tm_hour = 0, start.tm_min = 0, start.tm_sec = 0;
    tm end = start;
    end.tm_hour = 23, end.tm_min = 59, end.tm_sec = 59;

    struct Case {
        const char* date;
        const char* time;
        bool start;
        const char* expect;
    };
    const Case cases[] = {
        {"2017/*/1", "12:30", true, "2017-06-01 12:30:00"},
        {"*/*/*", "0", true, "2017-06-15 00:00:00"},
        {"*/*/*", "0", false, "2017-06-15 23:59:59"},
        {"2018/2/28", "", false, "2018-02-28 23:59:59"},
        {"0", "10:20:*", true, "2017-06-15 10:20:00"},
        {"", "*:30", false, "2017-06-15 23:30:00"},
        {"*/12/*", "8:05:09", true, "2017-12-15 08:05:09"},
        {"2019/3/3", "*:*:*", false, "2019-03-03 23:59:00"},
        // Short dates and times: a missing piece keeps its field, like "*".
        {"2020", "0", true, "2020-06-15 00:00:00"},
        {"2020/1", "0", false, "2020-01-15 23:59:59"},
        {"*/*/*", "7", true, "2017-06-15 07:00:00"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, since parseTime edits its argument and fields would otherwise
        // leak into the next case.
        tm out = c.start ? start : end;
        MasterUtil::parseTime(out, c.date, c.time);
        EXPECT_EQ(fmt(out), c.expect) << c.date << " " << c.time;
    }

    // Round trip through mktime, as the unlock test uses it.
    tm out = start;
    MasterUtil::parseTime(out, "2017/6/15", "09:30");
    EXPECT_EQ(static_cast<long>(mktime(&out)), kThursdayMorning);
}

// Days are numbered as in tm_wday, Sunday 0 to Saturday 6. A piece is recognised by its first
// character, so "月曜" counts as Monday, but " 火" starts with a space and is skipped like any
// unknown piece. Order and duplicates are kept.
TEST(KVUtilMaster, ParseDow) {
    struct Case {
        const char* text;
        std::vector<int> expect;
    };
    const Case cases[] = {
        {"月,金,土", {1, 5, 6}}, {"月, 火", {1}},     {"日,月,火,水,木,金,土", {0, 1, 2, 3, 4, 5, 6}},
        {"土,土,日", {6, 6, 0}}, {"月曜,x,,木", {4}}, {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MasterUtil::parseDow(c.text), c.expect) << c.text;
    }
    // Ties the numbering to the C library, so parsed days can be compared directly with tm_wday.
    EXPECT_EQ(localOf(kThursdayMorning).tm_wday, MasterUtil::parseDow("木")[0]);
}

TEST(KVUtilUtil, CreateUUIDIsRandomVersion4) {
    // The fixed 4 is the version digit, and [89ab] holds the variant bits of a random UUID.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string uuid = Util::createUUID();
        EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 20u);
}

// All three conditions must hold together: a 204 with a body fails just as a 200 without one does.
// A null response is answered with false, so callers needn't check first.
TEST(KVUtilUtil, ValidateAPIResponseNeedsSuccessStatus200AndABody) {
    struct Case {
        bool succeeded;
        long code;
        const char* body;
        bool valid;
    };
    const Case cases[] = {
        {true, 200, "{}", true}, {true, 200, "", false},   {true, 204, "x", false},
        {true, 500, "x", false}, {false, 200, "x", false},
    };
    for (const Case& c : cases) {
        engine::HttpResponse response(nullptr);
        response.setSucceed(c.succeeded);
        response.setResponseCode(c.code);
        response.setResponseData(c.body);
        EXPECT_EQ(KVUtil::Util::validateAPIResponse(&response), c.valid) << c.code << " '" << c.body << "'";
    }
    EXPECT_FALSE(KVUtil::Util::validateAPIResponse(nullptr));
}

// Position, anchor point and z-order move to the replacement, but name and tag do not. Code that
// finds the node by its old name or tag will therefore no longer find it after a swap.
TEST(KVUtilNode, SwapChildPutsTheReplacementInTheOldPlace) {
    engine::Node* parent = engine::Node::create();
    // Holds the parent for the whole test; the release at the end balances it.
    parent->retain();
    engine::Node* before = engine::Node::create();
    engine::Node* old = engine::Node::create();
    old->setName("placeholder");
    old->setTag(7);
    old->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    old->setPosition(30.0f, 40.0f);
    parent->addChild(before, 1);
    parent->addChild(old, 5);
    engine::Node* replacement = engine::Node::create();
    replacement->setName("list");

    KVUtil::NodeUtil::swapChild(old, replacement);
    EXPECT_EQ(replacement->getParent(), parent);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(parent->getChildByName("placeholder"), nullptr);
    EXPECT_EQ(replacement->getLocalZOrder(), 5);
    EXPECT_EQ(replacement->getTag(), engine::Node::kInvalidTag);
    EXPECT_EQ(replacement->getPosition().x, 30.0f);
    EXPECT_EQ(replacement->getPosition().y, 40.0f);
    EXPECT_EQ(replacement->getAnchorPoint().y, 1.0f);

    // A node without a parent has no place to give.
    LogCapture log;
    KVUtil::NodeUtil::swapChild(engine::Node::create(), engine::Node::create());
    // Without a parent the swap is refused and logged once, and the call returns normally.
    EXPECT_EQ(log.failuresIn("swapChild"), 1);
    parent->release();
}
