#pragma once

#include <string>

// A fresh directory under the system's temporary folder, removed with its content at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with a separator.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
