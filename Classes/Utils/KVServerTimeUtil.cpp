/*
 * Fetches the server's time and reports its distance from the device clock. getDiffFromServerTime
 * stores the callable and starts a request; the completion handler matches the response to that
 * request, has serverSecondsFromBody decrypt and check the body, and subtracts the device time.
 * One callable and one request are held at a time, so a new call takes the place of a pending one.
 */
#include "Utils/KVServerTimeUtil.h"

#include "Framework/ApiCenter.h"
#include "Framework/CryptoVani.h"
#include "Utils/BuildSettings.h"
#include "engine/Base64.h"
#include "engine/DeviceClock.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <picojson.h>

namespace {

const char* kTag = "KVServerTimeUtil";

bool isHex(const std::string& text, size_t digits) {
    return text.size() == digits && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Digits, optionally followed by a point and more digits.
bool isDecimal(const std::string& text) {
    // Without a point, substr takes the whole text and the fraction "1" stands in to pass its
    // check. "1700000000.25" is accepted; "12.", ".5", "-3", "1e9" and "1.2.3" are not, though
    // strtod would read a number from each.
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "1" : text.substr(point + 1);
    auto digits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    return digits(whole) && digits(fraction);
}

} // namespace

KVServerTimeUtil* KVServerTimeUtil::getInstance() {
    static KVServerTimeUtil* instance = new (std::nothrow) KVServerTimeUtil();
    return instance;
}

KVServerTimeUtil::~KVServerTimeUtil() {
    // The request's callable captures this, so it must be cut off before the object goes.
    dropRequest();
    callback = nullptr;
}

void KVServerTimeUtil::dropRequest() {
    if (request != nullptr) {
        // Cleared before the release, since the client may hold the request longer than this
        // object does.
        request->setResponseCallback(nullptr);
        request->release();
        request = nullptr;
    }
}

void KVServerTimeUtil::getDiffFromServerTime(std::function<void(bool, long)> callback, int timeout) {
    // A null callable is logged but doesn't stop the request; the checks on done later skip the
    // call.
    if (!callback) {
        ENGINE_LOG_FAILURE();
    }
    // Stored before the request starts, so its answer can't meet the previous callable, which is
    // replaced without being called.
    this->callback = std::move(callback);
    dropRequest();
    const std::string url =
        "https://" + BuildSettings::getInstance()->getString(BuildSettings::kApiHost) + "/api/st";
    request = ApiCenter::getInstance()->getData(
        url,
        [this](engine::HttpClient* client, engine::HttpResponse* response) {
            onCompleteGetKVServerTimeUtil(client, response);
        },
        false, timeout);
}

bool KVServerTimeUtil::serverSecondsFromBody(const std::string& body, double* seconds) {
    if (body.empty()) {
        return false;
    }
    picojson::value root;
    const std::string err = picojson::parse(root, body);
    if (!err.empty() || !root.is<picojson::object>()) {
        return false;
    }
    const picojson::object& object = root.get<picojson::object>();
    auto st = object.find("st");
    if (st == object.end() || !st->second.is<std::string>()) {
        return false;
    }
    std::string cipher;
    // An empty cipher is refused here because its first byte is addressed below.
    if (!engine::Base64::decode(st->second.get<std::string>(), cipher) || cipher.empty()) {
        return false;
    }
    const std::string key = BuildSettings::getInstance()->getString(BuildSettings::kServerTimeKey);
    const std::string iv = BuildSettings::getInstance()->getString(BuildSettings::kServerTimeIv);
    // Two hex digits make a byte: 64 are the 32-byte key of AES-256 and 32 are the 16-byte IV. An
    // unset value is an empty string and fails the length test.
    if (!isHex(key, 64) || !isHex(iv, 32)) {
        // A zero key would "decrypt" garbage; never name the values.
        engine::Log::write(engine::LogPriority::Error, kTag, "the server-time key or IV is not set");
        return false;
    }
    // Goes in as the cipher's size and is read afterwards as the size of the plain text, so the
    // text needs no terminating zero.
    int length = static_cast<int>(cipher.size());
    char* plain = CryptoVani::decryptAES_256_CBC(reinterpret_cast<unsigned char*>(&cipher[0]), &length,
                                                 key.c_str(), iv.c_str());
    if (plain == nullptr) {
        return false;
    }
    const std::string text(plain, static_cast<size_t>(length));
    std::free(plain);
    // Decrypting under a wrong key can still yield bytes, and strtod would take a number from the
    // front of them.
    if (!isDecimal(text)) {
        engine::Log::write(engine::LogPriority::Error, kTag, "the server time is not a number");
        return false;
    }
    *seconds = std::strtod(text.c_str(), nullptr);
    // A very long run of digits passes isDecimal but overflows to infinity in strtod. The output
    // is meaningful only when this returns true.
    return std::isfinite(*seconds);
}

void KVServerTimeUtil::onCompleteGetKVServerTimeUtil(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr || response->getHttpRequest() != request) {
        return; // an abandoned request
    }
    // Released but not cleared: the client is running this request's callable right now.
    request->release();
    // Nulled before done runs: if done asks for the time again, dropRequest would otherwise
    // release this request a second time.
    request = nullptr;
    // Copied first: the callable may ask for the time again and so replace itself.
    std::function<void(bool, long)> done = callback;
    double server = 0;
    if (!response->isSucceed() || !serverSecondsFromBody(response->getResponseData(), &server)) {
        if (done) {
            done(false, 0);
        }
        return;
    }
    // Truncation is toward zero on both sides: server 1000.9 against device 1000 gives 0, and
    // 998.5 gives -1, not -2.
    const long offset =
        static_cast<long>(std::trunc(server - static_cast<double>(engine::DeviceClock::now())));
    engine::Log::print(engine::LogPriority::Debug, kTag, "diff[%ld]", offset);
    if (done) {
        done(true, offset);
    }
}
