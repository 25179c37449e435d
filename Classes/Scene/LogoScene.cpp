/*
 * Shows the splash and brings the master data up to date before the game starts. onEnter() asks
 * for the server time, then startDL() fetches the master list; each archive is imported on a
 * worker thread, and onParseEnd() continues on the engine thread with the next outdated kind.
 * Downloads run one after another, with doneMask marking the kinds already handled. When none is
 * left, initData() prepares the game data and ads, and onMoveScene() picks the first screen from
 * the player's stage. The import mutex guards the tables, and retain/release pairs keep the scene
 * alive across the asynchronous steps.
 */
#include "Scene/LogoScene.h"

#include "AppDelegate.h"
#include "Data/GameData.h"
#include "Data/MasterImport.h"
#include "Data/WordData.h"
#include "Framework/AdNativeBridge.h"
#include "Framework/ApiCenter.h"
#include "Framework/ArchiveContainer.h"
#include "Framework/CommonNativeBridge.h"
#include "Framework/SoundManager.h"
#include "Framework/TovrelManager.h"
#include "Scene/BaseNode.h"
#include "Scene/CharaSelectScene.h"
#include "Scene/MainScene.h"
#include "Scene/PrologueScene.h"
#include "Scene/StoryScene.h"
#include "Scene/TutorialMainScene.h"
#include "Service/ChatService.h"
#include "Utils/BuildSettings.h"
#include "Utils/KVServerTimeUtil.h"
#include "Utils/KVUtil.h"
#include "engine/Director.h"
#include "engine/HttpResponse.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Sprite.h"
#include "engine/TaskQueue.h"
#include "engine/TimelineAction.h"
#include "engine/TransitionFade.h"

#include <new>
#include <pthread.h>

namespace {

const char* const kTag = "LogoScene";

const char* const kPreloadedEffects[] = {
    "common_camera", "se_01_tap", "se_btn_re", "se_bad",       "se_good",      "se_great",
    "se_item",       "se_stroke", "correct1",  "incorrect1",   "clock-hand2",  "question",
    "se_on",         "se_off",    "se_change", "glass-crack1", "glass-break1", "se_heart_1",
    "se_heart_2",    "se_max_1",  "se_max_2",  "se_max_3",     "se_fever_tap", "chat",
};

// Never null, so the result can go straight into a %s of the log.
const char* nameOf(kMasterType kind) {
    const char* name = masterTypeName(kind);
    return name ? name : "?";
}

// Gives 0 when the thread runs, else the pthread error code. The thread is detached because nobody
// joins it; its resources are freed when it ends.
int startDetached(void* (*run)(void*), void* job) {
    pthread_attr_t attr;
    if (int err = pthread_attr_init(&attr)) {
        return err;
    }
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int err = pthread_create(&thread, &attr, run, job);
    pthread_attr_destroy(&attr);
    return err;
}

// Every import starts through this pointer, so setWorkerStarter() can put another way of running
// the job in its place; null brings back startDetached.
LogoScene::WorkerStarter gWorkerStarter = startDetached;

// What the worker owns: its own copy of the archive, and the scene, whose reference is taken and given
// back on the engine thread.
struct ImportJob {
    LogoScene* scene;
    kMasterType kind;
    std::string body;
};

} // namespace

engine::Scene* LogoScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    LogoScene* screen = create();
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

