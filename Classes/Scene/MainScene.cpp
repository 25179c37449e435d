/*
 * Runs the home screen's loop: items lie in a field, a tap or a heart swipe collects them, and the
 * heart's throw turns them into care points. Collecting only queues: a tag goes into removalQueue
 * and the item into collectedItems. The next update() takes the queued nodes and their records
 * away, while collectedItems waits until the throw ends and awardCarePoints() adds it up. Item
 * records live in mainSceneItemData, where tag -1 marks an item still to be placed. The parts must
 * be built before items are laid out, since placement reads the base node, the character, the
 * heart and the drop area.
 */
#include "Scene/MainScene.h"

#include "Data/GameData.h"
#include "Data/MainSceneItemData.h"
#include "Element/HeaderGauge.h"
#include "Element/Home/PopupRequestPushOn.h"
#include "Element/Main/CharaSD.h"
#include "Element/Main/Heart.h"
#include "Element/Main/Item.h"
#include "Element/Main/MainBG.h"
#include "Element/Main/MainFooter.h"
#include "Element/PopupTutorialTalk.h"
#include "Element/PtGet.h"
#include "Framework/NotificationNativeBridge.h"
#include "Framework/SoundManager.h"
#include "Scene/BaseNode.h"
#include "Utils/KVUtil.h"
#include "Utils/RandomSource.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/TimelineAction.h"

#include <algorithm>
#include <cmath>
#include <new>

// Answers null when either the scene or the screen couldn't be made, so a caller never gets a
// scene without its screen.
engine::Scene* MainScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    MainScene* screen = create();
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

