#pragma once

#include "engine/HttpRequest.h"

#include <string>
#include <vector>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

// The game's thin layer over the engine's shared HTTP client. Replies arrive on the engine thread.
class ApiCenter {
public:
    typedef engine::HttpRequest::Callback Callback;

    static ApiCenter* getInstance();

    // Sends a GET. timeout > 0 first sets the shared client's connect time-out, which stays for every later
    // request. With releaseNow the request's own reference is dropped (the client keeps it until the reply)
    // and null is returned; otherwise the caller owns one reference to the returned request.
    virtual engine::HttpRequest* getData(const std::string& url, Callback callback, bool releaseNow,
                                         int timeout);
    virtual engine::HttpRequest* getData(const std::string& url, const std::vector<std::string>& headers,
                                         Callback callback, bool releaseNow, int timeout);
    // A POST; a non-empty body goes with the single header "Content-Type: application/json".
    virtual engine::HttpRequest* postData(const std::string& url, const std::string& body, Callback callback,
                                          bool releaseNow, int timeout);

protected:
    ApiCenter() = default;

private:
    engine::HttpRequest* send(engine::HttpRequest* request, Callback callback, bool releaseNow, int timeout);

    static ApiCenter* m_mySingleton;
};
