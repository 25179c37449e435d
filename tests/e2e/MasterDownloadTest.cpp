// The sample content packed by the packer, served by the local content server, fetched through the
// engine's HTTP client, opened, imported, and read back through every master reader.

#include "Data/MasterImport.h"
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
#include "DataModel/DAO/InformationDAO.h"
#include "DataModel/DAO/InstallAppDAO.h"
#include "DataModel/DAO/ItemDAO.h"
#include "DataModel/DAO/ItemRateDAO.h"
#include "DataModel/DAO/LoveTalkDAO.h"
#include "DataModel/DAO/LoveTalkDetailDAO.h"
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
#include "Framework/ApiCenter.h"
#include "Framework/ArchiveContainer.h"
#include "Utils/BuildSettings.h"
#include "Utils/KVServerTimeUtil.h"
#include "engine/DeviceClock.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "support/LogCapture.h"
#include "support/QueueWait.h"
#include "support/ShellCommand.h"
#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <picojson.h>
#include <thread>

namespace {

const std::string kSource = LIRRA_TEST_SOURCE_DIR;

// What one request brought back. answered tells a callback that hasn't come yet from one that
// reported a failure, since succeeded is false in both cases.
struct Download {
    bool answered = false;
    bool succeeded = false;
    long status = 0;
    std::string body;
};

// Gives each test its own directory, packed content, certificate and server process. A fatal
// failure in SetUp() skips the test body but not TearDown(), so a server that did start is still
// ended.
class MasterDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir.path() + "app/");
        ASSERT_TRUE(BuildSettings::getInstance()->loadFile(kSource + "/config/settings.json"));
        const std::string settings = kSource + "/config/settings.json";
        int status = -1;
        const std::string packed = dir.path() + "content";
        runShellCommand(std::string(LIRRA_CONTENT_PACKER) + " --settings " + settings + " --content " +
                            kSource + "/content --out " + packed + " 2>&1",
                        &status);
        ASSERT_EQ(status, 0) << "the packer refused the sample content";
        runShellCommand(kSource + "/tools/make-dev-cert " + dir.path() + "cert", &status);
        ASSERT_EQ(status, 0);
        const std::string ready = dir.path() + "ready";
        // Port 0 lets the system pick free ports, which the server reports in the ready file. Its
        // own output goes to the log, so the shell's output is just the process id that echo $!
        // prints for the background job.
        const std::string pid =
            runShellCommand(std::string(LIRRA_CONTENT_SERVER) + " --settings " + settings + " --root " +
                            packed + " --cert " + dir.path() + "cert/devcert.pem --key " + dir.path() +
                            "cert/devkey.pem --http-port 0 --https-port 0 --clock-offset 3600 --ready-file " +
                            ready + " >" + dir.path() + "server.log 2>&1 & echo $!");
        serverPid = std::atoi(pid.c_str());
        // Polls for at most 200 x 25 ms, about five seconds of sleeping, and goes on as soon as
        // the ready file exists.
        for (int i = 0; i < 200 && !std::filesystem::exists(ready); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        // If the file never appeared, the extraction fails and httpPort keeps its initial 0, which
        // the assertion below turns into a clear message.
        std::ifstream(ready) >> httpPort >> httpsPort;
        ASSERT_GT(httpPort, 0) << "the content server didn't start";
        BuildSettings* s = BuildSettings::getInstance();
        // The ports differ from run to run, so the hosts in the loaded settings are replaced here.
        // The API and the cross-promotion list share the HTTPS port, while the archives come over
        // plain HTTP.
        s->set(BuildSettings::kContentHost, "127.0.0.1:" + std::to_string(httpPort));
        s->set(BuildSettings::kApiHost, "127.0.0.1:" + std::to_string(httpsPort));
        s->set(BuildSettings::kTovrelHost, "127.0.0.1:" + std::to_string(httpsPort));
        // The certificate was made for this run and no system store knows it, so the client gets
        // it as its own authority file; without it the HTTPS requests would fail verification.
        engine::HttpClient::getInstance()->setCaFile(dir.path() + "cert/devcert.pem");
    }

    void TearDown() override {
        // The guard matters: kill() with -1 would signal every process the user may signal, and
        // with 0 the test's own process group. serverPid is -1 if SetUp() stopped early and 0 if
        // the shell printed no number.
        if (serverPid > 0) {
            kill(serverPid, SIGTERM);
        }
    }

    // Turns the asynchronous request into a plain call: the callback fills the local d by
    // reference, and drainUntil() waits for it before d is returned. A failed request still counts
    // as answered, so callers check succeeded or status themselves.
    Download fetch(const std::string& url) {
        Download d;
        ApiCenter::getInstance()->getData(
            url,
            [&d](engine::HttpClient*, engine::HttpResponse* r) {
                d.answered = true;
                d.succeeded = r->isSucceed();
                d.status = r->getResponseCode();
                d.body = r->getResponseData();
            },
            true, 5);
        EXPECT_TRUE(drainUntil([&] { return d.answered; })) << url;
        return d;
    }

    // Reads the host at each call, so it follows the port SetUp() stored. For "talk" the path is
    // /prd/talk.json.encrypted.zip, the form in which faults are addressed too.
    std::string contentUrl(const std::string& kind) {
        return "http://" + BuildSettings::getInstance()->getString(BuildSettings::kContentHost) + "/prd/" +
               kind + ".json.encrypted.zip";
    }

    bool downloadAndImport(kMasterType kind) {
        const Download d = fetch(contentUrl(masterTypeName(kind)));
        std::string json;
        // The chain stops at the first failure, so a refused request, a status other than 200 or
        // an archive that doesn't open never reaches the import, and the tables keep their rows.
        return d.succeeded && d.status == 200 && ArchiveContainer::readFirstEntry(d.body, json) &&
               MasterImport::importJson(kind, json.data(), static_cast<int>(json.size()));
    }

    // Controls the server with an ordinary request on its HTTP port. The path lies outside /prd/,
    // so a fault set on an archive doesn't hit the request that later lifts it.
    void control(const std::string& query) {
        EXPECT_EQ(fetch("http://127.0.0.1:" + std::to_string(httpPort) + "/_control/" + query).body, "ok");
    }

    TempDir dir;
    // Stays -1 until the server has been launched; TearDown() relies on that.
    int serverPid = -1;
    int httpPort = 0;
    int httpsPort = 0;
};

} // namespace

