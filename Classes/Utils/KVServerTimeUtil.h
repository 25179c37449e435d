#pragma once

#include <functional>
#include <string>

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace engine

// Asks the API host for its clock; the offset behind the game clock. Only the last request's answer counts,
// and it reaches the last callable exactly once.
class KVServerTimeUtil {
public:
    static KVServerTimeUtil* getInstance();
    ~KVServerTimeUtil();

    // GET "/api/st" over HTTPS; callback receives (true, server minus device seconds, truncated) or
    // (false, 0). A pending request is abandoned: its answer does nothing.
    void getDiffFromServerTime(std::function<void(bool, long)> callback, int timeout);
    void onCompleteGetKVServerTimeUtil(engine::HttpClient* client, engine::HttpResponse* response);

    // The server's seconds in a reply body: false unless it is {"st": Base64 of the AES-256-CBC text of a
    // decimal number} under the settings' key and IV.
    static bool serverSecondsFromBody(const std::string& body, double* seconds);

private:
    KVServerTimeUtil() = default;
    void dropRequest();

    std::function<void(bool, long)> callback;
    engine::HttpRequest* request = nullptr;
};
