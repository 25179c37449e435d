#pragma once

#include "DataModel/DAO/ItemEntity.h"
#include "Scene/SceneVani.h"
#include "engine/Rect.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CharaSD;
class HeaderGauge;
class Heart;
class Item;
class MainBG;
class MainFever;
class MainFooter;
class MainSceneItemData;
class PtGet;

// The home screen. So far: its parts (background, home character, heart, heart-get effect, header gauge,
// footer) and the item field's play loop: items are laid out in the drop area, collected by a tap or
// swept up with the heart, and turned into care points when the heart reaches the character.
class MainScene : public SceneVani {
public:
    // Layers of the base node; items lie between the character and the header, below 1237.
    enum kZOrder : int {
        kZOrderBG = 1,
        kZOrderChara = 3,
        kZOrderPtGet = 4,
        kZOrderHeartGet = 5,
        kZOrderHeaderGauge = 7,
        kZOrderFooter = 11,
        kZOrderHeart = 12,
        kZOrderFever = 13,
        kZOrderInfeed = 14,
        kZOrderPopup = 15,
        kZOrderPushRequest = 16,
        kZOrderTutorialArrow = 17,
    };

    static constexpr int kItemTagFirst = 1000;
    static constexpr int kItemTagLast = 1099;
    static constexpr int kPlacementRetries = 5;
    static constexpr float kItemSpacing = 200;
    static constexpr const char* kHeartGetFile = "csb/lirra/chara_sd/res/hart_get.csb";
    static constexpr const char* kScheduleDelayAnimation = "SCHEDULE_ONCE_DELAY_ANIMATION";
    static constexpr const char* kFeverItemTimerKey = "MAIN_SCENE_FEVER_ITEM";

    static engine::Scene* createScene();
    static MainScene* create();
    static int getZorder(kZOrder k) { return k <= 2 ? static_cast<int>(k) : static_cast<int>(k) + 1236; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onMoveScene(long code) override;

    virtual void feverItemTimer(float dt);
    // A tag of -1 is a new item: it gets a free spot, a tag and a record.
    virtual void deployItem(const ItemEntity& entity, const engine::Vec2& position, int z, int tag, int rId);
    virtual Heart* getHeart() const { return heart; }
    virtual void setHeart(Heart* node) { heart = node; }
    virtual engine::Node* getHeartGetEffect() const { return heartGetEffect; }
    virtual void setHeartGetEffect(engine::Node* node) { heartGetEffect = node; }
    virtual HeaderGauge* getHeaderGauge() const { return headerGauge; }
    virtual void setHeaderGauge(HeaderGauge* node) { headerGauge = node; }
    virtual PtGet* getPtGet() const { return ptGet; }
    virtual void setPtGet(PtGet* node) { ptGet = node; }
    virtual MainBG* getMainBG() const { return mainBG; }
    virtual void setMainBG(MainBG* node) { mainBG = node; }
    virtual MainFooter* getMainFooter() const { return mainFooter; }
    virtual void setMainFooter(MainFooter* node) { mainFooter = node; }
    virtual MainFever* getMainFever() const { return mainFever; }
    virtual void setMainFever(MainFever* node) { mainFever = node; }
    virtual CharaSD* getChara() const { return chara; }
    virtual void setChara(CharaSD* node) { chara = node; }

    void initUI();
    void initBG();
    void initCharaSD();
    void initHeart();
    void initHeartGetEffect();
    void initHeaderGauge();
    void initFooter();
    // The blocked rectangle, the character's and the drop area; after the character exists.
    void initItemField();
    void recoverStatus();

    // Every record gets its node (onlyNew false), or only the due records of tag -1; due records are then
    // dropped from the list (placed ones were registered again under their tag).
    void deployAllItem(bool onlyNew);
    // 1100, with the failure line, when every tag is taken.
    int getUnUseItemTag();
    void removeNormalItem(const ItemEntity& entity, int tag);
    void removeUnUsedItem();
    void showHeartGetEffectAnimation(std::function<void()> onEnd);

    // The heart's and items' callbacks.
    void collectTappedItem(Item* item);
    void collectItemsInSwipe(const engine::Rect& box);
    void awardCarePoints(Heart* thrown);

    // Set by the tutorial: called at the end of every award, and once after the next item tap.
    void setAfterAwardHook(std::function<void()> hook) { afterAwardHook = std::move(hook); }
    void setAfterTapHook(std::function<void()> hook) { afterTapHook = std::move(hook); }

    const engine::Rect& getBlockedRect() const { return blockedRect; }
    const engine::Rect& getCharaRect() const { return charaRect; }
    const engine::Rect& getDropArea() const { return dropArea; }
    const std::vector<int>& getRemovalQueue() const { return removalQueue; }
    const std::vector<std::pair<ItemEntity, bool>>& getCollectedItems() const { return collectedItems; }

    // The push-request picture under the tutorial talk of group 10; the permission prompt follows the talk.
    void showPopupRequestPushOn();

protected:
    MainScene();
    bool init() override;

    bool isQueuedForRemoval(int tag) const;
    // The base node's item node of the tag, unless it goes on the next frame.
    Item* findLiveItem(int tag) const;
    engine::Vec2 drawCandidate() const;

    MainSceneItemData* mainSceneItemData = nullptr;
    Heart* heart = nullptr;
    engine::Node* heartGetEffect = nullptr;
    HeaderGauge* headerGauge = nullptr;
    PtGet* ptGet = nullptr;
    MainBG* mainBG = nullptr;
    MainFooter* mainFooter = nullptr;
    MainFever* mainFever = nullptr;
    CharaSD* chara = nullptr;

    engine::Rect blockedRect;
    engine::Rect charaRect;
    engine::Rect dropArea;
    std::vector<int> removalQueue;
    std::vector<std::pair<ItemEntity, bool>> collectedItems;
    int retryCount = kPlacementRetries;
    std::function<void()> afterAwardHook;
    std::function<void()> afterTapHook;

private:
    // Both removals of the push request share one one-shot key: what is due is collected here, so a
    // second removal scheduled in the same frame is not lost with its dropped timer.
    void removeTutorialTalkPopupNextFrame(const std::string& childName);

    std::vector<std::string> popupsToRemove;
};
