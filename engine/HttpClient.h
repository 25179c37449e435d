#pragma once

#include "engine/HttpTransport.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class HttpRequest;

// The shared HTTP client. send() hands the request to one worker thread, which runs the transfers in
// order; every reply callable runs on the engine thread (through the TaskQueue), and the client holds a
// reference to the request until then. Only http and https URLs are sent, redirects included.
//
// The time-outs and the CA file are settings of the client: each send uses the values in force at that
// moment, and they stay until changed.
class HttpClient {
public:
    static constexpr int kDefaultConnectTimeout = 30;
    static constexpr int kDefaultTotalTimeout = 60;

    static HttpClient* getInstance();

    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    // Bounds a whole transfer, so a server that accepts and never answers cannot hang a request. 0: none.
    void setTotalTimeout(int seconds);
    int getTotalTimeout() const;
    // A PEM bundle to trust instead of the system's (the local content server's certificate).
    void setCaFile(const std::string& path);
    std::string getCaFile() const;

    // Replaces libcurl, e.g. by a FakeHttpTransport; null restores libcurl. Transfers already taken by the
    // worker finish on the transport they started with.
    void setTransport(std::shared_ptr<HttpTransport> transport);

    // True when the URL's scheme is http or https (any case).
    static bool isAllowedUrl(const std::string& url);

private:
    struct Job {
        HttpRequest* request;
        HttpTransport::Transfer transfer;
        std::shared_ptr<HttpTransport> transport;
    };

    HttpClient();
    void run();
    void deliver(HttpRequest* request, const HttpTransport::Outcome& outcome);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::shared_ptr<HttpTransport> transport_;
    int connectTimeout_ = kDefaultConnectTimeout;
    int totalTimeout_ = kDefaultTotalTimeout;
    std::string caFile_;
    std::thread worker_;
};

} // namespace engine
