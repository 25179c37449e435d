#pragma once

#include <ctime>
#include <string>
#include <vector>

// Free helpers of the in-house framework: the game clock, text splitting and encoding, and the parsers of
// master values. Nothing here keeps state except the server clock offset.
namespace engine {
class HttpResponse;
class Node;
} // namespace engine

namespace KVUtil {

namespace Util {
// True when the exchange completed with status 200 and a body of at least one byte.
bool validateAPIResponse(const engine::HttpResponse* response);
// A random version-4 UUID, lower case, 8-4-4-4-12.
std::string createUUID();
} // namespace Util

namespace TimeUtil {
// Server clock minus device clock, seconds, from the last server-time answer (0 when it failed).
extern long _diffTimeFromServer;

// The game's "now": the device clock corrected by the server offset. Every time rule reads this.
long getNow();
} // namespace TimeUtil

namespace NodeUtil {
// Puts replacement where old was: old's anchor point and position, old's parent and local z order (no
// name or tag); then old leaves its parent. Nothing happens when either is null or old has no parent.
void swapChild(engine::Node* old, engine::Node* replacement);
} // namespace NodeUtil

namespace StringUtil {
// Local time of t as "HH:MM" (24-hour clock).
void getTimeStringHHMM(long t, std::string& out);
// Cuts text at every character of delimiters; empty pieces are kept and nothing is trimmed.
std::vector<std::string> split(const std::string& text, const std::string& delimiters);
// split, then every piece read the way atoi reads it (no digits give 0).
std::vector<int> split_int(const std::string& text, const std::string& delimiters);
// Every occurrence of from, left to right without overlap; replaced text is not searched again.
std::string replaceWord(std::string text, const std::string& from, const std::string& to);
// Percent-encoding byte by byte; only letters, digits and "-._~" stay as they are.
std::string getUrlEncodedText(const std::string& text);
std::string commaFormat(long long value);
std::string commaFormatDouble(double value);
} // namespace StringUtil

namespace MasterUtil {
// The master data writes "0" for "no condition" in optional columns.
bool isEmpty(const std::string& value);
bool parceOnOffFlag(const std::string& value);
// Up to three dot-separated numbers; outputs the text doesn't reach keep their values; null outputs allowed.
void parseVer(const std::string& version, int* major, int* minor, int* patch);
// Overwrites fields of out from a master date ("Y/M/D", "*" keeps a field) and time ("h:m[:s]").
void parseTime(tm& out, std::string date, std::string time);
// Japanese weekday characters, comma-separated, to tm_wday numbers; unknown pieces are skipped.
std::vector<int> parseDow(const std::string& days);
} // namespace MasterUtil

} // namespace KVUtil
