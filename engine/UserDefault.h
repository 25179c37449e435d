#pragma once

#include <map>
#include <mutex>
#include <string>

namespace engine {

// The key-value store: typed values under text keys, kept in "UserDefault.xml" in the writable directory.
// The file is read on first use, so set the writable path before that. Every change is written at once
// through a temporary file and a rename: a process killed at any moment leaves the previous or the new
// file, never a torn one. flush() retries a write that failed.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.xml";

    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);
    // True when everything set so far is on disk.
    bool flush();

    std::string getFilePath() const { return path_; }

private:
    UserDefault();
    void load();
    void put(const std::string& key, std::string text);
    bool writeLocked();
    bool lookup(const std::string& key, std::string& text) const;

    mutable std::mutex mutex_;
    std::string path_;
    std::map<std::string, std::string> values_;
    bool dirty_ = false;
};

} // namespace engine
