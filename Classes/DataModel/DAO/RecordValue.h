#pragma once

#include "DataModel/DAO/sqliteDAO.h"

#include <cstdint>
#include <string>

struct CommonUnlockEntity;

// Reads one column of a master row. Master data is downloaded, so nothing here trusts the text: a missing
// column reads as the empty text, and a number that doesn't start with digits reads 0.
class RecordValue {
public:
    static std::string text(const sqliteDAO::Record& row, const std::string& column);
    static int32_t toInt32(const sqliteDAO::Record& row, const std::string& column);
    // A key column: -1 when the text is empty, so an empty key never looks like a real row.
    static int32_t toId(const sqliteDAO::Record& row, const std::string& column);
    static int64_t toInt64(const sqliteDAO::Record& row, const std::string& column);
    static long toLong(const sqliteDAO::Record& row, const std::string& column);
    static float toFloat(const sqliteDAO::Record& row, const std::string& column);
    static double toDouble(const sqliteDAO::Record& row, const std::string& column);
    // An integer column read as a flag: not 0 is on.
    static bool toFlag(const sqliteDAO::Record& row, const std::string& column);
    // "ON" in any case, or a number not 0.
    static bool toOnOff(const sqliteDAO::Record& row, const std::string& column);
    // The nine unlock-window columns that most content masters carry.
    static void readUnlock(const sqliteDAO::Record& row, CommonUnlockEntity& out);

    // The leading decimal integer of text (after blanks and a sign); out-of-range values saturate.
    static int64_t parseInt64(const std::string& text);
    static int32_t parseInt32(const std::string& text);
    // The leading decimal real of text; a text that gives no finite number reads 0.
    static double parseReal(const std::string& text);
};
