#pragma once

// AES decryption of the server-time reply. Static functions only.
class CryptoVani {
public:
    // 0-9, A-F, a-f give 0 to 15; any other character logs "Invalid input string" and gives -1.
    static int hexCharacterToInt(char c);
    // Pairs of hex digits into bytes, high digit first; a last unpaired digit is ignored. out needs room
    // for half the text's length. False (out filled up to the bad pair) on a character that isn't hex.
    static bool hexStringToBinary(const char* hex, char* out);
    // AES-256-CBC with PKCS#7 padding. Returns a new buffer (release with std::free) holding *length
    // plain-text bytes, not zero-terminated; on any failure returns null and sets *length to 0.
    static char* decryptAES_256_CBC(unsigned char* data, int* length, const char* keyHex, const char* ivHex);
};
