/*
 * Encrypts and decrypts database pages in place with AES-128-CBC, using a key and IV computed for
 * each page number. setKey and setLegacy set up the object; encryptPage and decryptPage then send
 * the data through transform, which borrows the OpenSSL contexts of the calling thread. Page 1 is
 * special, since part of its header may stay readable, and decryptPage keeps its last result to
 * save work when the same bytes come again. Whatever changes the key or the layout must drop that
 * kept page.
 */
#include "DataModel/DAO/Aes128PageCipher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlite3.h>

namespace {

const int kMaxPageSize = 65536;
const int kBlock = 16;
const unsigned char kFileHeader[kBlock] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                           'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// OpenSSL contexts of the thread that runs a connection's page I/O, made once per thread: making them per
// connection or per page costs more than the AES of a page. The AES contexts keep their cipher and direction,
// so each page only sets its key and IV.
class ThreadContexts {
public:
    ThreadContexts()
        : md5Algorithm_(EVP_MD_fetch(nullptr, "MD5", nullptr)),
          aesAlgorithm_(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr)), md5_(EVP_MD_CTX_new()),
          encrypt_(EVP_CIPHER_CTX_new()), decrypt_(EVP_CIPHER_CTX_new()) {
        // A single failed step leaves ready_ false, and transform then refuses to run. Padding is
        // turned off after the init so that a page keeps its exact length.
        ready_ = md5Algorithm_ && aesAlgorithm_ && md5_ && encrypt_ && decrypt_ &&
                 EVP_CipherInit_ex(encrypt_, aesAlgorithm_, nullptr, nullptr, nullptr, 1) == 1 &&
                 EVP_CipherInit_ex(decrypt_, aesAlgorithm_, nullptr, nullptr, nullptr, 0) == 1 &&
                 EVP_CIPHER_CTX_set_padding(encrypt_, 0) == 1 && EVP_CIPHER_CTX_set_padding(decrypt_, 0) == 1;
    }
    ~ThreadContexts() {
        EVP_CIPHER_CTX_free(decrypt_);
        EVP_CIPHER_CTX_free(encrypt_);
        EVP_MD_CTX_free(md5_);
        EVP_CIPHER_free(aesAlgorithm_);
        EVP_MD_free(md5Algorithm_);
    }
    ThreadContexts(const ThreadContexts&) = delete;
    ThreadContexts& operator=(const ThreadContexts&) = delete;

    bool ready() const { return ready_; }

    bool md5(const unsigned char* data, size_t length, unsigned char out[16]) {
        return EVP_DigestInit_ex(md5_, md5Algorithm_, nullptr) == 1 &&
               EVP_DigestUpdate(md5_, data, length) == 1 && EVP_DigestFinal_ex(md5_, out, nullptr) == 1;
    }

    // In place; length is a whole number of blocks.
    bool aes(bool encrypt, const unsigned char key[16], const unsigned char iv[16], unsigned char* data,
             int length) {
        EVP_CIPHER_CTX* ctx = encrypt ? encrypt_ : decrypt_;
        int written = 0;
        // The null cipher and the -1 keep what the constructor set. With padding off, whole blocks
        // come out of the update at once, so no final call is needed.
        return EVP_CipherInit_ex(ctx, nullptr, nullptr, key, iv, -1) == 1 &&
               EVP_CipherUpdate(ctx, data, &written, data, length) == 1 && written == length;
    }

private:
    EVP_MD* md5Algorithm_;
    EVP_CIPHER* aesAlgorithm_;
    EVP_MD_CTX* md5_;
    EVP_CIPHER_CTX* encrypt_;
    EVP_CIPHER_CTX* decrypt_;
    bool ready_ = false;
};

ThreadContexts& threadContexts() {
    thread_local ThreadContexts contexts;
    return contexts;
}

bool isPageSize(int size) {
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 4000 & 3999
    // is 3968.
    return size >= 512 && size <= kMaxPageSize && ((size - 1) & size) == 0;
}

} // namespace

Aes128PageCipher::~Aes128PageCipher() {
    OPENSSL_cleanse(key_, sizeof(key_));
    forgetFirstPage();
}

void Aes128PageCipher::forgetFirstPage() {
    if (!firstPage_.empty()) {
        // Wiped before clear, which would leave the plain bytes in the vector's memory.
        OPENSSL_cleanse(firstPage_.data(), firstPage_.size());
        firstPage_.clear();
    }
}

void Aes128PageCipher::copyFrom(const Aes128PageCipher& other) {
    legacy_ = other.legacy_;
    legacyPageSize_ = other.legacyPageSize_;
    std::memcpy(key_, other.key_, sizeof(key_));
    forgetFirstPage();
}

bool Aes128PageCipher::setKey(const char* text, int length) {
    // The kept page is matched by its encrypted bytes alone, so without this drop a new, wrong key
    // would still get the plain page 1 made with the old one.
    forgetFirstPage();
    if (Aes128KeyCache::derivedKey(text, length, key_)) {
        return true;
    }
    std::memset(key_, 0, sizeof(key_));
    return false;
}

void Aes128PageCipher::setLegacy(int legacy, int legacyPageSize) {
    legacy_ = legacy;
    legacyPageSize_ = legacyPageSize;
    forgetFirstPage();
}

int Aes128PageCipher::legacyPageSize() const {
    return legacy_ != 0 && isPageSize(legacyPageSize_) ? legacyPageSize_ : 0;
}

