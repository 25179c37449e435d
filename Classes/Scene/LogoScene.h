#pragma once

#include "Data/kMasterType.h"
#include "Scene/SceneVani.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

// The first screen: the splash while the clock is synced with the server, the cross-promotion list is
// asked for, and the master data is brought up to date one archive at a time, each imported on a worker
// thread. Then the game state is loaded and the first real screen, chosen by the player's stage, follows.
class LogoScene : public SceneVani {
public:
    static constexpr const char* kSplashPicture = "material/splash.png";
    static constexpr const char* kSplashName = "splash";
    static constexpr const char* kLoadingLayout = "csb/lirra/UI/res/loading.csb";
    static constexpr const char* kLoadingName = "downloadLoading";
    static constexpr uint8_t kAllDone = (1u << kMasterTypeCount) - 1;
    static constexpr int kDefaultInterstitialCount = 3;

    // Starts one detached worker; 0 on success, else the error number (as pthread_create answers).
    typedef int (*WorkerStarter)(void* (*run)(void*), void* job);

    static engine::Scene* createScene();
    static LogoScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onMoveScene(long code) override;

    void startDL();
    void requestMasterDownload(kMasterType kind);
    bool checkMasterVersion(kMasterType kind);
    void nextMasterDL();
    void showLoading();
    void initData();
    void showAlert();

    void onCompleteRequestMaster(engine::HttpClient* client, engine::HttpResponse* response);
    void onCompleteRequest(engine::HttpClient* client, engine::HttpResponse* response);
    // Hands the archive to a worker thread and returns at once.
    void onParse(engine::HttpResponse* response, kMasterType kind);
    // Engine thread, after the worker has let go of the import mutex; imported is false when the archive
    // couldn't be opened or its tables couldn't be replaced.
    void onParseEnd(kMasterType kind, bool imported);

    uint8_t getDoneMask() const { return doneMask; }
    bool isDlStarted() const { return dlStarted; }
    bool isLoadingShown() const { return loadingShown; }
    kMasterType getCurrentKind() const { return currentKind; }

    static std::string masterUrl(kMasterType kind);
    // The one mutex of every import and of every follow-up step.
    static std::mutex& importMutex();
    // Tests make the start of the worker thread fail; null restores the default.
    static void setWorkerStarter(WorkerStarter starter);

protected:
    LogoScene() { setSceneType(kSceneTypeLogo); }

private:
    // The download of a kind failed (or its import could not be started).
    void onDownloadFailed(kMasterType kind);
    static bool isDownloaded(engine::HttpResponse* response);
    static void* runImport(void* job);

    uint8_t doneMask = 0;
    bool dlStarted = false;
    bool loadingShown = false;
    engine::Node* downloadLoading = nullptr;
    kMasterType currentKind = kMasterTypeMaster;
    int updateStatus = 0;
};
