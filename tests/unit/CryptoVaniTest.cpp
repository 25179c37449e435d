/*
 * Checks the AES-256-CBC decryption and its hex helpers against cipher text from the openssl
 * command line. A vector is encrypted in a shell, passed to decrypt() as raw bytes, and compared
 * with the original text. The failure tests look at both the returned pointer and the length,
 * since callers get both.
 */
#include "Framework/CryptoVani.h"
#include "support/LogCapture.h"
#include "support/ShellCommand.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// 64 hex digits make the 32-byte key, and the 32 digits below make the 16-byte IV.
const char* kKey = "00112233445566778899aabbccddeeff0f1e2d3c4b5a69788796a5b4c3d2e1f0";
const char* kIv = "a0b1c2d3e4f5061728394a5b6c7d8e9f";

// Cipher text made by the openssl command line, so the vectors don't come from the code under test.
std::string opensslEncrypt(const std::string& plain, bool pad = true) {
    // Starts as a failure, so a run that never sets it can't pass the check below.
    int status = -1;
    // The text sits inside single quotes in the shell line, so a vector can't contain one itself.
    std::string out = runShellCommand("printf '%s' '" + plain + "' | openssl enc -aes-256-cbc -K " + kKey +
                                          " -iv " + kIv + (pad ? "" : " -nopad"),
                                      &status);
    EXPECT_EQ(status, 0);
    return out;
}

struct Decrypted {
    bool ok;
    std::string text;
};

// The cipher is taken by value because the call wants a mutable buffer. The length goes in as the
// cipher size and comes back as the plain size.
Decrypted decrypt(std::string cipher, const char* key = kKey, const char* iv = kIv) {
    int length = static_cast<int>(cipher.size());
    char* plain =
        CryptoVani::decryptAES_256_CBC(reinterpret_cast<unsigned char*>(&cipher[0]), &length, key, iv);
    Decrypted result{plain != nullptr, plain ? std::string(plain, static_cast<size_t>(length)) : ""};
    if (!plain) {
        EXPECT_EQ(length, 0);
    }
    // The caller owns the returned buffer and frees it; on failure this is free(nullptr), which
    // does nothing.
    std::free(plain);
    return result;
}

} // namespace

TEST(CryptoVani, HexDigitsAndInvalidCharacters) {
    struct Case {
        char c;
        int value;
    };
    // '/' and ':' are the neighbours of '0' and '9', and 'G' and 'g' follow the last valid
    // letters.
    const Case cases[] = {{'0', 0},  {'9', 9},  {'A', 10}, {'F', 15},  {'a', 10}, {'f', 15},
                          {'G', -1}, {'g', -1}, {' ', -1}, {'\0', -1}, {'/', -1}, {':', -1}};
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(CryptoVani::hexCharacterToInt(c.c), c.value) << int(c.c);
        EXPECT_EQ(log.count("Invalid input string"), c.value < 0 ? 1 : 0) << int(c.c);
    }
}

TEST(CryptoVani, HexStringIgnoresAnUnpairedLastDigit) {
    // The filler shows which bytes were written: five digits give two bytes, and out[2] must stay
    // untouched.
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(CryptoVani::hexStringToBinary("0aFf7", out));
    EXPECT_EQ(out[0], '\x0a');
    EXPECT_EQ(out[1], '\xff');
    EXPECT_EQ(out[2], 'x');

    LogCapture log;
    EXPECT_FALSE(CryptoVani::hexStringToBinary("12zz", out));
    // Pairs before the bad one are already written when the call returns false.
    EXPECT_EQ(out[0], '\x12');
    EXPECT_TRUE(log.contains("Invalid input string"));
}

TEST(CryptoVani, DecryptsWhatOpensslEncrypted) {
    // 16 plain bytes fill a whole block, so the padding is a block of its own.
    for (const std::string plain : {"1735689600", "1735689600.123456", "0123456789abcdef", "1"}) {
        const Decrypted d = decrypt(opensslEncrypt(plain));
        EXPECT_TRUE(d.ok) << plain;
        EXPECT_EQ(d.text, plain);
    }
}

TEST(CryptoVani, FailuresGiveNullAndZeroLength) {
    const std::string good = opensslEncrypt("1735689600.5");
    // 12 characters plus 4 padding bytes; the 15-byte case below depends on this size.
    ASSERT_EQ(good.size(), 16u);
    struct Case {
        const char* what;
        std::string cipher;
        const char* key;
    };
    // Without padding the last plain byte is 'A', 65, which is no valid padding length for a
    // 16-byte block.
    const Case cases[] = {
        {"bad padding", opensslEncrypt("AAAAAAAAAAAAAAAA", false), kKey},
        {"not a multiple of 16", good.substr(0, 15), kKey},
        {"empty", "", kKey},
        {"key with a non-hex digit", good,
         "zz112233445566778899aabbccddeeff0f1e2d3c4b5a69788796a5b4c3d2e1f0"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(decrypt(c.cipher, c.key).ok) << c.what;
        EXPECT_GE(log.failuresIn("decryptAES_256_CBC"), 1) << c.what;
    }
    int length = 16;
    EXPECT_EQ(CryptoVani::decryptAES_256_CBC(nullptr, &length, kKey, kIv), nullptr);
    EXPECT_EQ(length, 0);
}
