/*
 * Converts between raw bytes and Base64 text, using std::string as the byte buffer. encode cuts
 * each three bytes into four 6-bit values and pads the end with '='. decode gathers the 6-bit
 * values back into bytes, accepts input with or without padding, and fails on characters outside
 * the alphabet, whitespace included.
 */
#include "engine/Base64.h"

namespace engine {
namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

std::string Base64::encode(const std::string& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the unsigned casts, bytes from 0x80 up could be sign-extended and spoil the
        // higher bits.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                     static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One leftover byte "M" (0x4D) gives the values 19 and 16, so "TQ==".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) {
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64::decode(const std::string& text, std::string& out) {
    // text and out must be different strings, since out is emptied before text is read.
    out.clear();
    size_t end = text.size();
    size_t padding = 0;
    // Strips at most two; a third '=' stays in the data and makes sextet fail.
    while (end > 0 && text[end - 1] == '=' && padding < 2) {
        --end;
        ++padding;
    }
    // Padded input comes in whole quads; a single leftover character never encodes a byte.
    if ((padding > 0 && text.size() % 4 != 0) || end % 4 == 1) {
        return false;
    }
    out.reserve(end / 4 * 3 + 2);
    unsigned acc = 0;
    int bits = 0;
    for (size_t i = 0; i < end; ++i) {
        const int v = sextet(static_cast<unsigned char>(text[i]));
        if (v < 0) {
            // A failed decode leaves no partial output.
            out.clear();
            return false;
        }
        acc = (acc << 6 | static_cast<unsigned>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // For "TQ", acc is 19 * 64 + 16 = 1232 with 12 bits; shifting out the spare 4 gives
            // 77, which is "M".
            out += static_cast<char>(acc >> bits & 0xFF);
        }
    }
    return true;
}

} // namespace engine
