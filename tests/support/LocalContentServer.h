#pragma once

#include <string>

// The local content server of tools/ on free loopback ports, serving content packed from a content folder
// with the development settings; the build settings' hosts and the HTTP client's CA file point at it.
// Stopped when the object goes.
class LocalContentServer {
public:
    LocalContentServer() = default;
    ~LocalContentServer() { stop(); }
    LocalContentServer(const LocalContentServer&) = delete;
    LocalContentServer& operator=(const LocalContentServer&) = delete;

    // Packs contentDir into workDir and starts the server there; extraArgs go to the server (faults, a
    // clock offset). False when packing or the start failed.
    bool start(const std::string& workDir, const std::string& contentDir, const std::string& extraArgs = "");
    void stop();
    // Points BuildSettings (content, API and cross-promotion hosts, CA file) at it; the launch hands the CA
    // file to the HTTP client.
    void useInSettings() const;
    // "/_control/..." on the HTTP port; true when the server answered "ok". A plain blocking request.
    bool control(const std::string& query) const;
    // A fault for a path: none, status:CODE, broken, delay:SECONDS, hang.
    bool fault(const std::string& path, const std::string& mode) const {
        return control("fault?path=" + path + "&mode=" + mode);
    }

    int httpPort() const { return httpPort_; }
    int httpsPort() const { return httpsPort_; }
    std::string certFile() const { return workDir_ + "cert/devcert.pem"; }
    static std::string settingsFile();
    // A copy of the sample content in dir, for tests that change a table.
    static bool copySampleContent(const std::string& dir);

private:
    std::string workDir_;
    int pid_ = -1;
    int httpPort_ = 0;
    int httpsPort_ = 0;
};
