/*
 * Writes small master tables and reads them back through the DAO singletons, to pin down what the
 * readers return for good, malformed and absent data. Each test owns a MasterDatabase, fills a
 * table with rows of text and then calls the reader. The readers differ on a miss: some leave the
 * caller's record alone, some set its id to -1, and some log a failure that LogCapture counts. The
 * base and sub master readers see a rewritten table at once, while the install app list is held
 * until a reload is asked for.
 */
#include "DataModel/DAO/BannerImageDAO.h"
#include "DataModel/DAO/BaseDAO.h"
#include "DataModel/DAO/InformationDAO.h"
#include "DataModel/DAO/InstallAppDAO.h"
#include "DataModel/DAO/SdkIdsDAO.h"
#include "DataModel/DAO/SettingDAO.h"
#include "DataModel/DAO/StageDAO.h"
#include "DataModel/DAO/SubMasterDAO.h"
#include "support/LogCapture.h"
#include "support/MasterDatabase.h"

#include <gtest/gtest.h>

namespace {

using DB = MasterDatabase;

const DB::Columns kBaseColumns = {{"id", DB::kKey},
                                  {"targetVer", DB::kText},
                                  {"requestMode", DB::kText},
                                  {"enforceUpdate", DB::kText},
                                  {"d_masterRead", DB::kText},
                                  {"debug", DB::kText}};

} // namespace

TEST(BaseDAO, ChoosesExactVersionOrWildcardInTableOrderElseTheFirstRow) {
    DB db;
    struct Case {
        std::vector<std::string> targetVers;
        const char* running;
        int expectId;
    };
    // The first row that is a wildcard or equals the running text wins. For 1.2.0, 0, 1.3.0 and a
    // running 1.3.0, row 1 fails, and row 2 is the wildcard and ends the search before the exact
    // row 3. With no match at all, row 1 is used.
    const Case cases[] = {
        {{"1.2.0", "0", "1.3.0"}, "1.3.0", 2}, // the wildcard comes before the exact row
        {{"1.2.0", "1.3.0"}, "1.3.0", 2},      {{"1.2.0", "1.1.0"}, "2.0.0", 1}, // no match: the first row
        {{"1.2.0", ""}, "2.0.0", 2},                                             // empty reads as 0
        {{"1.2.0", "beta"}, "2.0.0", 2}, // so does a text without digits
        {{"1.3.0", "1.3"}, "1.3", 2},    // exact text, not a version comparison
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> rows;
        // Row ids are the position plus one, so expectId 2 names the second row and
        // targetVers[expectId - 1] is its version text.
        for (size_t i = 0; i < c.targetVers.size(); ++i) {
            rows.push_back({std::to_string(i + 1), c.targetVers[i], "0", "0", "0", "0"});
        }
        ASSERT_TRUE(db.write("base", kBaseColumns, rows));
        BaseEntity out;
        BaseDAO::getInstance()->getEntityByTargetVer(c.running, out);
        EXPECT_EQ(out.id, c.expectId) << c.running;
        EXPECT_EQ(out.targetVer, c.targetVers[c.expectId - 1]);
    }
}

TEST(BaseDAO, ReadsOnOffFlagsAndAnEmptyTableKeepsIdMinusOne) {
    DB db;
    // The texts 1, ON and on read as true, so the case of ON does not matter, while yes does not
    // count.
    ASSERT_TRUE(db.write("base", kBaseColumns, {{"7", "1.0.0", "1", "ON", "on", "yes"}}));
    BaseEntity out;
    BaseDAO::getInstance()->getEntityByTargetVer("1.0.0", out);
    EXPECT_EQ(out.id, 7);
    EXPECT_TRUE(out.requestMode);
    EXPECT_TRUE(out.enforceUpdate);
    EXPECT_TRUE(out.d_masterRead);
    EXPECT_FALSE(out.debug);

    ASSERT_TRUE(db.writeEmpty("base", kBaseColumns));
    LogCapture log;
    out.targetVer = "kept";
    BaseDAO::getInstance()->getEntityByTargetVer("1.0.0", out);
    // The record held id 7 from the first read. On an empty table the id is set back to -1 but
    // targetVer stays, so a caller must test the id before it uses the other fields.
    EXPECT_EQ(out.id, -1);
    EXPECT_EQ(out.targetVer, "kept");
    EXPECT_EQ(log.failuresIn("getAllEntityDataList"), 1);
}

TEST(SubMasterDAO, ReplacesTheCallersListAndLogsAnEmptyTable) {
    DB db;
    const DB::Columns columns = {{"id", DB::kKey}, {"name", DB::kText}, {"masterVer", DB::kInt}};
    ASSERT_TRUE(db.write("subMaster", columns, {{"1", "setting", "3"}, {"2", "chat", "12"}}));
    // Five default entries stand in the list beforehand. The result has size 2 and not 7, so the
    // reader replaces the list instead of adding to it; the empty table later leaves no old rows
    // behind either.
    std::vector<SubMasterEntity> out(5);
    SubMasterDAO::getInstance()->getAllEntityDataList(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].name, "chat");
    EXPECT_EQ(out[1].masterVer, 12);

    ASSERT_TRUE(db.writeEmpty("subMaster", columns));
    LogCapture log;
    SubMasterDAO::getInstance()->getAllEntityDataList(out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(log.failuresIn("getAllEntityDataList"), 1);
}