// Uses the non-throwing new, so a failed allocation ends in the same null answer as a failed
// init(). The delete covers both cases, as deleting null does nothing.
MainScene* MainScene::create() {
    MainScene* screen = new (std::nothrow) MainScene();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

MainScene::MainScene() : mainSceneItemData(MainSceneItemData::getInstance()) {
    setSceneType(kSceneTypeMain);
}

bool MainScene::init() {
    return SceneVani::init();
}

void MainScene::onEnter() {
    SceneVani::onEnter();
    // The parts come first because deployItem() returns at once without a base node and reads the
    // heart and the rectangles set up here. This first pass lays out every record; the resume and
    // new-item callbacks below pass true, so that items already on the field don't get a second
    // node.
    initUI();
    deployAllItem(false);
    recoverStatus();
    scheduleUpdate();
    setResumeCallback([this] {
        deployAllItem(true);
        recoverStatus();
    });
    setNewItemCallback([this] { deployAllItem(true); });
}

void MainScene::onExit() {
    SceneVani::onExit();
    // Empties the queue one last time, as items collected since the last update() would otherwise
    // keep their records and be laid out again from them.
    removeUnUsedItem();
}

void MainScene::update(float) {
    removeUnUsedItem();
}

void MainScene::onMoveScene(long) {}

// ---- Parts ----

void MainScene::initUI() {
    if (!getBaseNode()) {
        return;
    }
    // The init methods below use the base node without testing it, so they rely on the check
    // above. Their order matters too: initHeart() hands the character on, while
    // initHeartGetEffect() and initItemField() read its position, so initCharaSD() has to run
    // before these three.
    getBaseNode()->addMask();
    initBG();
    initCharaSD();
    initHeart();
    initHeartGetEffect();
    initHeaderGauge();
    initFooter();
    initItemField();
}

void MainScene::initBG() {
    mainBG = MainBG::create(gameData->getStage().image_BG);
    if (!mainBG) {
        return;
    }
    mainBG->setAnchorPoint(engine::Vec2(0, 1));
    mainBG->setPosition(getBaseNode()->getPosTopLeft());
    getBaseNode()->addChild(mainBG, getZorder(kZOrderBG));
    mainBG->setLoveChanceCount(
        gameData->getPlayerCharaInfo(gameData->getPlayerInfo().charaId).loveChanceCount);
    mainBG->setCanShare(gameData->canShare());
    if (gameData->isTutorialFinished() && !gameData->getPlayerInfo().isNameTutorialFinished) {
        mainBG->showNameTutorialIconArrow();
    }
}

void MainScene::initCharaSD() {
    chara = CharaSD::create(gameData->getCurrentCharaDTO().image_sd);
    if (!chara) {
        return;
    }
    chara->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    chara->setPosition(320, 615);
    getBaseNode()->addChild(chara, getZorder(kZOrderChara));
    chara->resetAnimation();
}

void MainScene::initHeart() {
    heart = Heart::create(getBaseNode()->getContentSize(), chara, {});
    if (!heart) {
        return;
    }
    heart->setAnchorPoint(engine::Vec2(0, 1));
    heart->setPosition(getBaseNode()->getPosTopLeft());
    getBaseNode()->addChild(heart, getZorder(kZOrderHeart));
    // The two callbacks carry the heart's part of the loop: a swipe gathers items along the way,
    // and the end of the throw pays out everything gathered since the last award.
    heart->setSwipeCallback([this](const engine::Rect& box) { collectItemsInSwipe(box); });
    heart->setThrowEndCallback([this](Heart* thrown) { awardCarePoints(thrown); });
}

void MainScene::initHeartGetEffect() {
    heartGetEffect = engine::LayoutLoader::createNode(kHeartGetFile);
    if (!heartGetEffect) {
        return;
    }
    heartGetEffect->setVisible(false);
    getBaseNode()->addChild(heartGetEffect, getZorder(kZOrderHeartGet));
    if (chara) {
        heartGetEffect->setAnchorPoint(chara->getAnchorPoint());
        heartGetEffect->setPosition(chara->getPosition());
    }
}

void MainScene::initHeaderGauge() {
    headerGauge = HeaderGauge::create(gameData->getGuageTyp());
    if (!headerGauge) {
        return;
    }
    headerGauge->setAnchorPoint(engine::Vec2(0, 1));
    headerGauge->setPosition(getBaseNode()->getPosTopLeft());
    getBaseNode()->addChild(headerGauge, getZorder(kZOrderHeaderGauge));
}

void MainScene::initFooter() {
    mainFooter = MainFooter::create();
    if (!mainFooter) {
        return;
    }
    mainFooter->setAnchorPoint(engine::Vec2(0, 0));
    mainFooter->setPosition(getBaseNode()->getRect().getMinX(), getBaseNode()->getRect().getMinY());
    getBaseNode()->addChild(mainFooter, getZorder(kZOrderFooter));
    mainFooter->setLeftQuizCount(gameData->getTalkRemainCount(), gameData->canWatchMovie(), false);
    mainFooter->setCountDown(gameData->getTalkCountRecoverTimeLeft(KVUtil::TimeUtil::getNow()));
}

void MainScene::initItemField() {
    blockedRect = engine::Rect(20, 300, 250, 150);
    // Without a character the field is still laid out around the spot where it would stand. At
    // (320, 615) the rectangle covers x 200 to 440 and y 515 to 865.
    const engine::Vec2 c = chara ? chara->getPosition() : engine::Vec2(320, 615);
    charaRect = engine::Rect(c.x - 120, c.y - 100, 240, 350);
    const engine::Rect r = getBaseNode()->getRect();
    // The last two arguments are a width and a height, not the far corner. With a base rectangle
    // from (0, 0) to (640, 1136), the area starts at (50, 300) and measures 540 by 506, so it ends
    // at x 590 and y 806. Its lower edge is level with the lower edge of the blocked rectangle.
    dropArea = engine::Rect(r.getMinX() + 50, r.getMinY() + blockedRect.getMinY(), r.getMaxX() - 100,
                            r.getMaxY() - 180 - blockedRect.getMaxY());
}

void MainScene::recoverStatus() {
    if (headerGauge) {
        headerGauge->setPercent(gameData->getCarePointGuagePercent());
    }
    if (mainBG) {
        mainBG->setCanShare(gameData->canShare());
    }
}

// ---- Item field ----

void MainScene::deployAllItem(bool onlyNew) {
    for (const MainSceneItemDTO& record : mainSceneItemData->getMainSceneItemList()) {
        if (onlyNew && record.tag != -1) {
            continue;
        }
        ItemEntity entity;
        gameData->getItemEntityById(record.itemId, entity);
        // A record whose item id yields no entity gets no node. The entity starts out fresh in
        // each round, so nothing is carried over from the record before.
        if (entity.itemId > 0) {
            deployItem(entity, engine::Vec2(record.x, record.y), record.ZOrder, record.tag, record.rId);
        }
    }
    mainSceneItemData->removeMainSceneItem(-1);
}

bool MainScene::isQueuedForRemoval(int tag) const {
    return std::find(removalQueue.begin(), removalQueue.end(), tag) != removalQueue.end();
}

// An item waiting in the removal queue counts as gone although its node still exists. It therefore
// can't be swept up a second time and doesn't keep a new item from its spot. A child of another
// type under the tag also gives null, through the cast.
Item* MainScene::findLiveItem(int tag) const {
    if (!getBaseNode() || isQueuedForRemoval(tag)) {
        return nullptr;
    }
    return dynamic_cast<Item*>(getBaseNode()->getChildByTag(tag));
}

// Picks a point in whole steps from the lower left corner of the drop area. With a width of 540
// and rx 0.5, floor gives 270 and 270 % 541 leaves it, so x is minX + 270. The + 1 in the divisor
// lets the far edge come out as well: 540 % 541 stays 540, where % 540 would wrap it to 0.
engine::Vec2 MainScene::drawCandidate() const {
    const float minX = dropArea.getMinX();
    const float maxX = dropArea.getMaxX();
    const float minY = dropArea.getMinY();
    const float maxY = dropArea.getMaxY();
    const float rx = RandomSource::lrand48Float();
    const float x = minX + static_cast<float>(static_cast<int>(std::floor(rx * (maxX - minX))) %
                                              static_cast<int>(maxX - minX + 1));
    const float ry = RandomSource::lrand48Float();
    const float y = minY + static_cast<float>(static_cast<int>(std::floor(ry * (maxY - minY))) %
                                              static_cast<int>(maxY - minY + 1));
    return engine::Vec2(x, y);
}

// A record with a tag keeps its stored position, layer and tag and only gets its node back. For
// tag -1 the position and z passed in are ignored: the method searches for a spot, derives the
// layer from it, takes an unused tag and registers a new record before it makes the node.
void MainScene::deployItem(const ItemEntity& entity, const engine::Vec2& position, int z, int tag, int rId) {
    if (!getBaseNode()) {
        return;
    }
    engine::Vec2 place = position;
    if (tag == -1) {
        retryCount = kPlacementRetries;
        const engine::Rect heartBox = heart ? heart->getWrapNode()->getBoundingBox() : engine::Rect();
        // The character's centre always fails the first test: the first real candidate is a random one.
        engine::Vec2 candidate(charaRect.getMidX(), charaRect.getMidY());
        for (;;) {
            // A hit on the character, the blocked rectangle or the heart draws again without using
            // up a retry; only crowding by other items counts against retryCount.
            if (charaRect.containsPoint(candidate) || blockedRect.containsPoint(candidate) ||
                (heart && heartBox.containsPoint(candidate))) {
                candidate = drawCandidate();
                continue;
            }
            // n runs 5, 4, 3, 2, 1 for the candidates that are tested against other items. With n
            // at 0 the next one is taken without that test, so a full field still receives its
            // item, if need be close to another.
            const int n = retryCount--;
            // After five rejections the next candidate clear of the rectangles is taken as it is.
            if (n - 1 < 0) {
                break;
            }
            bool crowded = false;
            for (const MainSceneItemDTO& record : mainSceneItemData->getMainSceneItemList()) {
                const Item* other = findLiveItem(record.tag);
                if (!other) {
                    continue;
                }
                const engine::Vec2 at = other->getPosition();
                // The square is centred on the other item and reaches 100 to each side. An item at
                // (300, 700) turns down candidates with x from 200 to 400 and y from 600 to 800.
                if (engine::Rect(at.x - kItemSpacing / 2, at.y - kItemSpacing / 2, kItemSpacing, kItemSpacing)
                        .containsPoint(candidate)) {
                    crowded = true;
                    break;
                }
            }
            if (!crowded) {
                break;
            }
            candidate = drawCandidate();
        }
        place = candidate;
        // The layer grows with the height of the spot: with the drop area starting at y 300, an
        // item at 300 gets 2 and one at 500 gets 202. The lowest value, 2, is just above the
        // background's layer 1.
        z = static_cast<int>(place.y + 2 - dropArea.getMinY());
        tag = getUnUseItemTag();
        MainSceneItemDTO record;
        record.tag = tag;
        record.type = static_cast<MainSceneItemData::kType>(entity.type);
        record.rId = rId;
        record.itemId = entity.itemId;
        record.x = place.x;
        record.y = place.y;
        record.ZOrder = z;
        // The record has to be in the list before another tag is asked for, because
        // getUnUseItemTag() knows a tag as taken only by its record.
        mainSceneItemData->addMainSceneItem(record);
    }
    Item* item = Item::create(entity, place, dropArea, getBaseNode(), chara, rId);
    if (!item) {
        ENGINE_LOG_FAILURE();
        return;
    }
    item->setTag(tag);
    getBaseNode()->addChild(item, z, tag);
    item->setTapCallback([this](Item* tapped) { collectTappedItem(tapped); });
}

int MainScene::getUnUseItemTag() {
    // Gives the lowest free tag, so gaps are filled first: with 1000 and 1002 taken, the answer is
    // 1001.
    for (int tag = kItemTagFirst; tag <= kItemTagLast; ++tag) {
        if (!mainSceneItemData->hasMainSceneItem(tag)) {
            return tag;
        }
    }
    engine::Log::assertLine(__FILE__, "getUnUseItemTag", 960);
    return kItemTagLast + 1;
}

void MainScene::feverItemTimer(float) {
    if (!gameData->canAddMainSceneItem()) {
        return;
    }
    ItemEntity entity;
    gameData->getNextItemEntity(gameData->getAvailableItemEntityList(false), entity);
    if (entity.itemId > 0) {
        // Position and layer are mere fillers here, since tag -1 makes deployItem() work out both.
        deployItem(entity, engine::Vec2(0, 0), 0, -1, 0);
    }
}

void MainScene::collectTappedItem(Item* item) {
    if (!heart) {
        return;
    }
    // Once the tutorial is finished, a tap is ignored while the heart is active. Before that, the
    // tap goes through even then.
    if (gameData->isTutorialFinished() && heart->isActive()) {
        return;
    }
    // The item is only hidden here, because its node is still needed for the position and entity
    // read below and is the one whose callback is running. The node itself goes with the next
    // removeUnUsedItem().
    item->setVisible(false);
    heart->startAnimation(item->getPosition());
    removeNormalItem(item->getItemEntity(), item->getTag());
    if (afterTapHook) {
        // The hook is moved out and the member emptied before the call. A hook that sets its
        // successor through setAfterTapHook() thus keeps it, where clearing afterwards would wipe
        // it out.
        const std::function<void()> hook = std::move(afterTapHook);
        afterTapHook = nullptr;
        hook();
    }
}

void MainScene::collectItemsInSwipe(const engine::Rect& box) {
    // Takes at most one item per call, the first in list order whose position lies in the box.
    // Others in the same box are left for later swipe calls. The heart needs no null check, as
    // this runs from its own callback.
    for (const MainSceneItemDTO& record : mainSceneItemData->getMainSceneItemList()) {
        Item* item = findLiveItem(record.tag);
        if (!item || !box.containsPoint(item->getPosition())) {
            continue;
        }
        removeNormalItem(item->getItemEntity(), item->getTag());
        heart->scaleUp();
        return;
    }
}

void MainScene::removeNormalItem(const ItemEntity& entity, int tag) {
    removalQueue.push_back(tag);
    // The fever state is stored with the item at the moment of collecting. The points are worked
    // out only when the throw ends, and fever may have started or stopped by then.
    collectedItems.emplace_back(entity, gameData->feverRunning);
    soundManager->playEnemySE("se_item");
}

void MainScene::removeUnUsedItem() {
    BaseNode* base = getBaseNode();
    for (int tag : removalQueue) {
        // A tag that was queued twice does no harm to the list: the second time there is no child
        // left under it and it is passed over. Node and record go together, so the tag becomes
        // free for a new item only once its old node is gone.
        if (base && base->getChildByTag(tag)) {
            base->removeChildByTag(tag, true);
            mainSceneItemData->removeMainSceneItem(tag);
        }
    }
    removalQueue.clear();
}

void MainScene::awardCarePoints(Heart*) {
    int64_t points = 0;
    for (const auto& [entity, duringFever] : collectedItems) {
        gameData->saveRemovedItemHistory(entity.itemId);
        points += gameData->getItemCarePoint(entity, duringFever);
    }
    // The number is taken before the list is cleared, because the interstitial count in the
    // callback below needs it after the animation. Clearing here lets the next throw start from
    // zero.
    const int count = static_cast<int>(collectedItems.size());
    collectedItems.clear();

    // The points are added first in the condition, so they count even when there is no character
    // to show the word.
    if (gameData->addCarePoint(points) && chara) {
        chara->showCareWord();
    }

    showHeartGetEffectAnimation([this, count] {
        // No interstitial when the stage story comes next.
        if (gameData->increaseInterstitialItemCount(count) && !gameData->canNextStage()) {
            showInterstitialAd(kInterstitialPlaceDefault, false);
        }
    });

    if (PtGet* effect = PtGet::create()) {
        effect->setAnchorPoint(engine::Vec2(0, 1));
        effect->setPosition(320, 970);
        getBaseNode()->addChild(effect, getZorder(kZOrderPtGet));
        effect->show(points, nullptr);
    }
    if (headerGauge) {
        headerGauge->setPercent(gameData->getCarePointGuagePercent());
    }
    if (afterAwardHook) {
        afterAwardHook();
    }
}

void MainScene::showHeartGetEffectAnimation(std::function<void()> onEnd) {
    // Without the effect node the heart is still reset and onEnd still called, at once, so the
    // play loop goes on with no animation.
    if (!heartGetEffect) {
        if (heart) {
            heart->reset();
        }
        if (onEnd) {
            onEnd();
        }
        return;
    }
    // First the effect is held on the start frame of "action" and made visible; the one-shot timer
    // then plays it with a second timeline. The heart stays as it is until that timer fires.
    if (engine::TimelineAction* held = engine::LayoutLoader::createTimeline(kHeartGetFile)) {
        heartGetEffect->runAction(held);
        held->gotoFrameAndPause(held->getAnimationInfo("action").start);
    }
    heartGetEffect->setVisible(true);
    scheduleOnce(
        [this, onEnd](float) {
            engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kHeartGetFile);
            if (timeline) {
                heartGetEffect->runAction(timeline);
            }
            // The particle count follows the heart's scale, read before the reset below: scale 1
            // gives factor 1, scale 1.5 gives 1.7 and scale 2 gives 2.4. Without a heart the
            // factor is 1.
            const float f = (heart ? heart->getWrapNode()->getScale() : 1.0f) * 1.4f - 0.4f;
            for (const char* file : {"particles/hart_get.plist", "particles/hart_get2.plist"}) {
                if (engine::ParticleSystem* particles = engine::ParticleSystem::create(file)) {
                    particles->setTotalParticles(
                        static_cast<int>(static_cast<float>(particles->getTotalParticles()) * f));
                    particles->setPosition(heartGetEffect->getPosition());
                    particles->setAutoRemoveOnFinish(true);
                    getBaseNode()->addChild(particles, getZorder(kZOrderHeartGet));
                }
            }
            if (heart) {
                heart->reset();
            }
            if (!timeline) {
                return;
            }
            timeline->play("action", false);
            timeline->setLastFrameCallFunc([this, onEnd] {
                heartGetEffect->setVisible(false);
                if (onEnd) {
                    onEnd();
                }
            });
        },
        0, kScheduleDelayAnimation);
}

