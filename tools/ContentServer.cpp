// The local content server: the packed archives over HTTP ("/prd/..."), and over HTTPS the server time
// ("/api/st", encrypted with the settings' key and IV) and the cross-promotion list
// ("/tovrel/prd/tovrel.json.encrypted.zip"). Loopback only. Faults for tests can be set at start or later
// through "/_control/fault?path=P&mode=M" on the HTTP port, with M one of none, status:CODE, broken,
// delay:SECONDS, hang; "/_control/offset?seconds=S" moves the served clock.
//
//   content_server --settings config/settings.json --root build/content --cert C --key K
//                  [--http-port 8080] [--https-port 8443] [--clock-offset S] [--fault P=M]... [--ready-file
//                  F]

#include "Utils/BuildSettings.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <iostream>
#include <map>
#include <mutex>
#include <openssl/evp.h>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// One simulated failure for one request path. The kind decides which other field counts: status is
// read only for Status, seconds only for Delay. A default-constructed Fault is None, which leaves
// the reply alone.
struct Fault {
    enum Kind { None, Status, Broken, Delay, Hang } kind = None;
    int status = 0;
    double seconds = 0;
};

// Guards gFaults, which handler threads of both servers read while control requests change it. The
// offset and the stop flag are atomics and need no lock.
std::mutex gMutex;
// Keyed by the exact request path, without the query string. HTTP and HTTPS requests share this
// one map.
std::map<std::string, Fault> gFaults;
std::atomic<double> gOffset{0};
std::atomic<bool> gStopping{false};

// Turns a mode string into a fault; "status:503" gives Status with 503, "delay:1.5" gives Delay
// with 1.5 seconds. On false the fault may be half filled, so callers drop it and store nothing.
bool parseFault(const std::string& mode, Fault& fault) {
    fault = Fault();
    if (mode == "none") {
        return true;
    }
    if (mode == "broken") {
        fault.kind = Fault::Broken;
        return true;
    }
    if (mode == "hang") {
        fault.kind = Fault::Hang;
        return true;
    }
    // stoi and stod throw on text that isn't a number or is out of range; the catch turns that
    // into the same false as an unknown mode.
    try {
        if (mode.rfind("status:", 0) == 0) {
            fault.kind = Fault::Status;
            fault.status = std::stoi(mode.substr(7));
            return fault.status >= 100 && fault.status <= 599;
        }
        if (mode.rfind("delay:", 0) == 0) {
            fault.kind = Fault::Delay;
            fault.seconds = std::stod(mode.substr(6));
            return fault.seconds >= 0;
        }
    } catch (...) {
    }
    return false;
}

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream text;
    // For an empty file this sets the fail bit of the string stream, not an error here: the result
    // is an empty string and true, so an empty file counts as found.
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Reads two digits per byte, so "0aff" becomes 10, 255. A single digit left at the end is ignored.
// stoi throws if a pair doesn't start with a hex digit.
std::vector<unsigned char> fromHex(const std::string& hex) {
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Base64 of AES-256-CBC (PKCS#7) of the text; empty when the key or IV is unusable.
std::string encryptTime(const std::string& plain) {
    const std::vector<unsigned char> key =
        fromHex(BuildSettings::getInstance()->getString(BuildSettings::kServerTimeKey));
    const std::vector<unsigned char> iv =
        fromHex(BuildSettings::getInstance()->getString(BuildSettings::kServerTimeIv));
    // AES-256 takes exactly 32 key bytes and CBC a 16-byte IV. OpenSSL gets bare pointers and
    // can't check the lengths itself, so they must be checked before the call.
    if (key.size() != 32 || iv.size() != 16) {
        return "";
    }
    // PKCS#7 padding adds 1 to 16 bytes, so 32 spare bytes always hold the output of both calls.
    std::vector<unsigned char> cipher(plain.size() + 32);
    int n = 0, last = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const bool ok =
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) == 1 &&
        EVP_EncryptUpdate(ctx, cipher.data(), &n, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx, cipher.data() + n, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        return "";
    }
    // EVP_EncodeBlock writes 4 characters for each started group of 3 bytes, plus a terminating
    // zero. A 14-character time such as "1700000000.123" encrypts to 16 bytes, so 4 * 6 + 1 = 25
    // are reserved; 24 are written and the resize drops the zero.
    std::string b64(4 * ((n + last + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&b64[0]), cipher.data(), n + last);
    b64.resize(static_cast<size_t>(written));
    return b64;
}

// Applies the fault of the path, if any; true when the reply has been decided by the fault.
bool applyFault(const httplib::Request& req, httplib::Response& res, const std::string& body) {
    Fault fault;
    {
        // The fault is copied out and the lock released before the switch, because Delay and Hang
        // sleep. Holding it there would block the control requests and every other reply.
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gFaults.find(req.path);
        if (it == gFaults.end()) {
            return false;
        }
        fault = it->second;
    }
    switch (fault.kind) {
    case Fault::None:
        // Setting "none" overwrites the entry instead of erasing it, so a cleared path ends up
        // here.
        return false;
    case Fault::Status:
        res.status = fault.status;
        res.set_content("<html><body>server error</body></html>", "text/html");
        return true;
    case Fault::Broken:
        // Half the body plus 8 stray bytes: 1000 bytes become 508. The HTTP reply itself is
        // complete, so a client can notice the damage only from the content.
        res.set_content(body.substr(0, body.size() / 2) + "\x01garbage", "application/zip");
        return true;
    case Fault::Delay:
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long long>(fault.seconds * 1000)));
        // False on purpose: after the wait the caller sends its normal reply, or its 404.
        return false;
    case Fault::Hang:
        // Accepted and never answered, until the server stops.
        while (!gStopping) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        res.status = 503;
        return true;
    }
    return false;
}