TEST(SettingDAO, ReadsEveryKindOfFieldFromRowOne) {
    DB db;
    // Stored as text, the way a server can send a malformed value.
    const std::vector<std::string> names = {"settingId",
                                            "fever_time",
                                            "fever_carePointRate",
                                            "interstitial_ad_inerval_num",
                                            "talkResultPt_hugeSuccess",
                                            "talkResultPt_failure",
                                            "quizTimeOut",
                                            "enable_wall",
                                            "canShowOfficialTwitter",
                                            "userDefaultName",
                                            "localPush_logoutInterval",
                                            "infeed_refresh_interval"};
    DB::Columns columns;
    for (const std::string& name : names) {
        columns.push_back({name, name == "settingId" ? DB::kKey : DB::kText});
    }
    // Row 2 is written first with different values, so the checks hold only if the reader picks
    // settingId 1. In that row abc and the empty text must read as 0, and the quote in the name
    // must come through unchanged.
    ASSERT_TRUE(db.write("setting", columns,
                         {{"2", "99", "9", "9", "9", "9", "9", "1", "1", "other", "9", "9"},
                          {"1", "30", "1.5", "3", "20", "abc", "7.25", "1", "0", "ゲスト's", "3", ""}}));
    SettingEntity out;
    out.shareRecoverInterval = 42; // a column the table lacks reads 0
    SettingDAO::getInstance()->getEntityData(out);
    EXPECT_EQ(out.settingId, 1);
    EXPECT_EQ(out.fever_time, 30);
    EXPECT_FLOAT_EQ(out.fever_carePointRate, 1.5f);
    EXPECT_EQ(out.interstitial_ad_inerval_num, 3);
    EXPECT_EQ(out.talkResultPt_hugeSuccess, 20);
    EXPECT_EQ(out.talkResultPt_failure, 0);
    EXPECT_FLOAT_EQ(out.quizTimeOut, 7.25f);
    EXPECT_TRUE(out.enable_wall);
    EXPECT_FALSE(out.canShowOfficialTwitter);
    EXPECT_EQ(out.userDefaultName, "ゲスト's");
    EXPECT_EQ(out.localPush_logoutInterval, 3);
    EXPECT_EQ(out.infeed_refresh_interval, 0);
    EXPECT_EQ(out.shareRecoverInterval, 0);
}

TEST(SettingDAO, WithoutRowOneLeavesTheRecordAndLogs) {
    DB db;
    // Row 2 exists, but the reader wants settingId 1, so this is a miss. The values set beforehand
    // must survive it, unlike a column missing from a row that is found, which resets its field to
    // 0.
    ASSERT_TRUE(db.write("setting", {{"settingId", DB::kKey}, {"fever_time", DB::kInt}}, {{"2", "30"}}));
    SettingEntity out;
    out.fever_time = 11;
    out.userDefaultName = "kept";
    LogCapture log;
    SettingDAO::getInstance()->getEntityData(out);
    EXPECT_EQ(out.fever_time, 11);
    EXPECT_EQ(out.userDefaultName, "kept");
    EXPECT_EQ(log.failuresIn("getEntityData"), 1);
}

TEST(StageDAO, ReadsA64BitCarePointAndLeavesTheRecordForAMissingStage) {
    DB db;
    // 5000000000 is above 2147483647, the largest signed 32-bit value, so both the conversion and
    // the field need 64 bits.
    ASSERT_TRUE(db.write("stage",
                         {{"stageId", DB::kKey},
                          {"unlockTotalCarePoint", DB::kInt},
                          {"image_BG", DB::kText},
                          {"item_Interval", DB::kReal}},
                         {{"4", "5000000000", "bg_04.png", "2.5"}}));
    StageEntity out;
    StageDAO::getInstance()->getEntityDataById(4, out);
    EXPECT_EQ(out.stageId, 4);
    EXPECT_EQ(out.unlockTotalCarePoint, 5000000000LL);
    EXPECT_EQ(out.image_BG, "bg_04.png");
    EXPECT_FLOAT_EQ(out.item_Interval, 2.5f);

    LogCapture log;
    // The record keeps stage 4 from the lookup before, and no -1 marks the miss. Code that reuses
    // a record has to compare its id with the one it asked for.
    StageDAO::getInstance()->getEntityDataById(5, out);
    EXPECT_EQ(out.stageId, 4);
    EXPECT_EQ(log.failuresIn("getEntityDataById"), 1);
}