TEST_F(MasterDownloadTest, EveryArchiveImportsAndEveryReaderReturnsTheSampleRows) {
    // The server's clock runs an hour ahead.
    engine::DeviceClock::useRealTime();
    int calls = 0;
    long offset = 0;
    KVServerTimeUtil::getInstance()->getDiffFromServerTime(
        [&](bool ok, long o) {
            ++calls;
            // A failed answer becomes -1, which can't pass for the expected offset of 3600.
            offset = ok ? o : -1;
        },
        5);
    ASSERT_TRUE(drainUntil([&] { return calls > 0; }));
    // SetUp() started the server with a clock offset of 3600 seconds; the tolerance of 2 leaves
    // room for the transfer and for rounding to whole seconds.
    EXPECT_NEAR(offset, 3600, 2);

    // All imports come before the first read, because the checks below draw on tables of different
    // archives. EXPECT instead of ASSERT lets the loop go on after a failure, so one run names
    // each archive that didn't import.
    for (int kind = 0; kind < kMasterTypeCount; ++kind) {
        EXPECT_TRUE(downloadAndImport(static_cast<kMasterType>(kind))) << masterTypeName(kind);
    }

    // Configuration.
    BaseEntity base;
    BaseDAO::getInstance()->getEntityByTargetVer("1.0.0", base);
    EXPECT_EQ(base.targetVer, "1.0.0");
    EXPECT_FALSE(base.enforceUpdate);
    std::vector<SubMasterEntity> versions;
    SubMasterDAO::getInstance()->getAllEntityDataList(versions);
    // One version row for each kind apart from master itself. The assertion is fatal because the
    // next line indexes the vector.
    ASSERT_EQ(versions.size(), 6u);
    EXPECT_EQ(versions[0].name, "setting");
    SettingEntity setting;
    SettingDAO::getInstance()->getEntityData(setting);
    EXPECT_EQ(setting.userDefaultName, "あなた");
    EXPECT_EQ(setting.talkResultPt_hugeSuccess, 30);
    EXPECT_EQ(setting.localPush_logoutInterval, 3);
    StageEntity stage;
    StageDAO::getInstance()->getEntityDataById(4, stage);
    EXPECT_EQ(stage.image_BG, "bg_stage_04.jpg");
    EXPECT_EQ(SdkIdsDAO::getInstance()->getIdByName("BANNER"), "dev-banner-0001");
    std::string image;
    BannerImageDAO::getInstance()->getImageData("banner/main_01.png", image);
    // rfind() from position 0 can match nowhere but at the start, so this is a prefix test: the
    // image data is recognised by its first characters and not compared as a whole.
    EXPECT_EQ(image.rfind("iVBORw0KGgo", 0), 0u);
    ASSERT_EQ(InstallAppDAO::getInstance()->getAllEntityDataList(true).size(), 1u);
    EXPECT_EQ(InstallAppDAO::getInstance()->getAllEntityDataList(false)[0].pacage,
              "jp.example.hoshimi.puzzle");
    EXPECT_EQ(InformationDAO::getInstance()->getAllEntityDataList().size(), 2u);

    // Content.
    const std::vector<CharaDTO>* charas = CharaDAO::getInstance()->getAllDTODataList(true);
    // The indexes below count from zero, so [2] is the third of the seven rows, the one whose
    // picture is sd_03.png.
    ASSERT_EQ(charas->size(), 7u);
    EXPECT_EQ((*charas)[2].name, "結城 湊");
    EXPECT_EQ((*charas)[2].image_sd, "sd_03.png");
    EXPECT_EQ(ItemDAO::getInstance()->getAllEntityDataList(true)->size(), 6u);
    // One fewer than the six items above: the count fails if the filter for normal items lets
    // everything through.
    EXPECT_EQ(ItemDAO::getInstance()->getNormalEntityDataList(false).size(), 5u);
    EXPECT_EQ(ItemRateDAO::getInstance()->getEntityDataListById(5).size(), 1u);
    EXPECT_EQ(StoryDAO::getInstance()->getAllEntityDataList(true)->size(), 16u);
    StoryEntity opening;
    StoryDAO::getInstance()->getStoryData("P", opening);
    EXPECT_EQ(opening.title, "はじまりの春");
    std::vector<UnlockMaterialEntity> stills;
    // The returned list is dropped; the call is made for its effect on the reader, ahead of the
    // query by character.
    UnlockMaterialDAO::getInstance()->getAllEntityDataList(true);
    UnlockMaterialDAO::getInstance()->getStillDataListByCharaId(1, stills);
    ASSERT_EQ(stills.size(), 1u);
    EXPECT_EQ(stills[0].image_still, "still_01_1.jpg");
    VoiceSampleDAO::getInstance()->getAllEntityDataList(true);
    EXPECT_EQ(VoiceSampleDAO::getInstance()->getEntityDataDeque(2, true).size(), 2u);

    // Talk scripts.
    EXPECT_EQ(TalkDAO::getInstance()->getEntityDataById(1, 4).size(),
              3u); // stage 4, any stage, any character
    std::vector<TalkDetailDTO> lines;
    TalkDetailDAO::getInstance()->getTalkDetailDataList(1011, TalkDetailDTO::kTalkSceneQuiz, lines);
    // Fatal, since lines[1] is read next and a shorter result would be indexed out of range.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].choice_a, "オムライス");
    // Emptied before each reader, so that the size checked afterwards belongs to one talk even if
    // a reader appends to the vector.
    lines.clear();
    StoryTalkDetailDAO::getInstance()->getTalkDetailDataList(2001, TalkDetailDTO::kTalkSceneStory, lines);
    EXPECT_EQ(lines.size(), 2u);
    lines.clear();
    LoveTalkDetailDAO::getInstance()->getTalkDetailDataList(4001, TalkDetailDTO::kTalkSceneQuiz, lines);
    EXPECT_EQ(lines.size(), 2u);
    lines.clear();
    TalkTvDetailDAO::getInstance()->getTalkDetailDataList(3001, TalkDetailDTO::kTalkSceneQuiz, lines);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(LoveTalkDAO::getInstance()->getEntityDataById(2, 6).size(), 2u);
    EXPECT_EQ(TalkTvDAO::getInstance()->getEntityDataById(1, 4).size(), 2u);
    TalkNameEntity speaker;
    TalkNameDAO::getInstance()->getEntityDataById(8, speaker, true);
    EXPECT_EQ(speaker.name, "案内役");
    std::vector<TutorialTalkEntity> tutorial;
    TutorialTalkDAO::getInstance()->getTutorialTalkEntityList(9001, tutorial);
    EXPECT_EQ(tutorial.size(), 2u);

    // Chat content.
    EXPECT_EQ(ChatLongTalkDAO::getInstance()->getEntityDataById(3, kStageGroup1).size(), 2u);
    EXPECT_EQ(ChatShortTalkDAO::getInstance()->getEntityDataById(3, kStageGroup2).size(), 1u);
    std::vector<ChatTalkDetailEntity> chat;
    ChatLongTalkDetailDAO::getInstance()->getTalkDetailDataList(6003, chat);
    ASSERT_EQ(chat.size(), 3u);
    EXPECT_EQ(chat[1].choice_a, "君のこと考えてた");
    chat.clear();
    ChatShortTalkDetailDAO::getInstance()->getTalkDetailDataList(5030, chat);
    EXPECT_EQ(chat.size(), 1u);
    chat.clear();
    ChatGroupTalkDetailDAO::getInstance()->getTalkDetailDataList(7001, chat);
    EXPECT_EQ(chat.size(), 2u);
    ChatLongEntity timing;
    ChatLongDAO::getInstance()->getEntityDataById(2, kStageGroup2, timing, true);
    EXPECT_EQ(timing.loveChanceGetPt, 20);
    EXPECT_EQ(ChatPRDAO::getInstance()->getAllEntityDataList(true).size(), 1u);
    EXPECT_EQ(ChatSettingDAO::getInstance()->getEntity().talkHistory_readCount, 20);
    EXPECT_EQ(ChatStampDAO::getInstance()->getStampImagePath(3), "stamp_03.png");
    EXPECT_EQ(ChatTimeLineDAO::getInstance()->getAllEntityDataList(true).size(), 7u);
    EXPECT_EQ(ChatGroupDAO::getInstance()->getAllEntityDataList(true).size(), 1u);
    EXPECT_EQ(ChatGroupTalkDAO::getInstance()->getAllEntityDataList().size(), 1u);

    // The cross-promotion list travels over HTTPS in the same container.
    const Download tovrel =
        fetch("https://" + BuildSettings::getInstance()->getString(BuildSettings::kTovrelHost) +
              "/tovrel/prd/tovrel.json.encrypted.zip");
    std::string json;
    // Fatal, because the parser below needs the unpacked text.
    ASSERT_TRUE(ArchiveContainer::readFirstEntry(tovrel.body, json));
    picojson::value list;
    // picojson::parse() returns its error text, so an empty string means that the document was
    // parsed.
    ASSERT_TRUE(picojson::parse(list, json).empty());
    EXPECT_EQ(list.get("campaigns").get(0).get("title").to_str(), "新作のお知らせ");
}

