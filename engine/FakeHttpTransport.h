#pragma once

#include "engine/HttpTransport.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A scripted transport for unit tests: replies per URL (a key ending in "*" matches every URL with that
// prefix; exact keys win), taken in order, the last one repeating. A URL with no script fails.
class FakeHttpTransport : public HttpTransport {
public:
    struct Reply {
        long status = 200;
        std::string body;
        bool fail = false; // no status: refused, reset, timed out...
        std::string error = "scripted failure";
        int delayMs = 0; // held on the worker thread before answering
    };

    void addReply(const std::string& url, Reply reply);
    // Every transfer performed so far, in order.
    std::vector<Transfer> transfers() const;
    size_t transferCount() const;

    Outcome perform(const Transfer& transfer) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Reply>> replies_;
    std::vector<Transfer> transfers_;
};

} // namespace engine
