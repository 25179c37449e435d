/*
 * Queues HTTP requests, runs them one at a time on a detached worker thread and posts each reply
 * to the TaskQueue. send() copies what the transfer needs into a Job under the mutex; run() takes
 * jobs from the front and passes the outcome to deliver(). A refused URL skips the queue but still
 * goes through deliver(), so its callable also runs from a posted task. The mutex guards the
 * queue, the settings and the transport.
 */
#include "engine/HttpClient.h"

#include "engine/CurlHttpTransport.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"

#include <memory>
#include <strings.h>

namespace engine {
namespace {

constexpr const char* kTag = "HttpClient";

} // namespace

HttpClient* HttpClient::getInstance() {
    // Never freed: the worker may still be inside a transfer when the process exits.
    static HttpClient* instance = new HttpClient();
    return instance;
}

HttpClient::HttpClient() : transport_(std::make_shared<CurlHttpTransport>()) {
    // Started in the body, once the queue, mutex and settings that run() uses are constructed.
    worker_ = std::thread([this] { run(); });
    worker_.detach();
}

bool HttpClient::isAllowedUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // Taken before the paths split, since deliver() gives this reference back in both.
    request->retain();
    if (!isAllowedUrl(request->getUrl())) {
        // Only the scheme goes to the log: the rest of a URL may carry ids.
        const std::string& url = request->getUrl();
        Log::print(LogPriority::Error, kTag, "refused URL scheme: %s", url.substr(0, url.find(':')).c_str());
        HttpTransport::Outcome refused;
        refused.error = "unsupported URL scheme";
        deliver(request, refused);
        return;
    }
    Job job;
    job.request = request;
    job.transfer.url = request->getUrl();
    job.transfer.type = request->getRequestType();
    job.transfer.headers = request->getHeaders();
    job.transfer.body = request->getRequestData();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied at send time, so a later setter call doesn't touch jobs already in the queue.
        job.transfer.connectTimeoutSeconds = connectTimeout_;
        job.transfer.totalTimeoutSeconds = totalTimeout_;
        job.transfer.caFile = caFile_;
        job.transport = transport_;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The predicate covers spurious wake-ups and a job queued before the wait began.
            wake_.wait(lock, [this] { return !jobs_.empty(); });
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so send() and the setters don't block for the length of a
        // transfer.
        deliver(job.request, job.transport->perform(job.transfer));
    }
}

void HttpClient::deliver(HttpRequest* request, const HttpTransport::Outcome& outcome) {
    auto response = std::make_shared<HttpResponse>(request);
    response->setSucceed(outcome.completed);
    response->setResponseCode(outcome.status);
    response->setResponseData(outcome.body);
    response->setErrorBuffer(outcome.error);
    // A completed exchange logs nothing here, even when its status is 404.
    if (!outcome.completed) {
        Log::print(LogPriority::Warn, kTag, "request failed: %s", outcome.error.c_str());
    }
    // The task owns the reply and the client's reference: a queue cleared before delivery frees both.
    std::shared_ptr<HttpRequest> held(request, [](HttpRequest* r) { r->release(); });
    TaskQueue::getInstance()->post([this, held, response] {
        // Read at delivery, so a callable cleared while pending is not called.
        if (const auto& callback = held->getResponseCallback()) {
            callback(this, response.get());
        }
    });
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeout_ = seconds;
}

int HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectTimeout_;
}

void HttpClient::setTotalTimeout(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    totalTimeout_ = seconds;
}

int HttpClient::getTotalTimeout() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return totalTimeout_;
}

void HttpClient::setCaFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    caFile_ = path;
}

std::string HttpClient::getCaFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return caFile_;
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Jobs already queued keep the transport that send() copied into them; only later sends use
    // the new one.
    transport_ = transport ? std::move(transport) : std::make_shared<CurlHttpTransport>();
}

} // namespace engine