void MainScene::showPopupRequestPushOn() {
    BaseNode* base = getBaseNode();
    PopupRequestPushOn* request = PopupRequestPushOn::create();
    PopupTutorialTalk* talk = PopupTutorialTalk::create();
    if (!base || !request || !talk) {
        ENGINE_LOG_FAILURE();
        return;
    }
    base->addChild(request, getZorder(kZOrderPushRequest), "PopupRequestPushOn");
    request->show();
    base->addChild(talk, getZorder(kZOrderPopup), "popupTutorialTalk");
    // The picture leaves together with the talk: its "out" starts when the talk starts closing.
    talk->setOnCloseStart([this, request] {
        request->hide([this] { removeTutorialTalkPopupNextFrame("PopupRequestPushOn"); });
    });
    talk->show(PopupTutorialTalk::kMsgPushPermission, [this] {
        removeTutorialTalkPopupNextFrame("popupTutorialTalk");
        if (NativeExt::NotificationNativeBridge::canRecieveEnabledNotification()) {
            // The answer may arrive after this screen has gone, so the callback captures nothing
            // from it and fetches GameData anew. It unregisters itself first, which makes it good
            // for one answer. It is set before the prompt is shown, so that the answer finds it in
            // place.
            NativeExt::NotificationNativeBridge::setEnabledRemoteNotificationCB([](bool allowed) {
                NativeExt::NotificationNativeBridge::setEnabledRemoteNotificationCB(nullptr);
                GameData* gameData = GameData::getInstance();
                PlayerSettingEntity settings = gameData->getPlayerSettingInfo();
                settings.notice = allowed;
                gameData->setPlayerSettingInfo(settings);
                NativeExt::NotificationNativeBridge::setSubscription(allowed);
            });
        }
        NativeExt::NotificationNativeBridge::initNotification();
        NativeExt::NotificationNativeBridge::showPushPermissionAlert();
        // Marks the prompt as done right after it was requested, without waiting for the player's
        // answer.
        GameData::getInstance()->setNotificationInitialized(true);
    });
}

void MainScene::removeTutorialTalkPopupNextFrame(const std::string& childName) {
    // Called from the popups' own callbacks, so the removal waits for a timer instead of
    // destroying a popup while it is still running its code.
    popupsToRemove.push_back(childName);
    scheduleOnce(
        [this](float) {
            // The names are taken out before any child is removed, so a name added during the
            // removals goes into the emptied list and isn't lost.
            const std::vector<std::string> names = std::move(popupsToRemove);
            popupsToRemove.clear();
            if (BaseNode* base = getBaseNode()) {
                for (const std::string& name : names) {
                    base->removeChildByName(name);
                }
            }
        },
        0, "REMOVE_TUTORIAL_TALK_POPUP");
}