void serveFile(const fs::path& root, const httplib::Request& req, httplib::Response& res) {
    // Only plain names below the root: no "..", no absolute paths.
    const fs::path relative = fs::path(req.path).relative_path().lexically_normal();
    std::string body;
    const bool safe = !relative.empty() && *relative.begin() != "..";
    if (!safe || !readFile(root / relative, body)) {
        // Faults work for paths without a file too, so a failure can be simulated with no archive
        // in place.
        if (!applyFault(req, res, "")) {
            res.status = 404;
        }
        return;
    }
    if (!applyFault(req, res, body)) {
        res.set_content(body, "application/zip");
    }
}

void serveTime(const httplib::Request& req, httplib::Response& res) {
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    char plain[64];
    std::snprintf(plain, sizeof plain, "%.3f", now + gOffset.load());
    // Base64 has no quotes or backslashes, so the text goes into the JSON unescaped.
    const std::string body = "{\"st\":\"" + encryptTime(plain) + "\"}";
    if (!applyFault(req, res, body)) {
        res.set_content(body, "application/json");
    }
}

void control(const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/_control/fault") {
        Fault fault;
        // A missing mode reads as an empty string, which parseFault refuses, so it also ends in
        // 400 with the map unchanged.
        if (!req.has_param("path") || !parseFault(req.get_param_value("mode"), fault)) {
            res.status = 400;
            return;
        }
        std::lock_guard<std::mutex> lock(gMutex);
        gFaults[req.get_param_value("path")] = fault;
    } else if (req.path == "/_control/offset" && req.has_param("seconds")) {
        // Replaces the offset rather than adding to it; 0 returns to the real clock.
        gOffset = std::atof(req.get_param_value("seconds").c_str());
    } else {
        res.status = 404;
        return;
    }
    res.set_content("ok", "text/plain");
}

