#pragma once

#include <httplib.h>
#include <memory>
#include <string>
#include <thread>

// An HTTP (or, given a certificate and key, HTTPS) server on 127.0.0.1 and a free port, serving on its own
// thread from start() until destruction. Add routes through server() before start().
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    LoopbackHttpServer(const std::string& certFile, const std::string& keyFile);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return *server_; }
    // False when no port could be bound.
    bool start();
    int port() const { return port_; }
    // "http://127.0.0.1:<port><path>" (https when serving TLS).
    std::string url(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    bool tls_ = false;
};
