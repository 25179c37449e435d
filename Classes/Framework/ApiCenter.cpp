/*
 * Builds HTTP requests and hands them to the engine's shared client. Each public method creates a
 * request, fills in its address, type and any headers or body, and leaves the rest to send(). That
 * step attaches the callback, starts the request and settles who holds the reference made by new.
 */
#include "Framework/ApiCenter.h"

#include "engine/HttpClient.h"

#include <new>

ApiCenter* ApiCenter::m_mySingleton = nullptr;

// Created on the first call and kept from then on. A failed allocation gives null, and the next
// call tries again.
ApiCenter* ApiCenter::getInstance() {
    if (m_mySingleton == nullptr) {
        m_mySingleton = new (std::nothrow) ApiCenter();
    }
    return m_mySingleton;
}

engine::HttpRequest* ApiCenter::send(engine::HttpRequest* request, Callback callback, bool releaseNow,
                                     int timeout) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    // Zero or less leaves the client's present value: a call with 0 right after one with 30 still
    // connects under 30.
    if (timeout > 0) {
        client->setTimeoutForConnect(timeout);
    }
    request->setResponseCallback(std::move(callback));
    client->send(request);
    // The release must follow client->send(), when the client has its own reference; done earlier,
    // it would free the request before it was sent.
    if (releaseNow) {
        request->release();
        return nullptr;
    }
    return request;
}

engine::HttpRequest* ApiCenter::getData(const std::string& url, Callback callback, bool releaseNow,
                                        int timeout) {
    engine::HttpRequest* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    return send(request, std::move(callback), releaseNow, timeout);
}

engine::HttpRequest* ApiCenter::getData(const std::string& url, const std::vector<std::string>& headers,
                                        Callback callback, bool releaseNow, int timeout) {
    engine::HttpRequest* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setHeaders(headers);
    return send(request, std::move(callback), releaseNow, timeout);
}

engine::HttpRequest* ApiCenter::postData(const std::string& url, const std::string& body, Callback callback,
                                         bool releaseNow, int timeout) {
    engine::HttpRequest* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::POST);
    // An empty body makes a POST with neither a content type nor data.
    if (!body.empty()) {
        request->setHeaders({"Content-Type: application/json"});
        request->setRequestData(body.data(), body.size());
    }
    return send(request, std::move(callback), releaseNow, timeout);
}
