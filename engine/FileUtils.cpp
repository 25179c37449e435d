/*
 * Finds, reads and replaces files on disk. A name to read goes through fullPathForFilename to the
 * first regular file that fits, while writing and removing take their path as given. The two roots
 * and the search list are shared state behind one mutex, which is held to copy or change them but
 * not while files are looked up or read.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"
#include "engine/PropertyList.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kTag = "FileUtils";

std::string withSeparator(std::string path) {
    // The empty test comes first because back() needs a character. The result is never empty,
    // which fullPathForFilename relies on.
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string defaultWritablePath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LIRRA_WRITABLE_PATH"); env && *env) {
        return env;
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/lirra";
}

std::string defaultAssetRoot() {
    if (const char* env = std::getenv("LIRRA_ASSETS"); env && *env) {
        return env;
    }
    return "assets";
}

bool isRegularFile(const std::string& path) {
    // With an error code, a failed check gives false instead of throwing. Directories give false
    // too.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than asked, so the loop goes on from there: if 4 of 10 bytes
        // are taken, the next call offers 6 from offset 4. A call interrupted by a signal is
        // repeated.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() {
    // Empty paths select the defaults, so both roots are set before the instance can be used.
    setWritablePath("");
    setAssetRoot("");
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::string chosen = withSeparator(path.empty() ? defaultWritablePath() : path);
    std::error_code ec;
    // Done before locking, so disk work doesn't block readers of the path. A failure isn't
    // reported here; the path is stored all the same.
    std::filesystem::create_directories(chosen, ec);
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = chosen;
}

std::string FileUtils::getAssetRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return assetRoot_;
}

void FileUtils::setAssetRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    assetRoot_ = withSeparator(path.empty() ? defaultAssetRoot() : path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const auto& p : paths) {
        searchPaths_.push_back(withSeparator(p));
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), withSeparator(path));
    } else {
        searchPaths_.push_back(withSeparator(path));
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return "";
    }
    if (filename.front() == '/') {
        return isRegularFile(filename) ? filename : "";
    }
    std::string root;
    std::vector<std::string> paths;
    {
        // Copying under the lock gives one consistent set of paths for the disk checks below, even
        // if another thread changes them meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        root = assetRoot_;
        paths = searchPaths_;
    }
    if (std::string candidate = root + filename; isRegularFile(candidate)) {
        return candidate;
    }
    for (const auto& p : paths) {
        // With root assets/ and search path hd/, the name a.png is tried as assets/hd/a.png;
        // search path /data/ gives /data/a.png.
        std::string candidate = (p.front() == '/' ? p : root + p) + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const {
    // Cleared first, so a failed lookup leaves no earlier content behind.
    out.clear();
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        Log::print(LogPriority::Warn, kTag, "file not found: %s", filename.c_str());
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Log::print(LogPriority::Error, kTag, "can't open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, n);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and
    // must be asked before the stream is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        Log::print(LogPriority::Error, kTag, "can't read %s", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string out;
    // The result can be ignored because out is empty after a failure. The caller can't tell that
    // from an empty file.
    readFile(filename, out);
    return out;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    return PropertyList::readDictionary(filename);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const {
    if (path.empty()) {
        Log::write(LogPriority::Error, kTag, "write without a path");
        return false;
    }
    // Unique per writer, so two threads writing the same file never share a temporary.
    static std::atomic<unsigned> counter{0};
    // The temporary lies beside the target because rename can't cross file systems. For save.txt,
    // process 42 and counter 0 it is save.txt.tmp.42.0.
    const std::string temp =
        path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::print(LogPriority::Error, kTag, "can't create %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    // fsync before the rename: otherwise a crash can leave the new name pointing at an empty file.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // close stands first, so the descriptor is closed even after a failed write, and an error from
    // close itself counts as a failure.
    ok = ::close(fd) == 0 && ok;
    // The rename is tried only after everything above succeeded, so on a failed write the old file
    // stays as it was.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::print(LogPriority::Error, kTag, "can't write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    // False both when nothing was there and when removing failed.
    return std::filesystem::remove(path, ec);
}

} // namespace engine
