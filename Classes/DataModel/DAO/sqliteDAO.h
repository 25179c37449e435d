#pragma once

#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One table of the encrypted game database "lirra.db" and every SQL operation the game runs on it. Each
// operation that isn't handed a connection opens its own, applies the database key and closes it again on
// every path. Values always travel as bound parameters; names that reach SQL text are checked first.
class sqliteDAO {
public:
    typedef std::map<std::string, std::string> Record;
    typedef std::vector<Record> RecordList;

    enum kTable {
        kTableBase = 0,
        kTableSubMaster = 1,
        kTableSetting = 2,
        kTableSdkIds = 3,
        kTableStage = 4,
        kTableChara = 5,
        kTableItem = 6,
        kTableItemRate = 7,
        kTableTalk = 8,
        kTableTalkDetail = 9,
        kTableTalkTv = 10,
        kTableTalkTvDetail = 11,
        kTableLoveTalk = 12,
        kTableLoveTalkDetail = 13,
        kTableStory = 14,
        kTableStoryTalkDetail = 15,
        kTableInformation = 16,
        kTableVoiceSample = 17,
        kTableTutorialTalk = 18,
        kTableUnlockMaterial = 19,
        kTableTalkName = 20,
        kTableInstallApp = 21,
        kTableChatLong = 22,
        kTableChatGroup = 23,
        kTableChatStamp = 24,
        kTableChatPR = 25,
        kTableChatSetting = 26,
        kTableChatTimeLine = 27,
        kTableChatLongTalk = 28,
        kTableChatLongTalkDetail = 29,
        kTableChatShortTalk = 30,
        kTableChatShortTalkDetail = 31,
        kTableChatGroupTalk = 32,
        kTableChatGroupTalkDetail = 33,
        kTableBannerImage = 34,
        kTableWordMessage = 35,
        kTableWordChara = 36,
        kTableWordCharaTapMsg = 37,
        kTableWordCharaStrokeMsg = 38,
        kTableWordCharaCareMsg = 39,
        kTableWordCharaChatIgnoreMsg = 40,
        kTableWordItem = 41,
        kTableWordBlockedUserName = 42,
    };
    static constexpr int kTableCount = 43;

    sqliteDAO();

    // The generic handle of a master table, created on first request and kept until the process ends.
    static sqliteDAO* getInstance(kTable table);

    std::string getDBPath();
    void setDBPath(const std::string& path);
    const std::string& getTableName() const { return tableName; }
    const std::vector<std::string>& getColumnNames() const { return columnNames; }
    const std::vector<std::string>& getColumnTypes() const { return columnTypes; }

    // Row 0 of structure holds the column names, row 1 their types (absent for readers that never create).
    void initParam(const std::string& table, const std::vector<std::vector<std::string>>& structure);

    // Schema.
    bool existTable(sqlite3* db);
    int createTable();
    bool isLackingForColumns(sqlite3* db);
    int alterTable(int index);
    int dropTable();

    // Writing. Every "?" of columns/assignments/condition takes the next entry of values.
    int insertDataBySentence(const std::string& columns, const std::vector<std::string>& values,
                             long long& rowId);
    int insertDataBySentence(const std::string& columns, const std::vector<std::string>& values);
    int replaceBySentence(const std::string& columns, const std::vector<std::string>& values);
    int updateBySentence(const std::string& assignments, const std::string& condition,
                         const std::vector<std::string>& values);
    int deleteBySentence(const std::string& condition, const std::vector<std::string>& values);
    int deleteAll();
    int insertParseData(const std::vector<std::vector<std::string>>& rows);
    void insertFromPlist(std::string path);

    // The same steps on a connection that the caller opened and holds inside its own transaction (see
    // sqliteBatch), so that several tables are replaced together. They never begin, commit or roll back;
    // rows must have exactly one value per declared column. Results as above, SQLite codes or 1.
    int dropTable(sqlite3* db);
    int createTable(sqlite3* db);
    int insertParseData(sqlite3* db, const std::vector<std::vector<std::string>>& rows);

    // Opens the database file and applies the database key; on failure *db is null.
    static int openKeyed(const std::string& path, sqlite3** db);

    // Reading.
    int countAlldata();
    Record getDataById(int id);
    std::string getOneDataById(int id, const std::string& column);
    RecordList getAllData();
    RecordList getData(const std::string& sql);
    RecordList getDataBySentence(const std::string& condition, int limit,
                                 const std::vector<std::string>& values);
    RecordList getDataByCondition(const std::map<std::string, std::string>& equals);
    void dumpRecord(const Record& record);
    void dumpTable(const RecordList& records);

    // Transaction steps of the bulk import; each returns 1 on failure.
    int execSQL(sqlite3* db, sqlite3_stmt* stmt);
    int execReset(sqlite3* db, sqlite3_stmt* stmt);
    int execClear(sqlite3* db, sqlite3_stmt* stmt);
    int execCommit(sqlite3* db, sqlite3_stmt* stmt);

protected:
    int sqliteOpen(sqlite3** db);
    // Checks the table name and every declared column name and type before they go into DDL.
    bool hasSafeSchema(bool withTypes) const;
    // Whether name is one of the declared columns: the only names a table class lets reach its SQL.
    bool isDeclaredColumn(const std::string& name) const;

    std::string dbPath;
    std::string tableName;
    std::vector<std::string> columnNames;
    std::vector<std::string> columnTypes;

    static std::map<kTable, sqliteDAO*>& m_mySingleton;

private:
    // 0 with *exists set, or the code of the failing lookup.
    int lookUpTable(sqlite3* db, bool* exists);
    // The top-up of createTable: 0, or the code of the failing prepare or ALTER.
    int topUpColumns(sqlite3* db, bool* lacking);
    int writeOne(const char* verb, const std::string& columns, const std::vector<std::string>& values,
                 long long* rowId);
    int runStatement(const std::string& sql, const std::vector<std::string>& values);
    RecordList readRows(const std::string& sql, const std::vector<std::string>& values, bool firstOnly);
};
