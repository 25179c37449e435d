#include "engine/FileUtils.h"

#include <cstdlib>
#include <system_error>
#include <filesystem>

namespace engine {
namespace {

std::string withSeparator(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string defaultWritablePath() {
    if (const char* env = std::getenv("LIRRA_WRITABLE_PATH"); env && *env) {
        return env;
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/lirra";
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() { setWritablePath(""); }

std::string FileUtils::getWritablePath() const { return writablePath_; }

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withSeparator(path.empty() ? defaultWritablePath() : path);
    std::error_code ec;
    std::filesystem::create_directories(writablePath_, ec);
}

} // namespace engine
