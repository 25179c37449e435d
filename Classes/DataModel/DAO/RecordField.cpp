/*
 * Turns the text fields of a database row into typed values. Each reader looks its column up
 * through find, which supplies an empty text for a missing column, and passes the text to one of
 * the parse functions. Those never fail: they return 0 or a limit value instead, so callers get no
 * error to check.
 */
#include "DataModel/DAO/RecordField.h"

#include "DataModel/DAO/CommonUnlockEntity.h"
#include "Utils/KVUtil.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The result refers into the row or to the shared empty string, so it must not outlive the row.
// The static is what makes returning a reference possible when the column is missing.
const std::string& find(const sqliteDAO::Record& row, const std::string& column) {
    static const std::string kEmpty;
    auto it = row.find(column);
    return it == row.end() ? kEmpty : it->second;
}

} // namespace

// Parsing stops at the first character that doesn't fit: "12abc" gives 12 and an empty text 0.
// Oversized numbers stop at the 64-bit limits.
int64_t RecordField::parseInt64(const std::string& text) {
    return static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

int32_t RecordField::parseInt32(const std::string& text) {
    const int64_t value = parseInt64(text);
    // Clamping before the cast keeps the sign: "3000000000" becomes 2147483647, where a plain
    // narrowing would typically wrap to -1294967296.
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

double RecordField::parseReal(const std::string& text) {
    // strtod also reads "nan" and "inf"; neither starts with a digit, and neither is a usable weight.
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

std::string RecordField::text(const sqliteDAO::Record& row, const std::string& column) {
    return find(row, column);
}

int32_t RecordField::toInt32(const sqliteDAO::Record& row, const std::string& column) {
    return parseInt32(find(row, column));
}

int32_t RecordField::toId(const sqliteDAO::Record& row, const std::string& column) {
    const std::string& value = find(row, column);
    return value.empty() ? -1 : parseInt32(value);
}

long RecordField::toLong(const sqliteDAO::Record& row, const std::string& column) {
    const int64_t value = parseInt64(find(row, column));
    // Matters where long has 32 bits; with a 64-bit long neither branch is taken.
    if (value > LONG_MAX) {
        return LONG_MAX;
    }
    if (value < LONG_MIN) {
        return LONG_MIN;
    }
    return static_cast<long>(value);
}

int64_t RecordField::toInt64(const sqliteDAO::Record& row, const std::string& column) {
    return parseInt64(find(row, column));
}

double RecordField::toDouble(const sqliteDAO::Record& row, const std::string& column) {
    return parseReal(find(row, column));
}

float RecordField::toFloat(const sqliteDAO::Record& row, const std::string& column) {
    return static_cast<float>(toDouble(row, column));
}

// Parsed as 64 bits, so a large value isn't cut to 0 first. "ON" has no digits and reads false
// here; toOnOff handles that form.
bool RecordField::toFlag(const sqliteDAO::Record& row, const std::string& column) {
    return parseInt64(find(row, column)) != 0;
}

bool RecordField::toOnOff(const sqliteDAO::Record& row, const std::string& column) {
    return KVUtil::MasterUtil::parceOnOffFlag(find(row, column));
}

void RecordField::readUnlock(const sqliteDAO::Record& row, CommonUnlockEntity& out) {
    out.unlock_storyIds = find(row, "unlock_storyIds");
    out.unlock_STime = find(row, "unlock_STime");
    out.unlock_ETime = find(row, "unlock_ETime");
    out.unlock_SDate = find(row, "unlock_SDate");
    out.unlock_EDate = find(row, "unlock_EDate");
    out.unlock_DOW = find(row, "unlock_DOW");
    out.unlock_appId = find(row, "unlock_appId");
    out.ios_ver = find(row, "ios_ver");
    out.android_ver = find(row, "android_ver");
}
