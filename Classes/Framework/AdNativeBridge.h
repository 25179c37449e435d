#pragma once

#include <functional>

namespace NativeExt {

// Banner and interstitial ads of the host activity, and the ad result codes that come back.
class AdNativeBridge {
public:
    enum AdCB {
        kMovieReady = 100,
        kMovieStarted = 101,
        kMovieFinished = 102,
        kMovieClosed = 103,
        kMovieFailed = 104,
        kInterstitialLoaded = 200,
    };

    static void initBanner();
    static void startBanner();
    static void stopBanner();
    static void releaseBanner();

    static void initInterstitial();
    static void startInterstitial();
    static void stopInterstitial();
    static void releaseInterstitial();

    static void initInterstitialSetting(int n);
    static void startInterstitialSetting();
    static void stopInterstitialSetting();
    static void releaseInterstitialSetting();

    // Movie ads go through the rewarded-movie plug-in on this platform.
    static void initMovieAd() {}
    static void setMovieAdDelegate() {}
    static void showMovieAd() {}

    // Installed once at launch; it answers every code, on the thread that reports it.
    static void setAdCallBack(std::function<void(int)> callback);
    static void cbAd(int code);

private:
    static std::function<void(int)> _adCB;
};

} // namespace NativeExt
