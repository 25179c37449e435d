#pragma once

#include <cstddef>

// The AES-128 key that the wxSQLite3 page codec derives from a database key text (RC4 and MD5 rounds),
// kept per key text for the life of the process: every connection applies the key again, and deriving it
// costs more than opening the connection. Safe to call from any thread. The derived keys stay in memory
// only and are never logged.
class Aes128KeyCache {
public:
    static constexpr int kKeyLength = 16;

    // Writes the derived key of the given text to key; false only when the digest is unavailable.
    static bool derivedKey(const char* text, int length, unsigned char key[kKeyLength]);

    // How many keys were derived rather than found, for tests.
    static size_t derivationCount();

private:
    static bool derive(const char* text, int length, unsigned char key[kKeyLength]);
};
