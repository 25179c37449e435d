/*
 * Runs the packer, the certificate tool and the content server as shell commands, all working
 * inside one directory. start() goes through them in that order and gives up at the first failure,
 * then learns the server's ports from a file the server writes. useInSettings() and control() use
 * those ports, so they come after a successful start(). stop() signals the process by its pid and
 * zeroes the ports.
 */
#include "support/LocalContentServer.h"

#include "Utils/BuildSettings.h"
#include "support/ShellCommand.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <sys/wait.h>
#include <thread>

namespace {
const std::string kSource = LIRRA_TEST_SOURCE_DIR;
}

std::string LocalContentServer::settingsFile() {
    return kSource + "/config/settings.json";
}

bool LocalContentServer::copySampleContent(const std::string& dir) {
    std::error_code error;
    // Without an overwrite option, a file already present in dir counts as an error and the result
    // is false.
    std::filesystem::copy(kSource + "/content", dir, std::filesystem::copy_options::recursive, error);
    return !error;
}

bool LocalContentServer::start(const std::string& workDir, const std::string& contentDir,
                               const std::string& extraArgs) {
    // Ends a server from an earlier start() before its pid is overwritten, and zeroes the ports
    // that the final check relies on.
    stop();
    // File names are appended directly, so workDir has to end with a separator.
    workDir_ = workDir;
    std::filesystem::create_directories(workDir_);
    int status = -1;
    runShellCommand(std::string(LIRRA_CONTENT_PACKER) + " --settings " + settingsFile() + " --content " +
                        contentDir + " --out " + workDir_ + "content >" + workDir_ + "packer.log 2>&1",
                    &status);
    if (status != 0) {
        return false;
    }
    runShellCommand(kSource + "/tools/make-dev-cert " + workDir_ + "cert >/dev/null 2>&1", &status);
    if (status != 0) {
        return false;
    }
    const std::string ready = workDir_ + "ready";
    // The shell puts the server in the background and echoes its pid. The server's own output goes
    // to a log, so the pipe carries nothing but the pid and closes without waiting for the server
    // to exit.
    const std::string pid =
        runShellCommand(std::string(LIRRA_CONTENT_SERVER) + " --settings " + settingsFile() + " --root " +
                        workDir_ + "content --cert " + workDir_ + "cert/devcert.pem --key " + workDir_ +
                        "cert/devkey.pem --http-port 0 --https-port 0 --ready-file " + ready + " " +
                        extraArgs + " >" + workDir_ + "server.log 2>&1 & echo $!");
    pid_ = std::atoi(pid.c_str());
    // Polls for at most 400 times 25 ms, about 10 seconds. If the file never appears, the read
    // below leaves both ports at 0 and start() returns false.
    for (int i = 0; i < 400 && !std::filesystem::exists(ready); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::ifstream(ready) >> httpPort_ >> httpsPort_;
    return httpPort_ > 0 && httpsPort_ > 0;
}

void LocalContentServer::stop() {
    // The guard matters because kill() with 0 or -1 would signal a whole group of processes. An
    // unreadable pid becomes 0 through atoi and is skipped here.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    httpPort_ = httpsPort_ = 0;
}

void LocalContentServer::useInSettings() const {
    BuildSettings* s = BuildSettings::getInstance();
    s->set(BuildSettings::kContentHost, "127.0.0.1:" + std::to_string(httpPort_));
    s->set(BuildSettings::kApiHost, "127.0.0.1:" + std::to_string(httpsPort_));
    s->set(BuildSettings::kTovrelHost, "127.0.0.1:" + std::to_string(httpsPort_));
    s->set(BuildSettings::kCaFile, certFile());
}

bool LocalContentServer::control(const std::string& query) const {
    httplib::Client client("127.0.0.1", httpPort_);
    client.set_read_timeout(5, 0);
    const auto answer = client.Get("/_control/" + query);
    // A failed request gives an empty result, so it is tested before the status and body are read.
    return answer && answer->status == 200 && answer->body == "ok";
}
