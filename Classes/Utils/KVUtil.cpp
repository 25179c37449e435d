/*
 * Converts and checks small values for the rest of the game: responses, times, nodes, display text
 * and master data. The master-data parsers build on the text helpers: lists, dates and weekdays
 * are cut by split, and most numbers go through toInt, which clamps where a plain conversion would
 * overflow. Malformed text isn't reported; it reads as 0, is skipped or leaves a field as it was,
 * depending on the parser. getNow depends on the offset stored at the time of the call.
 */
#include "Utils/KVUtil.h"

#include "engine/DeviceClock.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// atoi's reading without its undefined overflow: master values are downloaded text.
int toInt(const std::string& text) {
    // strtoll stops at the limits of long long, so even longer digit strings end up clamped.
    // "99999999999" gives INT_MAX, "12ab" gives 12 and "" gives 0.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Inserts a comma every three digits of the integer part of a formatted number.
std::string groupThousands(const std::string& formatted) {
    // The sign stays out of the digit count; counted in, -123456 would come out as "-,123,456".
    size_t begin = (!formatted.empty() && (formatted[0] == '-' || formatted[0] == '+')) ? 1 : 0;
    size_t end = formatted.find('.');
    if (end == std::string::npos) {
        end = formatted.size();
    }
    std::string out = formatted.substr(0, begin);
    const std::string digits = formatted.substr(begin, end - begin);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of 3.
        // In "1234567" that is at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567"; i > 0
        // keeps a comma off the front of "123456".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out + formatted.substr(end);
}

} // namespace