int usage(const std::string& message) {
    std::cerr << "content_server: " << message << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string settings, root = "build/content", cert, key, readyFile;
    int httpPort = 8080, httpsPort = 8443;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--settings") {
            settings = value;
        } else if (option == "--root") {
            root = value;
        } else if (option == "--cert") {
            cert = value;
        } else if (option == "--key") {
            key = value;
        } else if (option == "--http-port") {
            httpPort = std::atoi(value.c_str());
        } else if (option == "--https-port") {
            httpsPort = std::atoi(value.c_str());
        } else if (option == "--clock-offset") {
            gOffset = std::atof(value.c_str());
        } else if (option == "--ready-file") {
            readyFile = value;
        } else if (option == "--fault") {
            // Splits at the first '=', so "/prd/a.zip=status:503" gives the path "/prd/a.zip" and
            // the mode "status:503".
            const size_t eq = value.find('=');
            Fault fault;
            if (eq == std::string::npos || !parseFault(value.substr(eq + 1), fault)) {
                return usage("a fault is PATH=none|status:CODE|broken|delay:SECONDS|hang");
            }
            // No lock is needed yet, as the server threads start later.
            gFaults[value.substr(0, eq)] = fault;
        } else {
            return usage("unknown option " + option);
        }
    }
    if (!settings.empty() && !BuildSettings::getInstance()->loadFile(settings)) {
        return usage("the settings can't be read");
    }
    if (cert.empty() || key.empty()) {
        return usage("--cert and --key are needed (tools/make-dev-cert makes them)");
    }
    // A trial run, so that unusable key settings stop the start instead of showing up as an empty
    // "st" in replies.
    if (encryptTime("0").empty()) {
        return usage("the settings serverTimeKey (64 hex digits) and serverTimeIv (32) are needed");
    }

    // Signals are taken by sigwait below, not by the server threads.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before any thread is started: new threads inherit the mask, and sigwait needs the
    // signals blocked.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const fs::path rootPath(root);
    httplib::Server http;
    httplib::SSLServer https(cert.c_str(), key.c_str());
    if (!https.is_valid()) {
        return usage("the certificate or key can't be loaded");
    }
    http.Get("/prd/.*", [&](const httplib::Request& q, httplib::Response& r) { serveFile(rootPath, q, r); });
    http.Get("/_control/.*", control);
    https.Get("/api/st", serveTime);
    https.Get("/tovrel/prd/tovrel.json.encrypted.zip",
              [&](const httplib::Request& q, httplib::Response& r) { serveFile(rootPath, q, r); });

    // Port 0 lets the system choose. The chosen number is stored back, so the output and the ready
    // file name the real port.
    if (httpPort == 0) {
        httpPort = http.bind_to_any_port("127.0.0.1");
    } else if (!http.bind_to_port("127.0.0.1", httpPort)) {
        httpPort = -1;
    }
    if (httpsPort == 0) {
        httpsPort = https.bind_to_any_port("127.0.0.1");
    } else if (!https.bind_to_port("127.0.0.1", httpsPort)) {
        httpsPort = -1;
    }
    if (httpPort <= 0 || httpsPort <= 0) {
        return usage("the ports can't be bound");
    }
    // listen_after_bind blocks until stop is called, so each server gets its own thread.
    std::thread httpThread([&] { http.listen_after_bind(); });
    std::thread httpsThread([&] { https.listen_after_bind(); });
    // Readiness is announced only once both servers run.
    while (!http.is_running() || !https.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::cout << "content_server: http 127.0.0.1:" << httpPort << " https 127.0.0.1:" << httpsPort
              << std::endl;
    if (!readyFile.empty()) {
        // The temporary stream is closed at the end of this statement, before the rename. A script
        // waiting for the file therefore never finds it half written; it holds, for example, "8080
        // 8443".
        std::ofstream(readyFile + ".part") << httpPort << " " << httpsPort << "\n";
        fs::rename(readyFile + ".part", readyFile);
    }
    int signal = 0;
    sigwait(&signals, &signal);
    // Set before the joins: a handler held by Hang leaves its loop only on this flag, and its
    // server thread can't finish until it does.
    gStopping = true;
    http.stop();
    https.stop();
    httpThread.join();
    httpsThread.join();
    return 0;
}
