#include "DataModel/DAO/RecordField.h"

#include "Utils/KVUtil.h"

#include <cstdlib>
#include <limits>

namespace {

const std::string& find(const sqliteDAO::Record& row, const std::string& column) {
    static const std::string kEmpty;
    auto it = row.find(column);
    return it == row.end() ? kEmpty : it->second;
}

} // namespace

int64_t RecordField::parseInt64(const std::string& text) {
    return static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

int32_t RecordField::parseInt32(const std::string& text) {
    const int64_t value = parseInt64(text);
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

std::string RecordField::text(const sqliteDAO::Record& row, const std::string& column) {
    return find(row, column);
}

int32_t RecordField::toInt32(const sqliteDAO::Record& row, const std::string& column) {
    return parseInt32(find(row, column));
}

int64_t RecordField::toInt64(const sqliteDAO::Record& row, const std::string& column) {
    return parseInt64(find(row, column));
}

double RecordField::toDouble(const sqliteDAO::Record& row, const std::string& column) {
    return std::strtod(find(row, column).c_str(), nullptr);
}

float RecordField::toFloat(const sqliteDAO::Record& row, const std::string& column) {
    return static_cast<float>(toDouble(row, column));
}

bool RecordField::toFlag(const sqliteDAO::Record& row, const std::string& column) {
    return parseInt64(find(row, column)) != 0;
}

bool RecordField::toOnOff(const sqliteDAO::Record& row, const std::string& column) {
    return KVUtil::MasterUtil::parceOnOffFlag(find(row, column));
}