LogoScene* LogoScene::create() {
    LogoScene* screen = new (std::nothrow) LogoScene();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// A function-local static, so it is made on first use and shared by all instances of the scene.
std::mutex& LogoScene::importMutex() {
    static std::mutex mutex;
    return mutex;
}

void LogoScene::setWorkerStarter(WorkerStarter starter) {
    gWorkerStarter = starter ? starter : startDetached;
}

std::string LogoScene::masterUrl(kMasterType kind) {
    const char* name = masterTypeName(kind);
    if (!name) {
        return "";
    }
    return "http://" + BuildSettings::getInstance()->getString(BuildSettings::kContentHost) + "/prd/" + name +
           ".json.encrypted.zip";
}

bool LogoScene::init() {
    if (!SceneVani::init()) {
        return false;
    }
    // Loaded while the splash is still to come, so the first taps in the game don't wait for a
    // sound file.
    for (const char* effect : kPreloadedEffects) {
        soundManager->preloadEffect(effect);
    }
    return true;
}

void LogoScene::onEnter() {
    SceneVani::onEnter();
    baseNode->addMask();
    if (engine::Sprite* splash = engine::Sprite::create(kSplashPicture)) {
        splash->setName(kSplashName);
        splash->setAnchorPoint(engine::Vec2(0, 0));
        splash->setPosition(0, 0);
        baseNode->addChild(splash);
    }

    // Every outcome leads to startDL(): offline after a message, online after the popup
    // information, or at once when there is no TovrelManager. Being offline only sets the flag
    // here; what happens without data is decided when the download fails.
    KVServerTimeUtil::getInstance()->getDiffFromServerTime(
        [this](bool ok, long offset) {
            gameData->offlineMode = !ok;
            KVUtil::TimeUtil::_diffTimeFromServer = offset;
            if (!ok) {
                engine::MessageBox::show(AppDelegate::kOfflineTitle, AppDelegate::kOfflineText);
                startDL();
                return;
            }
            TovrelManager* tovrel = TovrelManager::getInstance();
            if (!tovrel) {
                startDL();
                return;
            }
            // Matched by the release() in proceed, which is passed for both outcomes. The pair
            // balances only if exactly one of the two is called, and once.
            retain();
            auto proceed = [this] {
                startDL();
                release();
            };
            tovrel->getPopupInfo(BuildSettings::getInstance()->getString(BuildSettings::kTovrelAppId),
                                 proceed, proceed);
        },
        AppDelegate::kServerTimeTimeout);
    // A trip to the background abandons the clock request; the return's answer starts the chain instead.
    setResumeCallback([this] { startDL(); });
}

void LogoScene::onExit() {
    SceneVani::onExit();
}

void LogoScene::startDL() {
    // Several paths can get here, such as the clock answer and the return from the background. The
    // flag is never cleared, so the first one starts the chain and later ones do nothing.
    if (dlStarted) {
        return;
    }
    dlStarted = true;
    requestMasterDownload(kMasterTypeMaster);
}

// Kinds without a name are refused before a URL is built. The kind is kept in currentKind too,
// since onCompleteRequest() gets only the response.
void LogoScene::requestMasterDownload(kMasterType kind) {
    if (!masterTypeName(kind)) {
        ENGINE_LOG_FAILURE();
        return;
    }
    currentKind = kind;
    engine::Log::print(engine::LogPriority::Info, kTag, "download %s", nameOf(kind));
    // Keeps the scene alive until the answer comes; the callback gives the reference back as its
    // last step, after the handlers have used the scene.
    retain();
    ApiCenter::getInstance()->getData(
        masterUrl(kind),
        [this, kind](engine::HttpClient* client, engine::HttpResponse* response) {
            if (kind == kMasterTypeMaster) {
                onCompleteRequestMaster(client, response);
            } else {
                onCompleteRequest(client, response);
            }
            release();
        },
        true, 0);
}

// The order matters: the null check comes first, and a finished request still needs status 200 and
// a body that isn't empty before it counts.
bool LogoScene::isDownloaded(engine::HttpResponse* response) {
    return response && response->isSucceed() && response->getResponseCode() == 200 &&
           !response->getResponseData().empty();
}

void LogoScene::onCompleteRequestMaster(engine::HttpClient*, engine::HttpResponse* response) {
    if (!isDownloaded(response)) {
        engine::Log::print(engine::LogPriority::Warn, kTag, "master download failed (status %ld)",
                           response ? response->getResponseCode() : 0L);
        onDownloadFailed(kMasterTypeMaster);
        return;
    }
    // Marked before the import, so an archive that fails to import isn't asked for again in this
    // run. A kind with the value 3 owns the bit 1u << 3, which is 8.
    doneMask |= 1u << kMasterTypeMaster;
    onParse(response, kMasterTypeMaster);
}

void LogoScene::onCompleteRequest(engine::HttpClient*, engine::HttpResponse* response) {
    // Still the kind of this answer, because the next request is made only from onParseEnd(),
    // after this archive has been dealt with.
    const kMasterType kind = currentKind;
    doneMask |= 1u << kind;
    if (!isDownloaded(response)) {
        engine::Log::print(engine::LogPriority::Warn, kTag, "%s download failed (status %ld)", nameOf(kind),
                           response ? response->getResponseCode() : 0L);
        onDownloadFailed(kind);
        return;
    }
    onParse(response, kind);
}

// On a first game there is nothing to fall back on, so the chain stops at the message. Otherwise
// it goes straight to initData(). The base data is loaded here only for the master kind, since for
// later kinds onParseEnd() has already done it.
void LogoScene::onDownloadFailed(kMasterType kind) {
    if (gameData->isFirstGame()) {
        NativeExt::CommonNativeBridge::showMsgBox(
            WordData::getInstance()->getWord(WordData::kWordHttpError).c_str(), nullptr);
        return;
    }
    // A later start plays on with the master data it already has.
    doneMask = kAllDone;
    if (kind == kMasterTypeMaster) {
        gameData->loadBaseDB();
    }
    initData();
}

// Copies the body into the job because the response may not outlive this callback, while the
// worker runs on.
void LogoScene::onParse(engine::HttpResponse* response, kMasterType kind) {
    ImportJob* job = new (std::nothrow) ImportJob{this, kind, response->getResponseData()};
    if (!job) {
        onDownloadFailed(kind);
        return;
    }
    retain();
    // On success the worker owns the job and the reference. On an error code it never ran, so both
    // are taken back here before the failure is handled.
    if (int err = gWorkerStarter(runImport, job)) {
        engine::Log::print(engine::LogPriority::Error, kTag, "import worker can't start (%d)", err);
        delete job;
        release();
        onDownloadFailed(kind);
    }
}

void* LogoScene::runImport(void* arg) {
    ImportJob* job = static_cast<ImportJob*>(arg);
    bool imported = false;
    {
        // Covers both unpacking and import, so the engine thread can't read the tables in
        // onParseEnd() while they are being written.
        std::lock_guard<std::mutex> lock(importMutex());
        std::string json;
        imported = ArchiveContainer::readFirstEntry(job->body, json) &&
                   MasterImport::importJson(job->kind, json.data(), static_cast<int>(json.size()));
        // Swapping with an empty string gives the archive's memory back; clear() could keep the
        // buffer.
        std::string().swap(job->body);
    }
    // Copied out because the job is deleted before the posted task runs. The worker only passes
    // the scene pointer on and calls nothing on it.
    LogoScene* scene = job->scene;
    const kMasterType kind = job->kind;
    delete job;
    engine::TaskQueue::getInstance()->post([scene, kind, imported] {
        scene->onParseEnd(kind, imported);
        scene->release();
    });
    return nullptr;
}

void LogoScene::onParseEnd(kMasterType kind, bool imported) {
    // Held for the whole follow-up; nothing below locks it again.
    std::lock_guard<std::mutex> lock(importMutex());
    if (!imported) {
        engine::Log::print(engine::LogPriority::Warn, kTag, "%s kept its tables: the archive didn't import",
                           nameOf(kind));
    }
    if (kind == kMasterTypeMaster) {
        gameData->loadBaseDB();
        gameData->loadSubMaster();
        // A forced update ends the chain: the message stays and initData() is never reached, so
        // the game doesn't start.
        if (gameData->getBase().enforceUpdate) {
            NativeExt::CommonNativeBridge::showMsgBox(
                WordData::getInstance()->getWord(WordData::kWordEnforceUpdate).c_str(), nullptr);
            return;
        }
    } else if (imported) {
        // The version is recorded only after a successful import, so a failed one isn't taken for
        // the new data.
        gameData->updateUserMasterVer(kind);
    }
    nextMasterDL();
}

// True means a request is under way and the caller has to stop. The base data must be loaded by
// now, as its d_masterRead flag forces a download even when checkMaster() finds none needed.
bool LogoScene::checkMasterVersion(kMasterType kind) {
    if (doneMask & (1u << kind)) {
        return false;
    }
    if (gameData->getBase().d_masterRead || gameData->checkMaster(kind)) {
        requestMasterDownload(kind);
        return true;
    }
    return false;
}

void LogoScene::nextMasterDL() {
    // Starts from the first kind each time; the done bits skip what was handled. It returns after
    // one request, and that request's onParseEnd() comes back here for the next.
    for (int kind = kMasterTypeSetting; kind < kMasterTypeCount; ++kind) {
        if (checkMasterVersion(static_cast<kMasterType>(kind))) {
            showLoading();
            return;
        }
    }
    initData();
}

void LogoScene::showLoading() {
    if (loadingShown) {
        return;
    }
    // Set before the layout is loaded, so a layout that can't be created isn't tried again for
    // each kind.
    loadingShown = true;
    engine::Node* loading = engine::LayoutLoader::createNode(kLoadingLayout);
    if (!loading) {
        return;
    }
    loading->setName(kLoadingName);
    loading->setAnchorPoint(engine::Vec2(0, 0));
    loading->setPosition(0, 0);
    baseNode->addChild(loading);
    downloadLoading = loading;
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kLoadingLayout)) {
        loading->runAction(timeline);
        timeline->play("loop", true);
    }
}

