/*
 * Plugs Aes128PageCipher into SQLite3 Multiple Ciphers as a named cipher. The free functions are
 * the callbacks of the library's cipher descriptor, which pass the work on to the page cipher that
 * allocateCipher made. select first makes sure, through cipherIndex, that the codec is registered,
 * then makes it the connection's cipher; this has to happen before the key is applied.
 */
#include "DataModel/DAO/Aes128Codec.h"

#include "DataModel/DAO/Aes128PageCipher.h"
#include "engine/Log.h"

#include <mutex>
#include <new>
#include <sqlite3.h>

const char* const Aes128Codec::kName = "lirra_aes128cbc";

namespace {

const char* kTag = "Aes128Codec";

// Reads a setting the way the built-in cipher does: a value given for one connection (URI or pragma) holds
// for the next cipher made on it only, then the default applies again.
int takeSetting(sqlite3* db, const char* name, const char* defaultName) {
    // Passing -1 only reads a setting. With a connection value of 1 and a default of 0 this
    // returns 1 and writes 0 back, so the following cipher gets 0.
    const int value = sqlite3mc_config_cipher(db, Aes128Codec::kName, name, -1);
    const int fallback = sqlite3mc_config_cipher(db, Aes128Codec::kName, defaultName, -1);
    if (db && fallback >= 0 && fallback != value) {
        sqlite3mc_config_cipher(db, Aes128Codec::kName, name, fallback);
    }
    return value < 0 ? 0 : value;
}

Aes128PageCipher* cipherOf(void* cipher) {
    return static_cast<Aes128PageCipher*>(cipher);
}

void* allocateCipher(sqlite3* db) {
    Aes128PageCipher* cipher = new (std::nothrow) Aes128PageCipher();
    if (!cipher) {
        return nullptr;
    }
    const int legacy = takeSetting(db, "legacy", "default:legacy");
    const int legacyPageSize = takeSetting(db, "legacy_page_size", "default:legacy_page_size");
    cipher->setLegacy(legacy, legacyPageSize);
    return cipher;
}

void freeCipher(void* cipher) {
    delete cipherOf(cipher);
}

void cloneCipher(void* to, void* from) {
    cipherOf(to)->copyFrom(*cipherOf(from));
}

int getLegacy(void* cipher) {
    return cipherOf(cipher)->legacy();
}

int getPageSize(void* cipher) {
    return cipherOf(cipher)->legacyPageSize();
}

// Pages carry no extra bytes, because the page key and IV are computed again for each page instead
// of being stored.
int getReserved(void*) {
    return 0;
}

unsigned char* getSalt(void*) {
    return nullptr;
}

// The callback has no return value, so a failed derivation can only be logged here; the message
// leaves out the key text.
void generateKey(void* cipher, char* text, int length, int, unsigned char*) {
    if (!cipherOf(cipher)->setKey(text, length)) {
        engine::Log::print(engine::LogPriority::Error, kTag, "the database key can't be derived");
    }
}

int encryptPage(void* cipher, int page, unsigned char* data, int length, int) {
    return cipherOf(cipher)->encryptPage(page, data, length);
}

int decryptPage(void* cipher, int page, unsigned char* data, int length, int, int) {
    return cipherOf(cipher)->decryptPage(page, data, length);
}

int registerCodec() {
    static const CipherDescriptor descriptor = {Aes128Codec::kName, allocateCipher, freeCipher,  cloneCipher,
                                                getLegacy,          getPageSize,    getReserved, getSalt,
                                                generateKey,        encryptPage,    decryptPage};
    // The same settings, ranges and defaults as the built-in cipher.
    static const CipherParams params[] = {
        {"legacy", 0, 0, 0, 1}, {"legacy_page_size", 0, 0, 0, 65536}, {"", 0, 0, 0, 0}};
    // The last argument, 0, keeps the library's default cipher as it is, so a connection has to
    // choose this codec, as select does.
    const int rc = sqlite3mc_register_cipher(&descriptor, params, 0);
    const int index = rc == SQLITE_OK ? sqlite3mc_cipher_index(Aes128Codec::kName) : -1;
    if (index <= 0) {
        engine::Log::print(engine::LogPriority::Error, kTag, "the codec can't be registered (%d)", rc);
        return -1;
    }
    return index;
}

} // namespace

int Aes128Codec::cipherIndex() {
    static std::once_flag once;
    static int index = -1;
    // A failure is kept as well: index stays -1 and the registration isn't tried again in this
    // process.
    std::call_once(once, [] { index = registerCodec(); });
    return index;
}

int Aes128Codec::select(sqlite3* db) {
    const int index = cipherIndex();
    // A connection opened before the registration has no settings for the codec and can't use it.
    if (index <= 0 || sqlite3mc_config_cipher(db, kName, "legacy", -1) < 0 ||
        sqlite3mc_config(db, "cipher", index) != index) {
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}
