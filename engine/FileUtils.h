#pragma once

#include "engine/Value.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Files as the engine offers them to the game. The writable directory is chosen by the host (or a test)
// and always ends with a separator, so callers append file names directly.
//
// Relative names are looked up under the asset root first (the app package's assets: the LIRRA_ASSETS
// environment variable or setAssetRoot), then under each search path in order; the first hit wins.
// A relative search path is taken under the asset root.
class FileUtils {
public:
    static FileUtils* getInstance();

    std::string getWritablePath() const;
    // Creates the directory when it is missing. An empty path selects the default.
    void setWritablePath(const std::string& path);

    std::string getAssetRoot() const;
    // An empty path selects the default (LIRRA_ASSETS, else "assets/" under the working directory).
    void setAssetRoot(const std::string& path);

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // The paths as set, each ending with a separator; the implicit asset root is not among them.
    std::vector<std::string> getSearchPaths() const;

    // The path of the first existing file for the name; an absolute name stands for itself. Empty when
    // nothing matches.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // The whole file, exact bytes. False (logged) when the name resolves to nothing or can't be read.
    bool readFile(const std::string& filename, std::string& out) const;
    // Empty when the file can't be read.
    std::string getStringFromFile(const std::string& filename) const;
    std::string getDataFromFile(const std::string& filename) const { return getStringFromFile(filename); }
    // A property list's root dictionary; empty when missing or unreadable.
    ValueMap getValueMapFromFile(const std::string& filename) const;

    // Writes through a temporary file and a rename, so readers see the old or the new content, never a
    // part. The path is used as given (relative to the working directory when not absolute).
    bool writeStringToFile(const std::string& data, const std::string& path) const;
    bool writeDataToFile(const std::string& data, const std::string& path) const {
        return writeStringToFile(data, path);
    }
    bool removeFile(const std::string& path) const;

private:
    FileUtils();
    mutable std::mutex mutex_;
    std::string writablePath_;
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
};

} // namespace engine