TEST_F(MasterDownloadTest, ServerFaultsFailTheDownloadAndKeepTheImportedTables) {
    // A good import first: the row counts checked after each fault prove something only if the
    // table was filled before.
    ASSERT_TRUE(downloadAndImport(kMasterTypeTalk));
    const std::string path = "/prd/talk.json.encrypted.zip";
    // One mode refuses the request, the other delivers an archive that can't be opened, so both
    // the transfer and the unpacking are seen to fail ahead of the import.
    for (const char* mode : {"status:500", "broken"}) {
        control(std::string("fault?path=") + path + "&mode=" + mode);
        LogCapture log;
        EXPECT_FALSE(downloadAndImport(kMasterTypeTalk)) << mode;
        // The same 15 rows after each failure show that the table was neither emptied nor partly
        // replaced.
        EXPECT_EQ(TalkDAO::getInstance()->getAllEntityDataList().size(), 15u) << mode;
    }
    // Accepted and never answered: the client's total time-out ends it.
    control(std::string("fault?path=") + path + "&mode=hang");
    // Lowered so that the unanswered request ends soon. The client is a singleton and keeps the
    // limit, so the last download below has to finish within it too.
    engine::HttpClient::getInstance()->setTotalTimeout(1);
    const Download hung = fetch(contentUrl("talk"));
    EXPECT_FALSE(hung.succeeded);
    control(std::string("fault?path=") + path + "&mode=none");
    // With the fault lifted, the same client and the same archive work again, so the timed-out
    // request left nothing behind that blocks a later one.
    EXPECT_TRUE(downloadAndImport(kMasterTypeTalk));
}
