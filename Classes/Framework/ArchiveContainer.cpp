/*
 * Unpacks a downloaded zip held in memory and gives back the readable text of its first entry. The
 * build setting is checked first, then the input, then the archive; json is filled only after all
 * of them pass.
 */
#include "Framework/ArchiveContainer.h"

#include "Utils/BuildSettings.h"
#include "engine/Log.h"
#include "engine/ZipUtils.h"

namespace {
const char* kTag = "ArchiveContainer";
}

bool ArchiveContainer::readFirstEntry(const char* data, size_t size, std::string& json) {
    json.clear();
    // The default of -1 makes a missing setting fail the range check, while 0 stays a valid byte.
    const long long scramble = BuildSettings::getInstance()->getInt(BuildSettings::kArchiveScrambleByte, -1);
    if (scramble < 0 || scramble > 255) {
        ENGINE_LOG_FAILURE();
        engine::Log::write(engine::LogPriority::Error, kTag, "the archive scramble byte is not set");
        return false;
    }
    if (data == nullptr || size == 0) {
        engine::Log::write(engine::LogPriority::Error, kTag, "empty download");
        return false;
    }
    engine::ZipUtils::Entry entry;
    if (!engine::ZipUtils::readFirstEntry(data, size, entry)) {
        engine::Log::write(engine::LogPriority::Error, kTag, "the download is not a readable archive");
        return false;
    }
    if (entry.data.empty()) {
        engine::Log::print(engine::LogPriority::Error, kTag, "the first entry %s holds no data",
                           entry.name.c_str());
        return false;
    }
    const char key = static_cast<char>(scramble);
    // XOR with the same byte undoes itself: with a byte of 1, a stored 0x7A becomes 0x7B, which is
    // '{'.
    for (char& c : entry.data) {
        c ^= key;
    }
    json = std::move(entry.data);
    return true;
}
