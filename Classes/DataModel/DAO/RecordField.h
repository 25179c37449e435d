#pragma once

#include "DataModel/DAO/sqliteDAO.h"

#include <cstdint>
#include <string>

// Reads the fields of a record out of a stored or downloaded row. Rows are outside input: a missing column
// reads as the empty text, and a number that doesn't start with digits reads 0.
class RecordField {
public:
    static std::string text(const sqliteDAO::Record& row, const std::string& column);
    // Decimal integers, clamped to the field's range.
    static int32_t toInt32(const sqliteDAO::Record& row, const std::string& column);
    static int64_t toInt64(const sqliteDAO::Record& row, const std::string& column);
    static double toDouble(const sqliteDAO::Record& row, const std::string& column);
    static float toFloat(const sqliteDAO::Record& row, const std::string& column);
    // Integer not 0.
    static bool toFlag(const sqliteDAO::Record& row, const std::string& column);
    // "ON" in any case, or an integer not 0 (KVUtil::MasterUtil::parceOnOffFlag).
    static bool toOnOff(const sqliteDAO::Record& row, const std::string& column);

    // The texts written back for flags.
    static const char* flagText(bool value) { return value ? "1" : "0"; }

    static int32_t parseInt32(const std::string& text);
    static int64_t parseInt64(const std::string& text);
};
