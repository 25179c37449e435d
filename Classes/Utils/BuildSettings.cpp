/*
 * Keeps the build's settings as text by name in one process-wide object. The first getInstance
 * loads the file that LIRRA_SETTINGS names, a later load swaps the whole map, and set changes one
 * entry. Numbers are converted from the text at each read, so a value that isn't a number shows up
 * as the caller's fallback and not as a load error.
 */
#include "Utils/BuildSettings.h"

#include "engine/Log.h"

#include <cstdlib>
#include <fstream>
#include <picojson.h>
#include <sstream>

namespace {
const char* kTag = "BuildSettings";
}

BuildSettings* BuildSettings::getInstance() {
    // Never deleted, so code that runs during static destruction can still read settings.
    static BuildSettings* instance = new BuildSettings();
    return instance;
}

// The runner and the tools point LIRRA_SETTINGS at a file; tests set their own values.
BuildSettings::BuildSettings() {
    if (const char* path = std::getenv("LIRRA_SETTINGS"); path && *path) {
        loadFile(path);
    }
}

bool BuildSettings::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::print(engine::LogPriority::Error, kTag, "settings file can't be read: %s", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadText(text.str());
}

bool BuildSettings::loadText(const std::string& json) {
    picojson::value root;
    std::string err = picojson::parse(root, json);
    if (!err.empty() || !root.is<picojson::object>()) {
        // The parser's message may quote the text, and the text holds keys: log only that it failed.
        engine::Log::write(engine::LogPriority::Error, kTag, "settings are not a JSON object");
        return false;
    }
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : root.get<picojson::object>()) {
        if (value.is<std::string>()) {
            values[name] = value.get<std::string>();
        } else if (value.is<double>() || value.is<bool>()) {
            // Numbers and booleans become text: true is stored as "true", which getInt can't read
            // and answers with its fallback. Null, arrays and nested objects are left out and read
            // as missing.
            values[name] = value.to_str();
        }
    }
    values_ = std::move(values);
    return true;
}

bool BuildSettings::has(const std::string& name) const { return values_.count(name) != 0; }

// A stored empty string counts as present and is returned, while getInt and getDouble treat it as
// missing.
std::string BuildSettings::getString(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

long long BuildSettings::getInt(const std::string& name, long long fallback) const {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.empty()) {
        return fallback;
    }
    char* end = nullptr;
    // Base 0 follows the prefix: "0x1F" is 31 and "010" is 8. Reading stops at the first unfit
    // character, so "30s" is 30.
    long long v = std::strtoll(it->second.c_str(), &end, 0);
    return end == it->second.c_str() ? fallback : v;
}

double BuildSettings::getDouble(const std::string& name, double fallback) const {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.empty()) {
        return fallback;
    }
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return end == it->second.c_str() ? fallback : v;
}

void BuildSettings::set(const std::string& name, const std::string& value) { values_[name] = value; }
