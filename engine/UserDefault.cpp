/*
 * Holds each setting as text in a map that mirrors an XML file. Setters format their value and
 * hand it to put(), which rewrites the whole file; getters parse the text that lookup() copies
 * out. One mutex guards the map and dirty_, which stays true from a failed write until a later one
 * succeeds.
 */
#include "engine/UserDefault.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";

// Precision counts significant digits, not decimals: 0.1f with 9 gives "0.100000001". The longest
// double at 17 digits takes 24 characters, so the buffer has room.
std::string formatNumber(double v, int precision) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    return buf;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

UserDefault::UserDefault() : path_(FileUtils::getInstance()->getWritablePath() + kFileName) {
    load();
}

// Runs in the constructor, before another thread can have the instance, so it takes no lock. On a
// parse failure the map stays empty, and the next write replaces the file. Of entries with the
// same key, the last wins.
void UserDefault::load() {
    pugi::xml_document doc;
    // A value of only spaces is a value too, so whitespace texts are kept.
    pugi::xml_parse_result parsed = doc.load_file(path_.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        if (parsed.status != pugi::status_file_not_found) {
            Log::print(LogPriority::Error, kTag, "store unreadable, starting empty: %s",
                       parsed.description());
        }
        return;
    }
    for (pugi::xml_node entry : doc.child("userDefault").children("entry")) {
        values_[entry.attribute("key").value()] = entry.text().get();
    }
}

// The caller must hold mutex_, which isn't recursive, so this must not lock it again. The map
// keeps its new contents even when the write fails.
bool UserDefault::writeLocked() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("userDefault");
    for (const auto& [key, text] : values_) {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = key.c_str();
        entry.text() = text.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ");
    dirty_ = !FileUtils::getInstance()->writeStringToFile(out.str(), path_);
    return !dirty_;
}

void UserDefault::put(const std::string& key, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    // Setting an unchanged value costs no write, unless an earlier write failed; then it serves as
    // a retry.
    if (it != values_.end() && it->second == text && !dirty_) {
        return;
    }
    values_[key] = std::move(text);
    writeLocked();
}

bool UserDefault::lookup(const std::string& key, std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        return false;
    }
    text = it->second;
    return true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    std::string text;
    // The default stands in only for a missing key. A stored text other than "true", such as "1",
    // reads as false.
    return lookup(key, text) ? text == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    std::string text;
    // Parsing stops at the first character that isn't part of a number: "12abc" gives 12, and
    // "abc" gives 0 rather than the default.
    return lookup(key, text) ? static_cast<int>(std::strtol(text.c_str(), nullptr, 10)) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    std::string text;
    return lookup(key, text) ? std::strtof(text.c_str(), nullptr) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    std::string text;
    return lookup(key, text) ? std::strtod(text.c_str(), nullptr) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::string text;
    return lookup(key, text) ? text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    put(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    put(key, std::to_string(value));
}

// Nine and seventeen digits read back to the same float and double.
void UserDefault::setFloatForKey(const std::string& key, float value) {
    put(key, formatNumber(value, 9));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    put(key, formatNumber(value, 17));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    put(key, value);
}

bool UserDefault::hasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) > 0;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Deleting an unknown key writes nothing unless a failed write is still pending.
    if (values_.erase(key) > 0 || dirty_) {
        writeLocked();
    }
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    return dirty_ ? writeLocked() : true;
}

} // namespace engine
