#pragma once

#include "Framework/AdNativeBridge.h"
#include "engine/Application.h"
#include "engine/RewardedMovieDelegate.h"

#include <string>
#include <vector>

namespace engine {
struct HostEnv;
}

// The entry of the library: the application the engine drives through launch, background and foreground,
// and the rewarded-movie SDK's delegate. It holds no data of its own.
class AppDelegate : public engine::Application, public engine::RewardedMovieDelegate {
public:
    static constexpr const char* kEventComeToForegroundPre = "EVENT_COME_TO_FOREGROUND_MAIN_PRE";
    static constexpr const char* kEventComeToForeground = "EVENT_COME_TO_FOREGROUND_MAIN";
    static constexpr const char* kOfflineTitle = "注意";
    static constexpr const char* kOfflineText =
        "通信に失敗しました。\n一部の機能が制限されます。\n制限を解除"
        "するには、\n通信環境の良い状態で\nアプリを再起動してください。";
    static constexpr int kNotificationTalkRecover = 1;
    static constexpr int kNotificationComeBack = 2;
    static constexpr int kServerTimeTimeout = 5;

    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Rewarded-movie SDK callbacks, on the SDK's thread; each becomes an ad code.
    void onMoviePrepared(const std::string& zoneId) override;
    void onMovieStarted(const std::string& zoneId, const std::string& creativeId) override;
    void onMovieWatched(const std::string& zoneId) override;
    void onMovieFailed(const std::string& zoneId) override;
    void onMovieClosed(const std::string& zoneId) override;

    void initSqlite();
    void setAdCB();
    // Engine thread: the ad code's event goes to the listeners at once.
    void dispatchAdEvent(NativeExt::AdNativeBridge::AdCB code);

    // The 30 asset folders, in lookup order.
    static std::vector<std::string> resourceSearchPaths();
    // The custom event of an ad code; empty for an unknown code.
    static const char* adEventName(int code);
};

// The native start hook: the host calls it once when it loads the library. It writes one trace line and
// creates the application delegate, which lives as long as the process.
extern "C" void lirra_android_app_init(engine::HostEnv* env);
