#pragma once

#include "engine/HttpRequest.h"

#include <string>
#include <vector>

namespace engine {

// What moves the bytes for the HTTP client: libcurl in the game, a script in unit tests. perform() runs
// on the client's worker thread and must return, at the latest, at the total time-out.
class HttpTransport {
public:
    // A copy of the request and of the client's settings taken when it was sent.
    struct Transfer {
        std::string url;
        HttpRequest::Type type = HttpRequest::Type::GET;
        std::vector<std::string> headers;
        std::string body;
        int connectTimeoutSeconds = 0;
        int totalTimeoutSeconds = 0; // 0: none
        std::string caFile;          // empty: the system's trust store
    };
    struct Outcome {
        bool completed = false; // a status came back
        long status = 0;
        std::string body;
        std::string error;
    };

    virtual ~HttpTransport() = default;
    virtual Outcome perform(const Transfer& transfer) = 0;
};

} // namespace engine