void LogoScene::initData() {
    if (doneMask == 0) {
        ENGINE_LOG_FAILURE();
    }
    gameData->updateUserDefaultAppVer();
    gameData->setReady(true);
    gameData->init();
    ChatService::getInstance();
    // Each ad type is released before it is set up, so nothing from an earlier setup is left when
    // the new one starts.
    NativeExt::AdNativeBridge::releaseBanner();
    NativeExt::AdNativeBridge::initBanner();
    NativeExt::AdNativeBridge::releaseInterstitial();
    NativeExt::AdNativeBridge::initInterstitial();
    NativeExt::AdNativeBridge::releaseInterstitialSetting();
    NativeExt::AdNativeBridge::initInterstitialSetting(static_cast<int>(
        BuildSettings::getInstance()->getInt(BuildSettings::kInterstitialCount, kDefaultInterstitialCount)));
    // The code doesn't matter: onMoveScene() ignores it and goes by the stage.
    moveScene(0);
}

// Stages 1, 3, 12, 13 and 14 have their own screens. Any other stage, 2 for example, goes to the
// main screen or, before the tutorial is finished, to its tutorial version.
void LogoScene::onMoveScene(long) {
    engine::Scene* next = nullptr;
    switch (gameData->getPlayerInfo().stageId) {
    case 1:
        next = PrologueScene::createScene(false);
        break;
    case 3:
    case 13:
        next = CharaSelectScene::createScene(false);
        break;
    case 12:
    case 14:
        next = StoryScene::createScene();
        break;
    default:
        next = gameData->isTutorialFinished() ? MainScene::createScene() : TutorialMainScene::createScene();
        break;
    }
    engine::TransitionFade* fade = next ? engine::TransitionFade::create(1.0f, next) : nullptr;
    if (!fade) {
        ENGINE_LOG_FAILURE();
        return;
    }
    engine::Director::getInstance()->replaceScene(fade);
}

// Statuses 2 and 3 share the suggestion, 4 demands the update and 5 reports old master data. Any
// other status returns before word is read, so it is never used unset.
void LogoScene::showAlert() {
    WordData::kWord word;
    switch (updateStatus) {
    case 2:
    case 3:
        word = WordData::kWordSuggestUpdate;
        break;
    case 4:
        word = WordData::kWordMustUpdate;
        break;
    case 5:
        word = WordData::kWordMasterOld;
        break;
    default:
        return;
    }
    engine::MessageBox::show("", WordData::getInstance()->getWord(word));
}
