/*
 * Runs the Base64 codec over tables of good and bad text, then feeds encoded bytes back through
 * decode. Each table case starts with "stale" in the output, which shows that decode replaces the
 * old content and leaves an empty string when it refuses.
 */
#include "engine/Base64.h"

#include <gtest/gtest.h>

namespace {

using engine::Base64;

TEST(Base64, DecodesStandardAlphabetWithAndWithoutPadding) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg", "foob"},
        {"AP8A/+/v", std::string("\0\xff\0\xff\xef\xef", 6)},
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out = "stale";
        EXPECT_TRUE(Base64::decode(c.text, out));
        EXPECT_EQ(out, c.bytes);
    }
}

TEST(Base64, RefusesInvalidInput) {
    // "Zm9vY" fails because its fifth symbol carries only 6 bits, too few for a byte.
    const char* bad[] = {"Z", "Zm9vY", "Zm9v!A==", "Zg=a", "Z===", "Zg=", "-_-_", "Zm 9v", "Zg==Zg=="};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string out = "stale";
        EXPECT_FALSE(Base64::decode(text, out));
        EXPECT_EQ(out, "");
    }
}

TEST(Base64, EncodeRoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all += static_cast<char>(i);
    }
    // Lengths 256 down to 252 cover every remainder modulo 3, so each padding form occurs.
    for (size_t n = 0; n <= 4; ++n) {
        std::string out;
        ASSERT_TRUE(Base64::decode(Base64::encode(all.substr(0, all.size() - n)), out));
        EXPECT_EQ(out, all.substr(0, all.size() - n));
    }
    EXPECT_EQ(Base64::encode("fo"), "Zm8=");
}

} // namespace
