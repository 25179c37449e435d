#pragma once

#include <string>

namespace engine {

class HttpRequest;

// The outcome of one request, handed to its reply callable on the engine thread. Succeeded means the
// exchange completed and a status came back, whatever the status: the caller judges 404 or 500 itself.
class HttpResponse {
public:
    // Takes a reference to the request for the response's lifetime.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse();
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return code_; }
    // Exact bytes; may hold NUL.
    const std::string& getResponseData() const { return data_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { code_ = code; }
    void setResponseData(std::string data) { data_ = std::move(data); }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

private:
    HttpRequest* request_;
    bool succeeded_ = false;
    long code_ = 0;
    std::string data_;
    std::string error_;
};

} // namespace engine