TEST(SdkIdsDAO, FindsTheFirstIdByNameAndNothingElse) {
    DB db;
    ASSERT_TRUE(db.write("sdk_ids", {{"id", DB::kKey}, {"name", DB::kText}, {"android_id", DB::kText}},
                         {{"1", "INTERSTITIAL", "ca-int"},
                          {"2", "NATIVE_AD_MAIN", "zone-1"},
                          {"3", "NATIVE_AD_MAIN", "zone-2"}}));
    SdkIdsDAO* dao = SdkIdsDAO::getInstance();
    // Two rows share this name and the first one wins. An unknown name gives an empty string.
    EXPECT_EQ(dao->getIdByName("NATIVE_AD_MAIN"), "zone-1");
    EXPECT_EQ(dao->getIdByName("BANNER"), "");
    EXPECT_EQ(dao->getIdByName("x' OR '1'='1"), ""); // the name is a bound value
}

TEST(BannerImageDAO, CopiesTheImageOfTheFirstMatchingPathOnly) {
    DB db;
    ASSERT_TRUE(db.write("banner_image", {{"id", DB::kKey}, {"imagePath", DB::kText}, {"image", DB::kText}},
                         {{"1", "banner/a.png", "QUJD"}, {"2", "banner/a.png", "other"}}));
    std::string image = "unchanged";
    // A miss leaves the caller's text as it was, so a default put there beforehand stays in place.
    BannerImageDAO::getInstance()->getImageData("banner/b.png", image);
    EXPECT_EQ(image, "unchanged");
    BannerImageDAO::getInstance()->getImageData("banner/a.png", image);
    EXPECT_EQ(image, "QUJD");
}

TEST(InstallAppDAO, KeepsItsListUntilAReloadIsAskedFor) {
    DB db;
    const DB::Columns columns = {
        {"id", DB::kKey}, {"name", DB::kText}, {"scheme", DB::kText}, {"pacage", DB::kText}};
    ASSERT_TRUE(db.write("installApp", columns, {{"1", "Other game", "other://", "jp.example.other"}}));
    InstallAppDAO* dao = InstallAppDAO::getInstance();
    ASSERT_EQ(dao->getAllEntityDataList(false).size(), 1u);
    EXPECT_EQ(dao->getAllEntityDataList(false)[0].pacage, "jp.example.other");

    // The table now has two rows, but the list read earlier still has one. Passing false gives the
    // held list and passing true reads the table again, so code that replaces the table must ask
    // for the reload.
    ASSERT_TRUE(db.write("installApp", columns, {{"1", "a", "", ""}, {"2", "b", "", ""}}));
    EXPECT_EQ(dao->getAllEntityDataList(false).size(), 1u);
    EXPECT_EQ(dao->getAllEntityDataList(true).size(), 2u);

    InstallAppEntity noId;
    // A map without an id leaves the entity at -1, not at 0 as a missing number does in the
    // setting reader.
    dao->covertToEntity({{"name", "x"}}, noId);
    EXPECT_EQ(noId.id, -1);
}

TEST(InstallAppDAO, AnEmptyTableIsLoggedOnceAndCountsAsLoaded) {
    DB db;
    ASSERT_TRUE(db.writeEmpty("installApp", {{"id", DB::kKey}, {"pacage", DB::kText}}));
    LogCapture log;
    // What is remembered is that the load took place, not that it found rows. If an empty list
    // meant not loaded, the second call would read again and the failure count would be 2.
    EXPECT_TRUE(InstallAppDAO::getInstance()->getAllEntityDataList(false).empty());
    EXPECT_TRUE(InstallAppDAO::getInstance()->getAllEntityDataList(false).empty());
    EXPECT_EQ(log.failuresIn("getAllEntityDataList"), 1);
}

TEST(InformationDAO, ReadsEntriesWithTheirUnlockWindow) {
    DB db;
    const DB::Columns columns = {{"id", DB::kKey},           {"infoOrder", DB::kInt},
                                 {"title", DB::kText},       {"listDate", DB::kText},
                                 {"information", DB::kText}, {"unlock_SDate", DB::kText},
                                 {"unlock_DOW", DB::kText}};
    ASSERT_TRUE(db.write("information", columns,
                         {{"3", "2", "News", "2017/06/01", "Body", "2017/*/1", "月,金"},
                          {"1", "5", "Older", "2017/05/01", "", "0", ""}}));
    InformationDAO* dao = InformationDAO::getInstance();
    InformationEntity out;
    dao->getEntityDataById(3, out);
    EXPECT_EQ(out.id, 3);
    EXPECT_EQ(out.infoOrder, 2);
    EXPECT_EQ(out.title, "News");
    EXPECT_EQ(out.unlock_SDate, "2017/*/1");
    EXPECT_EQ(out.unlock_DOW, "月,金");
    // The table has no unlock_ETime column, and the field then reads as an empty text.
    EXPECT_EQ(out.unlock_ETime, "");

    InformationEntity missing;
    // Created before the missed lookup and kept through the empty read, so the check at the end
    // covers both.
    LogCapture log;
    dao->getEntityDataById(9, missing);
    EXPECT_EQ(missing.id, -1);

    const std::vector<InformationEntity> all = dao->getAllEntityDataList();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].title, "Older"); // table order (by the integer key), not infoOrder
    ASSERT_TRUE(db.writeEmpty("information", columns));
    EXPECT_TRUE(dao->getAllEntityDataList().empty());
    EXPECT_EQ(log.lines().size(), 0u); // this reader never logs a miss
}
