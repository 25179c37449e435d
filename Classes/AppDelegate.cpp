/*
 * Drives the application through launch, background and foreground, and turns advertising results
 * into custom events for the scenes. Launch runs in a fixed order: request time-outs, database
 * tables and paths, game data, ads, asset folders, then the first scene. Going to the background
 * stamps and saves the game and schedules local notifications; coming back resumes the engine and
 * asks for the server's time before the game data catches up. Ad codes travel from the SDK
 * callbacks through the native bridge to the task queue and end in dispatchAdEvent on the engine
 * thread.
 */
#include "AppDelegate.h"

#include "Data/GameData.h"
#include "Data/WordData.h"
#include "DataModel/DAO/BannerImageDAO.h"
#include "DataModel/DAO/BaseDAO.h"
#include "DataModel/DAO/CharaDAO.h"
#include "DataModel/DAO/ChatGroupDAO.h"
#include "DataModel/DAO/ChatGroupTalkDAO.h"
#include "DataModel/DAO/ChatGroupTalkDetailDAO.h"
#include "DataModel/DAO/ChatLongDAO.h"
#include "DataModel/DAO/ChatLongTalkDAO.h"
#include "DataModel/DAO/ChatLongTalkDetailDAO.h"
#include "DataModel/DAO/ChatPRDAO.h"
#include "DataModel/DAO/ChatSettingDAO.h"
#include "DataModel/DAO/ChatShortTalkDAO.h"
#include "DataModel/DAO/ChatShortTalkDetailDAO.h"
#include "DataModel/DAO/ChatStampDAO.h"
#include "DataModel/DAO/ChatTimeLineDAO.h"
#include "DataModel/DAO/InstallAppDAO.h"
#include "DataModel/DAO/ItemDAO.h"
#include "DataModel/DAO/ItemRateDAO.h"
#include "DataModel/DAO/LoveTalkDAO.h"
#include "DataModel/DAO/LoveTalkDetailDAO.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerChatHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerChatTLHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "DataModel/DAO/Player/PlayerStoryDAO.h"
#include "DataModel/DAO/Player/PlayerTalkDAO.h"
#include "DataModel/DAO/SdkIdsDAO.h"
#include "DataModel/DAO/SettingDAO.h"
#include "DataModel/DAO/StageDAO.h"
#include "DataModel/DAO/StoryDAO.h"
#include "DataModel/DAO/StoryTalkDetailDAO.h"
#include "DataModel/DAO/SubMasterDAO.h"
#include "DataModel/DAO/TalkDAO.h"
#include "DataModel/DAO/TalkDetailDAO.h"
#include "DataModel/DAO/TalkNameDAO.h"
#include "DataModel/DAO/TalkTvDAO.h"
#include "DataModel/DAO/TalkTvDetailDAO.h"
#include "DataModel/DAO/TutorialTalkDAO.h"
#include "DataModel/DAO/UnlockMaterialDAO.h"
#include "DataModel/DAO/VoiceSampleDAO.h"
#include "DataModel/DAO/sqliteDAO.h"
#include "Framework/NotificationNativeBridge.h"
#include "Scene/LogoScene.h"
#include "Service/ChatService.h"
#include "Utils/BuildSettings.h"
#include "Utils/KVServerTimeUtil.h"
#include "Utils/KVUtil.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/RewardedMovie.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <type_traits>

namespace {

std::unique_ptr<AppDelegate> gAppDelegate;

// Master readers hold their handle or are one.
template <class Reader> sqliteDAO* handleOf(Reader* reader) {
    // The branch is chosen while compiling and the other one is discarded, so a reader derived
    // from sqliteDAO needs no getDAO.
    if constexpr (std::is_base_of_v<sqliteDAO, Reader>) {
        return reader;
    } else {
        return reader->getDAO();
    }
}

template <class... Readers> void pointReadersAt(const std::string& path, Readers*... readers) {
    (handleOf(readers)->setDBPath(path), ...);
}

} // namespace

extern "C" void lirra_android_app_init(engine::HostEnv*) {
    engine::Log::write(engine::LogPriority::Debug, "main", "lirra_android_app_init");
    // A second call finds the delegate already there and keeps it, so the random sequence is not
    // seeded again either.
    if (!gAppDelegate) {
        gAppDelegate.reset(new (std::nothrow) AppDelegate());
    }
}

AppDelegate::AppDelegate() {
    // Item placement and interstitial chances draw from this sequence; the first values are discarded.
    srand48(static_cast<long>(std::time(nullptr)));
    for (int i = 0; i < 10; ++i) {
        lrand48();
    }
}

