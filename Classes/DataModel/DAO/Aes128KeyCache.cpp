#include "DataModel/DAO/Aes128KeyCache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <mutex>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <string>
#include <utility>

namespace {

// A key text that changes is rare (a wrong key, a test); the bound keeps a stream of guesses from growing
// the cache.
const size_t kMaxEntries = 4;
const int kDigestLength = 16;
const int kPadLength = 32;

// The pad that wxSQLite3 appends to key texts shorter than 32 bytes.
const unsigned char kPadding[kPadLength] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                            0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                            0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

struct Entry {
    std::string text;
    std::array<unsigned char, Aes128KeyCache::kKeyLength> key;
};

struct Cache {
    std::mutex mutex;
    std::deque<Entry> entries;
    size_t derivations = 0;
};

// Never destroyed: a connection on the import worker may still apply a key while the process exits.
Cache& cache() {
    static Cache* instance = new Cache();
    return *instance;
}

void forget(Entry& entry) {
    OPENSSL_cleanse(&entry.text[0], entry.text.size());
    OPENSSL_cleanse(entry.key.data(), entry.key.size());
}

void pad(const char* text, int length, unsigned char out[kPadLength]) {
    const int used = std::min(std::max(length, 0), kPadLength);
    std::memcpy(out, text, static_cast<size_t>(used));
    std::memcpy(out + used, kPadding, static_cast<size_t>(kPadLength - used));
}

void rc4(const unsigned char* key, int keyLength, unsigned char* data, int length) {
    unsigned char state[256];
    for (int i = 0; i < 256; ++i) {
        state[i] = static_cast<unsigned char>(i);
    }
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % keyLength]) % 256;
        std::swap(state[i], state[j]);
    }
    for (int n = 0, a = 0, b = 0; n < length; ++n) {
        a = (a + 1) % 256;
        b = (b + state[a]) % 256;
        std::swap(state[a], state[b]);
        data[n] ^= state[(state[a] + state[b]) % 256];
    }
    OPENSSL_cleanse(state, sizeof(state));
}

class Md5 {
public:
    Md5() : ctx_(EVP_MD_CTX_new()) {}
    ~Md5() { EVP_MD_CTX_free(ctx_); }
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    // digest = MD5(first || second); second may be empty.
    bool digest(const unsigned char* first, size_t firstLength, const unsigned char* second,
                size_t secondLength, unsigned char out[kDigestLength]) {
        return ctx_ && EVP_DigestInit_ex(ctx_, EVP_md5(), nullptr) == 1 &&
               EVP_DigestUpdate(ctx_, first, firstLength) == 1 &&
               (secondLength == 0 || EVP_DigestUpdate(ctx_, second, secondLength) == 1) &&
               EVP_DigestFinal_ex(ctx_, out, nullptr) == 1;
    }

    // Fifty more rounds over the digest, as the codec stretches it.
    bool stretch(unsigned char value[kDigestLength]) {
        for (int k = 0; k < 50; ++k) {
            if (!digest(value, kDigestLength, nullptr, 0, value)) {
                return false;
            }
        }
        return true;
    }

private:
    EVP_MD_CTX* ctx_;
};

} // namespace

bool Aes128KeyCache::derivedKey(const char* text, int length, unsigned char key[kKeyLength]) {
    const std::string wanted(text, static_cast<size_t>(std::max(length, 0)));
    Cache& c = cache();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        for (const Entry& entry : c.entries) {
            if (entry.text == wanted) {
                std::memcpy(key, entry.key.data(), kKeyLength);
                return true;
            }
        }
    }
    // Derived outside the lock, so other connections aren't held up; two threads may derive the same key.
    Entry entry{wanted, {}};
    if (!derive(text, length, entry.key.data())) {
        forget(entry);
        return false;
    }
    std::memcpy(key, entry.key.data(), kKeyLength);
    std::lock_guard<std::mutex> lock(c.mutex);
    ++c.derivations;
    const bool known =
        std::any_of(c.entries.begin(), c.entries.end(), [&](const Entry& e) { return e.text == wanted; });
    if (known) {
        forget(entry);
        return true;
    }
    if (c.entries.size() >= kMaxEntries) {
        forget(c.entries.front());
        c.entries.pop_front();
    }
    c.entries.push_back(std::move(entry));
    return true;
}

size_t Aes128KeyCache::derivationCount() {
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.derivations;
}

// The wxSQLite3 derivation: an "owner key" made from the empty owner password with twenty RC4 passes, then
// MD5 of the padded user key text and the owner key, stretched by fifty MD5 rounds.
bool Aes128KeyCache::derive(const char* text, int length, unsigned char key[kKeyLength]) {
    unsigned char userPad[kPadLength];
    unsigned char ownerPad[kPadLength];
    unsigned char ownerKey[kPadLength];
    unsigned char digest[kDigestLength];
    unsigned char roundKey[kDigestLength];
    pad(text, length, userPad);
    pad("", 0, ownerPad);

    Md5 md5;
    bool ok = md5.digest(ownerPad, kPadLength, nullptr, 0, digest) && md5.stretch(digest);
    std::memcpy(ownerKey, userPad, kPadLength);
    for (int i = 0; ok && i < 20; ++i) {
        for (int j = 0; j < kDigestLength; ++j) {
            roundKey[j] = static_cast<unsigned char>(digest[j] ^ i);
        }
        rc4(roundKey, kDigestLength, ownerKey, kPadLength);
    }
    ok = ok && md5.digest(userPad, kPadLength, ownerKey, kPadLength, digest) && md5.stretch(digest);
    if (ok) {
        std::memcpy(key, digest, kKeyLength);
    }
    OPENSSL_cleanse(userPad, sizeof(userPad));
    OPENSSL_cleanse(ownerKey, sizeof(ownerKey));
    OPENSSL_cleanse(digest, sizeof(digest));
    OPENSSL_cleanse(roundKey, sizeof(roundKey));
    return ok;
}
