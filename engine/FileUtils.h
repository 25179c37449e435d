#pragma once

#include <string>

namespace engine {

// Files as the engine offers them to the game. The writable directory is chosen by the host (or a test)
// and always ends with a separator, so callers append file names directly.
class FileUtils {
public:
    static FileUtils* getInstance();

    std::string getWritablePath() const;
    // Creates the directory when it is missing. An empty path selects the default.
    void setWritablePath(const std::string& path);

private:
    FileUtils();
    std::string writablePath_;
};

} // namespace engine
