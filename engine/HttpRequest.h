#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request. Reference-counted by hand (an intrusive count: the creator holds the first
// reference, release() at zero deletes), so a request can outlive its sender: the client takes its own
// reference in send() and drops it after the reply callable has run.
class HttpRequest {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    void retain();
    void release();
    int getReferenceCount() const;

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // Whole header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setRequestData(const char* data, size_t size) { data_.assign(data ? data : "", data ? size : 0); }
    const std::string& getRequestData() const { return data_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // Runs on the engine thread. Clearing it while the request is pending makes the reply do nothing.
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

protected:
    virtual ~HttpRequest();

private:
    std::atomic<int> references_{1};
    std::string url_;
    Type type_ = Type::GET;
    std::vector<std::string> headers_;
    std::string data_;
    std::string tag_;
    Callback callback_;
};

} // namespace engine
