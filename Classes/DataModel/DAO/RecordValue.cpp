/*
 * Converts the text columns of a master row to numbers, flags and ids without ever reporting an
 * error. The column readers share find for the lookup and the parse functions at the end for the
 * conversion, so a rule changed in a parser reaches every reader built on it. Missing columns
 * arrive there as empty text and come out as 0, except in toId.
 */
#include "DataModel/DAO/RecordValue.h"

#include "DataModel/DAO/CommonUnlockEntity.h"
#include "Utils/KVUtil.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Looks up without inserting, since the row is const. The returned reference is good only as long
// as the row itself, or for good when it is the static empty text.
const std::string& find(const sqliteDAO::Record& row, const std::string& column) {
    static const std::string kEmpty;
    auto it = row.find(column);
    return it == row.end() ? kEmpty : it->second;
}

} // namespace

std::string RecordValue::text(const sqliteDAO::Record& row, const std::string& column) {
    return find(row, column);
}

int32_t RecordValue::toInt32(const sqliteDAO::Record& row, const std::string& column) {
    return parseInt32(find(row, column));
}

int32_t RecordValue::toId(const sqliteDAO::Record& row, const std::string& column) {
    const std::string& value = find(row, column);
    // Only an empty or missing key gives -1; "0" gives 0, and so does a text without leading
    // digits.
    return value.empty() ? -1 : parseInt32(value);
}

int64_t RecordValue::toInt64(const sqliteDAO::Record& row, const std::string& column) {
    return parseInt64(find(row, column));
}

long RecordValue::toLong(const sqliteDAO::Record& row, const std::string& column) {
    const int64_t value = parseInt64(find(row, column));
    // The comparison is made in 64 bits before the cast, so a 32-bit long gets its limit instead
    // of a wrapped value.
    if (value > LONG_MAX) {
        return LONG_MAX;
    }
    if (value < LONG_MIN) {
        return LONG_MIN;
    }
    return static_cast<long>(value);
}

float RecordValue::toFloat(const sqliteDAO::Record& row, const std::string& column) {
    return static_cast<float>(parseReal(find(row, column)));
}

double RecordValue::toDouble(const sqliteDAO::Record& row, const std::string& column) {
    return parseReal(find(row, column));
}

// The fraction is ignored: "0.5" parses as 0 and reads false, while "-1" reads true.
bool RecordValue::toFlag(const sqliteDAO::Record& row, const std::string& column) {
    return parseInt64(find(row, column)) != 0;
}

bool RecordValue::toOnOff(const sqliteDAO::Record& row, const std::string& column) {
    return KVUtil::MasterUtil::parceOnOffFlag(find(row, column));
}

// Every field is overwritten, with empty text where the column is missing, so nothing from an
// earlier row stays in out. The values remain raw text; no window is evaluated here.
void RecordValue::readUnlock(const sqliteDAO::Record& row, CommonUnlockEntity& out) {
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

int64_t RecordValue::parseInt64(const std::string& text) {
    // strtoll saturates at its limits, which is what an oversized downloaded number should give.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int64_t>(value);
}

int32_t RecordValue::parseInt32(const std::string& text) {
    const int64_t value = parseInt64(text);
    // "-3000000000" fits 64 bits but not 32, so it ends at -2147483648.
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

double RecordValue::parseReal(const std::string& text) {
    // strtod also reads "nan" and "inf"; neither starts with a digit, and neither is a usable weight.
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}
