/*
 * Wraps an httplib server, plain or TLS, that listens on a background thread. start() binds first
 * and listens second, so the port is known before the thread exists; the destructor stops the
 * listener and joins.
 */
#include "support/LoopbackHttpServer.h"

#include <chrono>

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()) {}

LoopbackHttpServer::LoopbackHttpServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), tls_(true) {}

LoopbackHttpServer::~LoopbackHttpServer() {
    server_->stop();
    if (thread_.joinable()) {
        // The thread uses server_, and destroying a std::thread that is still joinable would
        // terminate the process.
        thread_.join();
    }
}

bool LoopbackHttpServer::start() {
    // A TLS server is invalid when its certificate or key could not be loaded.
    if (!server_->is_valid()) {
        return false;
    }
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is running, so wait for that before anyone can destroy it.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server_->is_running();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}
