#pragma once

#include "DataModel/DAO/Aes128KeyCache.h"

#include <vector>

// The page transform of the wxSQLite3 AES-128-CBC codec, done with OpenSSL: each page is encrypted under
// MD5(key, page number, salt) with an IV made from the page number. In the current layout bytes 16..23 of
// page 1 (page size, reserved bytes, payload fractions) stay readable; in the legacy layout page 1 is
// encrypted whole. Reading accepts both layouts. One instance belongs to one connection.
class Aes128PageCipher {
public:
    Aes128PageCipher() = default;
    ~Aes128PageCipher();
    Aes128PageCipher(const Aes128PageCipher&) = delete;
    Aes128PageCipher& operator=(const Aes128PageCipher&) = delete;

    void copyFrom(const Aes128PageCipher& other);
    // False when the key couldn't be derived (the cipher then keeps an all-zero key).
    bool setKey(const char* text, int length);

    int legacy() const { return legacy_; }
    void setLegacy(int legacy, int legacyPageSize);
    // The page size a legacy file is read with, 0 to let SQLite find it.
    int legacyPageSize() const;

    // SQLITE_OK or SQLITE_ERROR; data is transformed in place.
    int encryptPage(int page, unsigned char* data, int length);
    int decryptPage(int page, unsigned char* data, int length);

private:
    bool transform(int page, bool encrypt, unsigned char* data, int length) const;
    int decryptFirstPage(unsigned char* data, int length);
    void forgetFirstPage();

    int legacy_ = 0;
    int legacyPageSize_ = 0;
    unsigned char key_[Aes128KeyCache::kKeyLength] = {};
    // The last page 1 read, encrypted then plain: SQLite reads page 1 again for every transaction (its
    // change counter), and the same bytes need no second decryption.
    std::vector<unsigned char> firstPage_;
};
