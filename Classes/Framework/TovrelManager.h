#pragma once

#include "Framework/TovrelInfo.h"

#include <functional>
#include <picojson.h>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace engine

// The makers' cross-promotion list: fetched once per run at start-up, filtered down to the campaigns meant
// for this app that run now on this platform, and only once the first starts have been skipped and the
// interval since the last display has passed.
class TovrelManager {
public:
    enum Result { kResultSuccess = 0, kResultFailure = 1 };
    enum PlayerDataType { kPlayerDataTypeSkipCount = 0, kPlayerDataTypeLastDisplayedAt = 1 };

    static constexpr const char* kListPath = "/tovrel/prd/tovrel.json.encrypted.zip";
    static constexpr double kUnset = -9999;
    static constexpr double kTargetOS = 2;

    // Created on first use and never freed; null only when the allocation failed.
    static TovrelManager* getInstance();
    virtual ~TovrelManager() = default;

    virtual std::vector<TovrelInfo> getInfoList() const { return infoList; }
    virtual void setInfoList(std::vector<TovrelInfo> list) { infoList = std::move(list); }

    bool isShownThisRun() const { return shownThisRun; }
    void setShownThisRun(bool shown) { shownThisRun = shown; }

    // Sends the list request; the reply ends in onSuccess or onFailure, on the engine thread.
    void getPopupInfo(const std::string& ownAppId, std::function<void()> onSuccess,
                      std::function<void()> onFailure);
    void onGettingDataFinished(Result result);

    // The reply's body: false for anything that isn't the container holding a JSON text.
    bool readList(const std::string& body, picojson::value& out) const;
    // Appends the campaigns of the list that this app shows now (the skip and interval rules first).
    void getAvailablePopupInfo(const picojson::value& list);

    // The key-value store's values, -9999 when unset.
    static double getPlayerData(PlayerDataType type);
    static void setPlayerData(PlayerDataType type, double value);
    // "%Y-%m-%d %H:%M" as local time; 0 when it can't be read.
    static time_t parseDate(const std::string& text);

private:
    TovrelManager() = default;
    void onResponse(engine::HttpClient* client, engine::HttpResponse* response);
    bool isFinishedFirstSkip(const picojson::object& app);
    bool isFinishedInterval(const picojson::object& app, long now);
    static bool isDuringTime(const picojson::object& campaign, long now);
    static bool isTargetOS(const picojson::object& campaign);
    bool isInstalledTargetApp(const picojson::object& campaign, const picojson::array& apps) const;

    engine::HttpRequest* request = nullptr;
    std::function<void()> onSuccess;
    std::function<void()> onFailure;
    bool shownThisRun = false;
    std::string ownAppId;
    std::vector<TovrelInfo> infoList;
};