namespace KVUtil {

namespace Util {

bool validateAPIResponse(const engine::HttpResponse* response) {
    return response && response->isSucceed() && response->getResponseCode() == 200 &&
           !response->getResponseData().empty();
}

std::string createUUID() {
    boost::uuids::random_generator generator;
    return boost::uuids::to_string(generator());
}

} // namespace Util

namespace TimeUtil {

long _diffTimeFromServer = 0;

long getNow() {
    // The offset is negative when the device runs fast: device 1000 with offset -20 gives 980.
    // While it is still 0 this is the plain device clock.
    return static_cast<long>(engine::DeviceClock::now()) + _diffTimeFromServer;
}

} // namespace TimeUtil

namespace NodeUtil {

void swapChild(engine::Node* old, engine::Node* replacement) {
    // Swapping a node with itself is refused too, as it would be added to a parent it already has
    // and then removed.
    if (!old || !replacement || !old->getParent() || old == replacement) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // Keep old alive until the replacement sits in its place: removing it may free it.
    old->retain();
    engine::Node* parent = old->getParent();
    replacement->setAnchorPoint(old->getAnchorPoint());
    replacement->setPosition(old->getPosition());
    parent->addChild(replacement, old->getLocalZOrder());
    old->removeFromParent();
    old->release();
}

} // namespace NodeUtil

namespace StringUtil {

void getTimeStringHHMM(long t, std::string& out) {
    const std::time_t value = static_cast<std::time_t>(t);
    tm local{};
    // Uses the device's time zone, and writes to the caller's struct instead of the static buffer
    // that localtime shares between calls.
    localtime_r(&value, &local);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", local.tm_hour, local.tm_min);
    out = buffer;
}

std::vector<std::string> split(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        // Each delimiter character cuts by itself: "a,b;c" with ",;" gives three pieces. The rest
        // after the last cut is added even when empty, so "a," gives "a" and "", and "" gives one
        // empty piece. The result thus has at least one element, which parseTime relies on.
        const size_t at = text.find_first_of(delimiters, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<int> split_int(const std::string& text, const std::string& delimiters) {
    std::vector<int> numbers;
    for (const std::string& piece : split(text, delimiters)) {
        // An empty piece becomes 0 and keeps its place: "1,,3" gives 1, 0, 3.
        numbers.push_back(toInt(piece));
    }
    return numbers;
}

std::string replaceWord(std::string text, const std::string& from, const std::string& to) {
    // An empty from is found at every position, so the loop below would never end.
    if (from.empty()) {
        return text;
    }
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Steps past the inserted text; otherwise replacing "a" with "aa" would match its own
        // output for ever.
        at += to.size();
    }
    return text;
}

std::string getUrlEncodedText(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would reach the format as a negative int and
        // print more than two digits.
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool plain =
            (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
        if (plain || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            out += c;
        } else {
            char buffer[4];
            // The hex digits are lower case, so "/" becomes "%2f". Four chars hold the percent
            // sign, two digits and the final zero.
            std::snprintf(buffer, sizeof buffer, "%%%02x", byte);
            out += buffer;
        }
    }
    return out;
}

std::string commaFormat(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return groupThousands(buffer);
}

std::string commaFormatDouble(double value) {
    // The largest double prints 309 digits before the point, so the text fits with its sign and
    // decimal. One decimal is kept, rounded: 1234.56 gives "1,234.6".
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.1lf", value);
    return groupThousands(buffer);
}

} // namespace StringUtil

namespace MasterUtil {

bool isEmpty(const std::string& value) {
    // The match is exact: "00" and "0.0" count as values.
    return value.empty() || value == "0";
}

bool parceOnOffFlag(const std::string& value) {
    std::string upper = value;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (upper == "ON") {
        return true;
    }
    // Anything but "ON" in some mix of cases is decided by its leading number: "1" and "2x" are
    // true; "0", "off" and "" are false.
    return std::strtoll(value.c_str(), nullptr, 10) != 0;
}

void parseVer(const std::string& version, int* major, int* minor, int* patch) {
    int* outputs[3] = {major, minor, patch};
    size_t start = 0;
    // "2.10" sets major 2 and minor 10 and returns before patch. An empty part counts as 0, so
    // "1..3" has minor 0, and a fourth part is ignored.
    for (int i = 0; i < 3; ++i) {
        const size_t dot = version.find('.', start);
        const int number =
            toInt(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (outputs[i]) {
            *outputs[i] = number;
        }
        if (dot == std::string::npos) {
            return;
        }
        start = dot + 1;
    }
}

void parseTime(tm& out, std::string date, std::string time) {
    if (!isEmpty(date)) {
        // Downloaded dates may lack pieces; a missing piece keeps its field, as "*" does.
        const std::vector<std::string> pieces = StringUtil::split(date, "/");
        auto piece = [&pieces](size_t i) { return i < pieces.size() ? pieces[i] : std::string("*"); };
        if (piece(0) != "*") {
            // tm counts years from 1900 and months from 0: "2024/4/1" gives tm_year 124, tm_mon 3
            // and tm_mday 1. tm_wday and tm_yday aren't updated.
            out.tm_year = toInt(piece(0)) - 1900;
        }
        if (piece(1) != "*") {
            out.tm_mon = toInt(piece(1)) - 1;
        }
        if (piece(2) != "*") {
            out.tm_mday = toInt(piece(2));
        }
    }
    // Returning here keeps the seconds as well, which a time that is present would overwrite.
    if (isEmpty(time)) {
        return;
    }
    const std::vector<std::string> pieces = StringUtil::split(time, ":");
    if (pieces[0] != "*") {
        out.tm_hour = toInt(pieces[0]);
    }
    if (pieces.size() > 1 && pieces[1] != "*") {
        out.tm_min = toInt(pieces[1]);
    }
    // Unlike hours and minutes, seconds that are absent or "*" become 0 and don't keep the old
    // value: "12:30" means 12:30:00.
    out.tm_sec = (pieces.size() > 2 && pieces[2] != "*") ? toInt(pieces[2]) : 0;
}

std::vector<int> parseDow(const std::string& days) {
    // The index is the tm_wday number, Sunday 0 to Saturday 6, so the order matters. A piece must
    // match whole, so " 月" with a space is skipped; "土,日,土" gives 6, 0, 6.
    static const char* const kNames[7] = {"日", "月", "火", "水", "木", "金", "土"};
    std::vector<int> numbers;
    for (const std::string& piece : StringUtil::split(days, ",")) {
        for (int wday = 0; wday < 7; ++wday) {
            if (piece == kNames[wday]) {
                numbers.push_back(wday);
                break;
            }
        }
    }
    return numbers;
}

} // namespace MasterUtil

} // namespace KVUtil
