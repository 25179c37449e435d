#pragma once

#include <map>
#include <string>

// Settings of the build, read from a JSON settings file (an object of strings and numbers). Secrets such as
// the database key live here and nowhere in the code; values are never written to the log.
class BuildSettings {
public:
    // Setting names.
    static constexpr const char* kDatabaseKey = "databaseKey";
    static constexpr const char* kServerTimeKey = "serverTimeKey";
    static constexpr const char* kServerTimeIv = "serverTimeIv";
    static constexpr const char* kArchiveScrambleByte = "archiveScrambleByte";
    static constexpr const char* kContentHost = "contentHost";
    static constexpr const char* kApiHost = "apiHost";
    static constexpr const char* kTovrelHost = "tovrelHost";
    static constexpr const char* kAdExchangeHost = "adExchangeHost";
    static constexpr const char* kWallHost = "wallHost";
    // The app's display title, as the ad exchange is told it.
    static constexpr const char* kAppTitle = "appTitle";
    static constexpr const char* kCaFile = "caFile";
    static constexpr const char* kTovrelAppId = "tovrelAppId";
    static constexpr const char* kMovieAppId = "movieAppId";
    static constexpr const char* kInterstitialCount = "interstitialCount";
    static constexpr const char* kHttpConnectTimeout = "httpConnectTimeout";
    static constexpr const char* kHttpTotalTimeout = "httpTotalTimeout";

    static BuildSettings* getInstance();

    // Replaces every value with the file's; false (logged, values unchanged) when it can't be read.
    bool loadFile(const std::string& path);
    bool loadText(const std::string& json);

    bool has(const std::string& name) const;
    std::string getString(const std::string& name, const std::string& fallback = "") const;
    long long getInt(const std::string& name, long long fallback = 0) const;
    double getDouble(const std::string& name, double fallback = 0.0) const;
    void set(const std::string& name, const std::string& value);

private:
    BuildSettings();
    std::map<std::string, std::string> values_;
};
