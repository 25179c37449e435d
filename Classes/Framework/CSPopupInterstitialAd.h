#pragma once

#include "Framework/BasePopup.h"

#include <functional>

enum InterstitialPlace : int {
    kInterstitialPlaceDefault = 0,
    // Shown when the settings screen is entered.
    kInterstitialPlaceSetting = 1,
};

// The frame around the host's native interstitial: the host draws the ad, the frame gives it a backdrop
// and a close button.
class CSPopupInterstitialAd : public BasePopup {
public:
    static CSPopupInterstitialAd* create(InterstitialPlace place);
    ~CSPopupInterstitialAd() override;
    bool init() override;

    virtual std::function<void()> getAfterHideCb() const { return afterHideCb; }
    virtual void setAfterHideCb(std::function<void()> callback) { afterHideCb = std::move(callback); }
    virtual void initUI();
    virtual void setAdVisible(bool visible);
    virtual void onTapClose(engine::Ref* sender, ButtonVani::TouchEventType type);

    void show() override;
    using BasePopup::show;
    void addBtnEvent() override;
    void onExitTransitionDidStart() override;

    InterstitialPlace getPlace() const { return place; }

protected:
    CSPopupInterstitialAd();

    std::function<void()> afterHideCb;
    engine::Node* popupNode = nullptr;
    InterstitialPlace place = kInterstitialPlaceDefault;
};
