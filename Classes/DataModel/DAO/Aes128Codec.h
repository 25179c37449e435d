#pragma once

struct sqlite3;

// A page codec registered with SQLite3 Multiple Ciphers that reads and writes exactly the files of its
// built-in "aes128cbc" cipher (the format of the players' databases, both page-1 layouts, the same
// "legacy" and "legacy_page_size" settings), but derives the key from a key text once per process instead
// of on every connection, and runs AES through OpenSSL.
class Aes128Codec {
public:
    static const char* const kName;

    // The codec's cipher index, registering it on first use (thread-safe); -1 when it couldn't be registered.
    // Connections opened before the first call don't know the codec.
    static int cipherIndex();

    // Makes the next key applied on db use this codec. SQLITE_OK, or SQLITE_ERROR when it isn't available.
    static int select(sqlite3* db);
};
