/*
 * Passes ad requests to the Java side by method name and hands ad result codes back to the game.
 * The init calls also send an id looked up by name in SdkIdsDAO; the start, stop and release calls
 * go without arguments. Results take the opposite way, through cbAd() to the callable kept in
 * _adCB.
 */
#include "Framework/AdNativeBridge.h"

#include "DataModel/DAO/SdkIdsDAO.h"
#include "Framework/NativeExtCall.h"

namespace NativeExt {

std::function<void(int)> AdNativeBridge::_adCB;

namespace {

// "()V" is the JNI signature for no arguments and no result. The name is resolved at run time, so
// a misspelt one still compiles.
void callNoArgs(const char* method) {
    detail::callVoid(method, "()V");
}

} // namespace

void AdNativeBridge::initBanner() {
    detail::callVoid("initBanner", "(Ljava/lang/String;)V",
                     {SdkIdsDAO::getInstance()->getIdByName("BANNER")});
}

void AdNativeBridge::startBanner() {
    callNoArgs("startBanner");
}
void AdNativeBridge::stopBanner() {
    callNoArgs("stopBanner");
}
void AdNativeBridge::releaseBanner() {
    callNoArgs("releaseBanner");
}

void AdNativeBridge::initInterstitial() {
    detail::callVoid("initInterstitial", "(Ljava/lang/String;)V",
                     {SdkIdsDAO::getInstance()->getIdByName("INTERSTITIAL")});
}

void AdNativeBridge::startInterstitial() {
    callNoArgs("startInterstitial");
}
void AdNativeBridge::stopInterstitial() {
    callNoArgs("stopInterstitial");
}
void AdNativeBridge::releaseInterstitial() {
    callNoArgs("releaseInterstitial");
}

void AdNativeBridge::initInterstitialSetting(int n) {
    detail::callVoid("initInterstitialSetting", "(Ljava/lang/String;I)V",
                     {SdkIdsDAO::getInstance()->getIdByName("INTERSTITIAL_SETTING"), n});
}

void AdNativeBridge::startInterstitialSetting() {
    callNoArgs("startInterstitialSetting");
}
void AdNativeBridge::stopInterstitialSetting() {
    callNoArgs("stopInterstitialSetting");
}
void AdNativeBridge::releaseInterstitialSetting() {
    callNoArgs("releaseInterstitialSetting");
}

void AdNativeBridge::setAdCallBack(std::function<void(int)> callback) {
    // No lock guards this assignment, so it belongs before the first code can arrive from another
    // thread.
    _adCB = std::move(callback);
}

// A code that arrives before a callable is installed is dropped.
void AdNativeBridge::cbAd(int code) {
    // Stays installed; the callable only posts engine events, which is safe from any thread.
    if (_adCB) {
        _adCB(code);
    }
}

} // namespace NativeExt
