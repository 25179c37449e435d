#pragma once

#include "DataModel/DAO/sqliteDAO.h"

#include <cstdint>
#include <string>

struct CommonUnlockEntity;

// Reads the fields of a record out of a stored or downloaded row. Rows are outside input: a missing column
// reads as the empty text, and a number that doesn't start with digits reads 0.
class RecordField {
public:
    static std::string text(const sqliteDAO::Record& row, const std::string& column);
    // Decimal integers, clamped to the field's range.
    static int32_t toInt32(const sqliteDAO::Record& row, const std::string& column);
    // A key column: -1 when the text is empty, so an empty key never looks like a real row.
    static int32_t toId(const sqliteDAO::Record& row, const std::string& column);
    // For the tables' time spans, which the game keeps as long seconds.
    static long toLong(const sqliteDAO::Record& row, const std::string& column);
    static int64_t toInt64(const sqliteDAO::Record& row, const std::string& column);
    // A text that gives no finite number ("nan", "inf", "1e999") reads 0.
    static double toDouble(const sqliteDAO::Record& row, const std::string& column);
    static float toFloat(const sqliteDAO::Record& row, const std::string& column);
    // Integer not 0.
    static bool toFlag(const sqliteDAO::Record& row, const std::string& column);
    // "ON" in any case, or an integer not 0 (KVUtil::MasterUtil::parceOnOffFlag).
    static bool toOnOff(const sqliteDAO::Record& row, const std::string& column);
    // The nine unlock-window columns that most content masters carry.
    static void readUnlock(const sqliteDAO::Record& row, CommonUnlockEntity& out);

    // The texts written back for flags.
    static const char* flagText(bool value) { return value ? "1" : "0"; }

    static int32_t parseInt32(const std::string& text);
    static int64_t parseInt64(const std::string& text);
    static double parseReal(const std::string& text);
};