bool Aes128PageCipher::transform(int page, bool encrypt, unsigned char* data, int length) const {
    ThreadContexts& contexts = threadContexts();
    if (!contexts.ready() || length <= 0 || length % kBlock != 0) {
        return false;
    }
    const uint32_t number = static_cast<uint32_t>(page);
    unsigned char pageKey[kBlock];
    unsigned char salted[Aes128KeyCache::kKeyLength + 8];
    std::memcpy(salted, key_, Aes128KeyCache::kKeyLength);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, whatever the machine's byte order: page 258 adds 2, 1, 0, 0.
        salted[Aes128KeyCache::kKeyLength + i] = static_cast<unsigned char>(number >> (8 * i));
    }
    const unsigned char salt[4] = {0x73, 0x41, 0x6c, 0x54};
    std::memcpy(salted + Aes128KeyCache::kKeyLength + 4, salt, 4);

    // The IV seed: four steps of a Park-Miller style generator (L'Ecuyer's constants) from page + 1.
    unsigned char seed[kBlock];
    // Page 1 starts with z = 2; the first step gives 40692 * 2 = 81384, stored lowest byte first
    // as E8 3D 01 00. Widening before the + 1 keeps the largest page number from overflowing.
    int64_t z = static_cast<int64_t>(page) + 1;
    for (int j = 0; j < 4; ++j) {
        const int64_t q = z / 52774;
        z = 40692 * (z - 52774 * q) - 3791 * q;
        if (z < 0) {
            z += 2147483399LL;
        }
        for (int i = 0; i < 4; ++i) {
            seed[4 * j + i] = static_cast<unsigned char>((z >> (8 * i)) & 0xff);
        }
    }
    unsigned char iv[kBlock];
    const bool ok = contexts.md5(salted, sizeof(salted), pageKey) && contexts.md5(seed, sizeof(seed), iv) &&
                    contexts.aes(encrypt, pageKey, iv, data, length);
    OPENSSL_cleanse(pageKey, sizeof(pageKey));
    OPENSSL_cleanse(salted, sizeof(salted));
    return ok;
}

int Aes128PageCipher::encryptPage(int page, unsigned char* data, int length) {
    // Legacy mode writes page 1 whole. With it off, page 1 is written in the split layout, even if
    // decryptFirstPage found the file in the legacy one.
    if (legacy_ != 0) {
        return transform(page, true, data, length) ? SQLITE_OK : SQLITE_ERROR;
    }
    if (page != 1) {
        return transform(page, true, data, length) ? SQLITE_OK : SQLITE_ERROR;
    }
    // Page 1: the first block and the rest are encrypted apart; the encrypted bytes 16..23 move to 8..15 so
    // that 16..23 can stay plain.
    if (length <= kBlock) {
        return SQLITE_ERROR;
    }
    unsigned char header[8];
    std::memcpy(header, data + 16, 8);
    const bool ok =
        transform(page, true, data, kBlock) && transform(page, true, data + kBlock, length - kBlock);
    // This must come before the plain bytes go back to 16..23. It overwrites half of the first
    // encrypted block, which is no loss: that block is the fixed SQLite header, which
    // decryptFirstPage writes back.
    std::memcpy(data + 8, data + 16, 8);
    std::memcpy(data + 16, header, 8);
    return ok ? SQLITE_OK : SQLITE_ERROR;
}

int Aes128PageCipher::decryptPage(int page, unsigned char* data, int length) {
    if (page != 1) {
        return transform(page, false, data, length) ? SQLITE_OK : SQLITE_ERROR;
    }
    const size_t size = static_cast<size_t>(length);
    // firstPage_ holds the encrypted page followed by its plain form, 8192 bytes for a 4096-byte
    // page. A page 1 whose encrypted bytes have changed fails the comparison and is decrypted
    // anew.
    if (length > 0 && firstPage_.size() == 2 * size && std::memcmp(firstPage_.data(), data, size) == 0) {
        std::memcpy(data, firstPage_.data() + size, size);
        return SQLITE_OK;
    }
    forgetFirstPage();
    std::vector<unsigned char> encrypted(data, data + std::max(length, 0));
    const int rc = decryptFirstPage(data, length);
    if (rc == SQLITE_OK) {
        encrypted.insert(encrypted.end(), data, data + length);
        firstPage_.swap(encrypted);
    } else {
        OPENSSL_cleanse(encrypted.data(), encrypted.size());
    }
    return rc;
}

int Aes128PageCipher::decryptFirstPage(unsigned char* data, int length) {
    if (legacy_ != 0) {
        return transform(1, false, data, length) ? SQLITE_OK : SQLITE_ERROR;
    }
    // SQLite stores the page size at offset 16, high byte first, with 65536 written as 00 01; the
    // shifts below give 4096 for 10 00 and 65536 for 00 01.
    unsigned char header[8];
    std::memcpy(header, data + 16, 8);
    // A plain page size and the fixed payload fractions mean the current layout; otherwise page 1 was
    // encrypted whole (the legacy layout).
    const int pageSize = (header[0] << 8) | (header[1] << 16);
    int offset = 0;
    if (isPageSize(pageSize) && header[5] == 0x40 && header[6] == 0x20 && header[7] == 0x20) {
        // Undoes the move made by encryptPage, so that everything from byte 16 on is one whole
        // encrypted run again.
        std::memcpy(data + 16, data + 8, 8);
        offset = kBlock;
    }
    if (length <= offset || !transform(1, false, data + offset, length - offset)) {
        return SQLITE_ERROR;
    }
    // With the right key the decrypted bytes 16..23 equal the plain ones; with a wrong key page 1 keeps no
    // valid header and SQLite reports "not a database".
    if (offset != 0 && std::memcmp(header, data + 16, 8) == 0) {
        std::memcpy(data, kFileHeader, kBlock);
    }
    return SQLITE_OK;
}
