/*
 * Decrypts AES-256-CBC data with a key and an initialization vector given as hex text. The hex is
 * first turned into fixed-size binary buffers, then OpenSSL's EVP calls run over the data in a
 * fixed order of init, update and final. The length argument carries the input size in and the
 * plain-text size out.
 */
#include "Framework/CryptoVani.h"

#include "engine/Log.h"

#include <cstdlib>
#include <cstring>
#include <openssl/evp.h>

namespace {

const char* kTag = "CryptoVani";
const int kBlock = 16;

// Fills a zeroed buffer of size bytes from at most 2 * size hex digits.
bool fillFromHex(const char* hex, unsigned char* buffer, size_t size) {
    // Room for 64 digits, enough for the 32-byte key, plus a terminator. strncpy adds none when it
    // copies the full 2 * size characters, so the zeroed last element ends the text; size must not
    // exceed 32.
    char digits[2 * 32 + 1] = {0};
    std::strncpy(digits, hex, 2 * size);
    std::memset(buffer, 0, size);
    return CryptoVani::hexStringToBinary(digits, reinterpret_cast<char*>(buffer));
}

} // namespace

int CryptoVani::hexCharacterToInt(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    engine::Log::write(engine::LogPriority::Error, kTag, "Invalid input string");
    return -1;
}

bool CryptoVani::hexStringToBinary(const char* hex, char* out) {
    // "1F" gives 1 * 16 + 15 = 31. hex[1] is read only when hex[0] isn't the terminator.
    for (; hex[0] != '\0' && hex[1] != '\0'; hex += 2) {
        const int high = hexCharacterToInt(hex[0]);
        // After a bad high digit the low one isn't looked at, so a bad pair is logged once.
        const int low = high < 0 ? -1 : hexCharacterToInt(hex[1]);
        if (low < 0) {
            return false;
        }
        *out++ = static_cast<char>(high * 16 + low);
    }
    return true;
}

char* CryptoVani::decryptAES_256_CBC(unsigned char* data, int* length, const char* keyHex,
                                     const char* ivHex) {
    if (length == nullptr) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    // The input size is saved before *length is zeroed, so the failure returns below already leave
    // 0 there.
    const int inLength = *length;
    *length = 0;
    // CBC ciphertext with padding comes in whole blocks: 32 bytes pass, 20 don't.
    if (data == nullptr || keyHex == nullptr || ivHex == nullptr || inLength <= 0 || inLength % kBlock != 0) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    unsigned char key[32];
    unsigned char iv[16];
    if (!fillFromHex(keyHex, key, sizeof key) || !fillFromHex(ivHex, iv, sizeof iv)) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // The update step may write up to one block beyond the input before the padding is stripped.
    char* plain = static_cast<char*>(std::malloc(static_cast<size_t>(inLength) + kBlock));
    int written = 0;
    int last = 0;
    // The chain stops at the first failing step. For 32 input bytes the update writes 16 and holds
    // back the last block; if that block has 5 bytes of padding, the final step adds 11, giving
    // 27.
    const bool ok =
        ctx != nullptr && plain != nullptr &&
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv) == 1 &&
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain), &written, data, inLength) == 1 &&
        EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain) + written, &last) == 1;
    // Both this call and std::free accept null, so a failed allocation needs no branch of its own.
    EVP_CIPHER_CTX_free(ctx);
    OPENSSL_cleanse(key, sizeof key);
    if (!ok) {
        std::free(plain);
        ENGINE_LOG_FAILURE();
        engine::Log::write(engine::LogPriority::Error, kTag, "decryption failed");
        return nullptr;
    }
    *length = written + last;
    return plain;
}
