/*
 * Wraps a host-drawn interstitial in a popup that stays hidden until show() is called. The ad is
 * started from the end of the opening animation, and a tap on the close button stops it before the
 * popup hides and afterHideCb runs. The place given to create() decides which start and stop pair
 * of the bridge is used throughout.
 */
#include "Framework/CSPopupInterstitialAd.h"

#include "Framework/AdNativeBridge.h"

#include <new>

CSPopupInterstitialAd::CSPopupInterstitialAd() {
    csbFile = "popup_ad_interstitial.csb";
}

CSPopupInterstitialAd::~CSPopupInterstitialAd() = default;

CSPopupInterstitialAd* CSPopupInterstitialAd::create(InterstitialPlace place) {
    auto* popup = new (std::nothrow) CSPopupInterstitialAd();
    if (!popup) {
        return nullptr;
    }
    popup->place = place;
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool CSPopupInterstitialAd::init() {
    if (!BasePopup::init()) {
        return false;
    }
    // initUI() and addBtnEvent() use csbNode without a check, so they may only run once the base
    // init has succeeded.
    initUI();
    addBtnEvent();
    return true;
}

void CSPopupInterstitialAd::initUI() {
    popupNode = csbNode->getChildByName("popup");
    // The host draws the ad itself over this area.
    if (engine::Node* area = csbNode->getChildByPath("popup/group/ad_area")) {
        area->setVisible(false);
    }
    setVisible(false);
}

void CSPopupInterstitialAd::addBtnEvent() {
    initBtn();
    addBtnDefaultInfo(0, csbNode, "//btn_01", true);
    registerBtnFuncEnded(
        0, [this](engine::Ref* sender, ButtonVani::TouchEventType type) { onTapClose(sender, type); });
}

void CSPopupInterstitialAd::show() {
    setVisible(true);
    // The ad waits for the end of the animation; started earlier, the host would draw it over a
    // frame that is still moving.
    playAnimation(inAnimation, false, [this] { setAdVisible(true); });
}

void CSPopupInterstitialAd::setAdVisible(bool visible) {
    switch (place) {
    case kInterstitialPlaceDefault:
        visible ? NativeExt::AdNativeBridge::startInterstitial()
                : NativeExt::AdNativeBridge::stopInterstitial();
        break;
    case kInterstitialPlaceSetting:
        visible ? NativeExt::AdNativeBridge::startInterstitialSetting()
                : NativeExt::AdNativeBridge::stopInterstitialSetting();
        break;
    default:
        break;
    }
}

void CSPopupInterstitialAd::onTapClose(engine::Ref*, ButtonVani::TouchEventType) {
    setAdVisible(false);
    hide([this] {
        if (afterHideCb) {
            // The local copy keeps the callable alive if it replaces afterHideCb or destroys the
            // popup while it runs.
            const std::function<void()> after = afterHideCb;
            after();
        }
    });
}

void CSPopupInterstitialAd::onExitTransitionDidStart() {
    BasePopup::onExitTransitionDidStart();
    // Covers a popup that leaves the scene without a tap; after a tap the host may get the stop a
    // second time.
    setAdVisible(false);
}