AppDelegate::~AppDelegate() = default;

// Asks for 32 bits of colour, eight for each channel, and another 32 for depth and stencil
// together. The view made in applicationDidFinishLaunching can use these values only if they were
// set first.
void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("My Game");
        director->setOpenGLView(view);
    }
    // Seconds per frame, so 30 frames a second. The 1.0 matters: 1 / 30 in whole numbers would be
    // 0.
    director->setAnimationInterval(1.0 / 30);
    view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);

    // Every request after this one obeys the build's time-outs: a server that accepts and never answers
    // ends at the total time-out instead of holding the start-up.
    const BuildSettings* settings = BuildSettings::getInstance();
    engine::HttpClient* http = engine::HttpClient::getInstance();
    // A setting the build does not carry leaves the client's own value in place. The same holds
    // for the next two.
    if (settings->has(BuildSettings::kHttpConnectTimeout)) {
        http->setTimeoutForConnect(static_cast<int>(settings->getInt(BuildSettings::kHttpConnectTimeout)));
    }
    if (settings->has(BuildSettings::kHttpTotalTimeout)) {
        http->setTotalTimeout(static_cast<int>(settings->getInt(BuildSettings::kHttpTotalTimeout)));
    }
    if (settings->has(BuildSettings::kCaFile)) {
        http->setCaFile(settings->getString(BuildSettings::kCaFile));
    }

    initSqlite();
    // Writes the running app version into the player row, so the tables must exist first.
    GameData::getInstance();

    const std::string movieAppId = settings->getString(BuildSettings::kMovieAppId);
    engine::RewardedMovie::init(movieAppId);
    engine::RewardedMovie::setDelegate(this, movieAppId);
    // The callback goes in before the ads are started below, so that a result arriving early finds
    // someone to take it.
    setAdCB();
    NativeExt::AdNativeBridge::initMovieAd();
    NativeExt::AdNativeBridge::setMovieAdDelegate();

    // The start-up scene preloads its sounds while it is built: the paths must be set before.
    engine::FileUtils::getInstance()->setSearchPaths(resourceSearchPaths());

    engine::Scene* scene = LogoScene::createScene();
    if (!scene) {
        ENGINE_LOG_FAILURE();
        return true;
    }
    director->runWithScene(scene);
    return true;
}

// Creates the player tables, then points the word handles and the master readers at the database
// that PlayerDAO uses. Player and master data therefore share one file, and a reader must not
// query before its path is set here. A new table needs its own entry in one of the three groups.
void AppDelegate::initSqlite() {
    PlayerDAO::getInstance()->createTable();
    PlayerSettingDAO::getInstance()->createTable();
    PlayerCharaDAO::getInstance()->createTable();
    PlayerItemDAO::getInstance()->createTable();
    PlayerStoryDAO::getInstance()->createTable();
    PlayerTalkDAO::getInstance()->createTable();
    PlayerChatHistoryDAO::getInstance()->createTable();
    PlayerChatTLHistoryDAO::getInstance()->createTable();
    PlayerInformationDAO::getInstance()->createTable();

    const std::string path = PlayerDAO::getInstance()->getDBPath();
    const std::pair<sqliteDAO::kTable, const char*> words[] = {
        {sqliteDAO::kTableWordMessage, "word_message"},
        {sqliteDAO::kTableWordItem, "word_item"},
        {sqliteDAO::kTableWordChara, "word_chara"},
        {sqliteDAO::kTableWordCharaTapMsg, "word_chara_tap_msg"},
        {sqliteDAO::kTableWordCharaStrokeMsg, "word_chara_stroke_msg"},
        {sqliteDAO::kTableWordCharaCareMsg, "word_chara_care_msg"},
        {sqliteDAO::kTableWordCharaChatIgnoreMsg, "word_chara_chat_ignore_msg"},
        {sqliteDAO::kTableWordBlockedUserName, "word_blockedUserName"},
    };
    for (const auto& word : words) {
        sqliteDAO* dao = sqliteDAO::getInstance(word.first);
        // One handle that can't be had costs its own word table; the loop goes on so that the
        // others still work.
        if (!dao) {
            ENGINE_LOG_FAILURE();
            continue;
        }
        dao->setDBPath(path);
        // Only the table name is given here; the column list stays empty. DataCenter passes the
        // columns when it rebuilds a table.
        dao->initParam(word.second, {});
    }

    pointReadersAt(path, BaseDAO::getInstance(), SubMasterDAO::getInstance(), InstallAppDAO::getInstance(),
                   StageDAO::getInstance(), CharaDAO::getInstance(), ItemDAO::getInstance(),
                   ItemRateDAO::getInstance(), TalkDAO::getInstance(), TalkDetailDAO::getInstance(),
                   TalkTvDAO::getInstance(), TalkTvDetailDAO::getInstance(), StoryDAO::getInstance(),
                   StoryTalkDetailDAO::getInstance(), SettingDAO::getInstance(), SdkIdsDAO::getInstance(),
                   VoiceSampleDAO::getInstance(), BannerImageDAO::getInstance(),
                   TutorialTalkDAO::getInstance(), UnlockMaterialDAO::getInstance(),
                   ChatLongDAO::getInstance(), ChatGroupDAO::getInstance(), ChatStampDAO::getInstance(),
                   ChatTimeLineDAO::getInstance(), ChatSettingDAO::getInstance(), ChatPRDAO::getInstance(),
                   ChatLongTalkDAO::getInstance(), ChatLongTalkDetailDAO::getInstance(),
                   ChatShortTalkDAO::getInstance(), ChatShortTalkDetailDAO::getInstance(),
                   ChatGroupTalkDAO::getInstance(), ChatGroupTalkDetailDAO::getInstance(),
                   LoveTalkDAO::getInstance(), LoveTalkDetailDAO::getInstance(), TalkNameDAO::getInstance());
}

// Builds the folder list that launch gives to FileUtils. Order matters: when two folders hold a
// file of the same name, the one listed first is found, so a folder inserted near the top can hide
// files of those below it.
std::vector<std::string> AppDelegate::resourceSearchPaths() {
    std::vector<std::string> paths{"csb"};
    static const char* const lirra[] = {
        "UI/res",
        "material/bg_main",
        "material/bg_still",
        "material/bg_talk",
        "material/chara_friends_pic",
        "material/chara_name",
        "material/chara_name_base",
        "material/chara_tmb_diary",
        "material/chara_words",
        "material/chara_zoom",
        "material/chat_timeline",
        "material/chat_tmb",
        "material/fever",
        "material/item",
        "material/stamp",
        "material/tape",
        "chara_sd/res",
        "chara_real/res",
        "OP/res",
    };
    // Each name gets its common root, so "UI/res" becomes "csb/lirra/UI/res". The explicit
    // std::string is needed because two character pointers can't be added.
    for (const char* folder : lirra) {
        paths.push_back(std::string("csb/lirra/") + folder);
    }
    static const char* const rest[] = {
        "csb/android_share",
        "csb/houseWall",
        "csb/houseWall/images",
        "csb/houseWall/font",
        "images",
        "material",
        "material/quizImage",
        "material/sound/bgm",
        "material/sound/se",
        "material/sound/voice",
    };
    paths.insert(paths.end(), std::begin(rest), std::end(rest));
    return paths;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();

    GameData* game = GameData::getInstance();
    if (!game) {
        return;
    }
    const long now = KVUtil::TimeUtil::getNow();
    // GameData starts with ids of -1 in its player, setting and stage, so the save waits until the
    // data is reported ready.
    if (game->getReady()) {
        engine::Log::print(engine::LogPriority::Debug, "AppDelegate", "バックグラウンド移行時の時刻: %ld",
                           now);
        game->setLastPlayedAt(now);
        game->backgroundSaveData();
    }
    if (game->canPush()) {
        // Everything scheduled on an earlier trip is cancelled first; otherwise each trip would
        // add another set.
        NativeExt::NotificationNativeBridge::cancelAll();
        if (game->getPlayerSettingInfo().notice) {
            ChatService::getInstance()->registerChatMsgRcvNotification(now);
            game->getTalkRemainCount(); // brings the used count up to the clock
            const int left = game->getTalkCountAllRecoverTimeLeft(now);
            // Both are needed: a talk that is used up and a deadline still ahead. With 600 seconds
            // left, the message is due ten minutes from now.
            if (game->getPlayerInfo().talkCount > 0 && left > 0) {
                const std::string text = WordData::getInstance()->getWord(static_cast<WordData::kWord>(13));
                NativeExt::NotificationNativeBridge::registerNotificationOnce(
                    static_cast<float>(left), text.c_str(), kNotificationTalkRecover);
            }
        }
        const int days = game->getSetting().localPush_logoutInterval;
        // An interval of 3 days gives 3 * 86400 = 259200 seconds; zero or less schedules no
        // reminder.
        if (days > 0) {
            const std::string text = WordData::getInstance()->getWord(static_cast<WordData::kWord>(14));
            NativeExt::NotificationNativeBridge::registerNotificationOnce(
                static_cast<float>(days) * 86400.0f, text.c_str(), kNotificationComeBack);
        }
    }
    // This arms applicationWillEnterForeground, which ignores a resume without it.
    game->setInBgFlg(true);
}

// Resumes in two steps. The engine and the first event go at once; the work that depends on the
// time waits in the callback for the server's answer, and the second event tells the listeners
// that this is done.
void AppDelegate::applicationWillEnterForeground() {
    GameData* game = GameData::getInstance();
    // The engine's first resume after launch comes without a trip to the background.
    if (!game || !game->getInBgFlg()) {
        return;
    }
    game->setInBgFlg(false);
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    director->getEventDispatcher()->dispatchCustomEvent(kEventComeToForegroundPre);

    KVServerTimeUtil::getInstance()->getDiffFromServerTime(
        [](bool ok, long offset) {
            GameData* game = GameData::getInstance();
            // Failure to reach the server switches the game to offline mode, which closes talks,
            // sharing and movies in GameData; a later success opens them again.
            game->offlineMode = !ok;
            // Stored before the getNow call below, so the catch-up in onResume works from the
            // corrected clock.
            KVUtil::TimeUtil::_diffTimeFromServer = offset;
            // Before the game is ready there is no player to catch up, so only the two values
            // above change and the event still goes out.
            if (game->getReady()) {
                if (game->offlineMode) {
                    engine::MessageBox::show(kOfflineTitle, kOfflineText);
                }
                game->onResume(KVUtil::TimeUtil::getNow());
                ChatService::getInstance()->removeReservedChatMsg();
            }
            // Sent after success and failure alike, so a listener that waits for it is released in
            // offline mode too.
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                kEventComeToForeground);
        },
        kServerTimeTimeout);
}

// Like the four callbacks after it, this passes a code to the bridge instead of raising the event
// itself. The callback from setAdCB then moves it to the engine thread, so SDK and host results
// share one path.
void AppDelegate::onMoviePrepared(const std::string&) {
    NativeExt::AdNativeBridge::cbAd(NativeExt::AdNativeBridge::kMovieReady);
}

void AppDelegate::onMovieStarted(const std::string&, const std::string&) {
    NativeExt::AdNativeBridge::cbAd(NativeExt::AdNativeBridge::kMovieStarted);
}

void AppDelegate::onMovieWatched(const std::string&) {
    NativeExt::AdNativeBridge::cbAd(NativeExt::AdNativeBridge::kMovieFinished);
}

void AppDelegate::onMovieFailed(const std::string&) {
    NativeExt::AdNativeBridge::cbAd(NativeExt::AdNativeBridge::kMovieFailed);
}

void AppDelegate::onMovieClosed(const std::string&) {
    NativeExt::AdNativeBridge::cbAd(NativeExt::AdNativeBridge::kMovieClosed);
}

void AppDelegate::setAdCB() {
    // Ad results arrive on the SDK's and the host's threads; the scenes' handlers pause the Director and
    // touch GameData, so the event is raised on the engine thread.
    NativeExt::AdNativeBridge::setAdCallBack([this](int code) {
        engine::TaskQueue::getInstance()->post(
            [this, code] { dispatchAdEvent(static_cast<NativeExt::AdNativeBridge::AdCB>(code)); });
    });
}

// Translates a code into the text under which listeners subscribe. The strings are literals, so
// the returned pointer stays valid, and a changed spelling here silently cuts off listeners that
// use the old one.
const char* AppDelegate::adEventName(int code) {
    switch (code) {
    case NativeExt::AdNativeBridge::kMovieReady:
        return "kAdsFetchCompleted";
    case NativeExt::AdNativeBridge::kMovieStarted:
        return "kAdsDidShow";
    case NativeExt::AdNativeBridge::kMovieFinished:
        return "kAdsDidCompleteShow";
    case NativeExt::AdNativeBridge::kMovieClosed:
        return "kAdsDidHide";
    case NativeExt::AdNativeBridge::kMovieFailed:
        return "kAdsPlayFailed";
    case NativeExt::AdNativeBridge::kInterstitialLoaded:
        return "kInterstitialLoaded";
    default:
        return "";
    }
}

// Runs from the task queue. A code without an event name is logged and dropped, which is also
// where a new code ends up until adEventName knows it.
void AppDelegate::dispatchAdEvent(NativeExt::AdNativeBridge::AdCB code) {
    const std::string name = adEventName(code);
    if (name.empty()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // A listener of the event asks canShowInterstitialAd: the flag must already be set.
    if (code == NativeExt::AdNativeBridge::kInterstitialLoaded) {
        if (GameData* game = GameData::getInstance()) {
            game->interstitialLoaded = true;
        }
    }
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}
